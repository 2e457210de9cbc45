#include "midi/ClockWin.h"

#include "midi/Connection.h"

#include "state/Declaration_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/IOClass.h"
#include "midi/ObjectModule.h"
#include "midi/ReplyHooks.h"
#include "midi/Sent_Module.h"
#include "model/InstrumentPresence.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <QPointer>

#include <memory>

namespace {

void setUp(QTimer& timer, int periodMs, ClockWin* owner, void (ClockWin::*action)(), const char* context) {
    timer.setSingleShot(true);
    timer.setInterval(periodMs);
    QObject::connect(&timer, &QTimer::timeout, owner,
                     [owner, action, context] { Platform::Guarded(context, [&] { (owner->*action)(); }); });
}

} // namespace

ClockWin& ClockWin::instance() {
    static ClockWin* clock = new ClockWin; // lives until the program ends
    return *clock;
}

ClockWin::ClockWin() {
    setUp(m_prgCommSnd, 300, this, &ClockWin::PrgCOMM_snd_Action, "deferred common send");
    setUp(m_aAlg, 100, this, &ClockWin::A_ALG_Action, "deferred algorithm request");
    setUp(m_aCpl, 100, this, &ClockWin::A_CPL_Action, "deferred layer request");
    setUp(m_aCsz, 100, this, &ClockWin::A_CSZ_Action, "deferred zone request");
    setUp(m_cancelDblClick, 500, this, &ClockWin::TW_Cancel_DnlCick_Action, "double-click time");
    setUp(m_timerRR, 1000, this, &ClockWin::TimerRR_Action, "repeat request");
}

void ClockWin::PrgCOMM_snd_Action() {
    Sent_Module::Send_Edit_ProgCom(Declaration_Module::CUR_CHANNEL, {}, 1, false);
}

void ClockWin::A_ALG_Action() {
    DumpReq_Module::ASK_ALG(0, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
}

void ClockWin::A_CPL_Action() {
    DumpReq_Module::ASK_PROGRAM_LAYER(0, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
    DumpReq_Module::ASK_ALG(0, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
    A_CPL_ON = false;
}

void ClockWin::A_CSZ_Action() {
    DumpReq_Module::ASK_SETUP_ZONE(0, Declaration_Module::CUR_CHANNEL);
    A_CSZ_ON = false;
}

void ClockWin::TW_Cancel_DnlCick_Action() {
    Declaration_Module::Double_Click_ON = false;
}

void ClockWin::TimerRR_Action() {
    auto engine = ObjectModule::I_O_I;
    if (!engine || !engine->RepeatReq)
        return;
    if (InstrumentPresence::Away) {
        // Switched off, unplugged or the MIDI server stopped: nothing is asked
        // while it is away, and once its start-up answers are in again the
        // transfer goes on by itself from the object it stopped at. The time
        // away is no silence of that object; the transfer window says why it waits.
        nOb_Type = nOb_ID = -1;
        if (engine->Controls_ON && engine->Controls)
            engine->Controls->SetStatusText(AwayText(engine->mOb_ID));
        m_timerRR.start();
        return;
    }
    if (engine->mOb_Type == nOb_Type && engine->mOb_ID == nOb_ID && !m_asking) {
        // The same object stayed silent twice: the user decides, unless the
        // transfer moves on under the question (a late answer came).
        switch (AskGoOn(*engine)) {
        case GoOn::MovedOn:
            // The answer is about an object the transfer has left: it does nothing.
            nOb_Type = nOb_ID = -1;
            return;
        case GoOn::No:
            engine->GiveUp(); // the wait ends here, not never
            return;
        case GoOn::Yes:
            break;
        }
    }
    nOb_Type = engine->mOb_Type;
    nOb_ID = engine->mOb_ID;
    engine->RepeatReqest();
    engine->MES = engine->Open_Object(engine->mOb_Type, engine->mOb_ID);
}

QString ClockWin::AwayText(int64_t id) {
    QString why = Connection::instance().text();
    if (why.isEmpty() || why == QLatin1String("-"))
        why = QObject::tr("Not Connected");
    return QObject::tr("Waiting at %1 - %2").arg(id, 4, 10, QLatin1Char('0')).arg(why);
}

ClockWin::GoOn ClockWin::AskGoOn(IOClass& engine) {
    const int64_t type = engine.mOb_Type;
    const int64_t id = engine.mOb_ID;
    const int64_t answers = engine.Answers;
    const std::weak_ptr<IOClass> asked = ObjectModule::I_O_I;
    const auto movedOn = [asked, type, id, answers] {
        const auto now = asked.lock();
        return !now || now != ObjectModule::I_O_I || !now->Receive_ON || now->Answers != answers ||
               now->mOb_Type != type || now->mOb_ID != id;
    };
    // The question belongs to the transfer window; it is withdrawn (its
    // asker goes) as soon as the transfer moves past the object.
    QObject* window = engine.Controls_ON && engine.Controls ? engine.Controls->Guard() : nullptr;
    QPointer<QObject> asker = new QObject(window);
    QTimer watch;
    watch.setInterval(WithdrawCheckMs);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&asker, movedOn] {
        if (asker && movedOn())
            delete asker.data();
    });
    watch.start();
    m_asking = true;
    const bool yes = Platform::AskUser(asker, QStringLiteral("Request object ID# ") + QString::number(id) +
                                                  QStringLiteral(" again?"));
    m_asking = false;
    watch.stop();
    if (!asker || movedOn()) {
        delete asker.data();
        return GoOn::MovedOn;
    }
    delete asker.data();
    return yes ? GoOn::Yes : GoOn::No;
}
