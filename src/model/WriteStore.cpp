#include "model/WriteStore.h"

#include "midi/Model_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/CCS_Class.h"
#include "model/EditObjects.h"
#include "model/InstrumentReplies.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"

#include <QObject>
#include <QPointer>

#include <QTimer>

#include <exception>
#include <functional>
#include <map>
#include <utility>
#include <optional>
#include <utility>

namespace WriteStore {

namespace {

constexpr int kStoreFlag = 17;

QString quoted(const QByteArray& name) {
    return QString::fromLatin1(name).trimmed();
}

// "Program 4100 "Name"": the object as the messages name it.
QString subjectOf(const QString& kind, int64_t id, const QByteArray& name) {
    return QStringLiteral("%1 %2 \"%3\"").arg(kind).arg(id).arg(quoted(name));
}

enum class StoreRun { Acknowledged, NotStored, Unconfirmed };

// Reads the object back behind the transfer window; true when the store
// announced the object during the read.
bool readBack(int type, int operation, int64_t id) {
    bool arrived = false;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                     [&](int changedType, int number) {
                         if (changedType == type && number == id)
                             arrived = true;
                     });
    ModelOutbound::current().readObject(operation, -1, 0, 0, id);
    return arrived;
}

// Stores sent but not confirmed, by area and id: the instrument's late
// acknowledgement is still taken, and the slot read back then.
class LateStores {
public:
    static LateStores& instance() {
        static LateStores stores;
        return stores;
    }
    // taken runs on the late acknowledgement; unanswered when the instrument
    // comes back without having given it.
    void watch(int area, int64_t id, std::function<void()> taken, std::function<void()> unanswered) {
        m_waiting[{area, id}] = {std::move(taken), std::move(unanswered)};
    }
    void forget(int area, int64_t id) { m_waiting.erase({area, id}); }
    void forgetAll() { m_waiting.clear(); }

private:
    struct Waiting {
        std::function<void()> taken;
        std::function<void()> unanswered;
    };
    LateStores() {
        QObject::connect(&InstrumentReplies::instance(), &InstrumentReplies::statusReplied, &m_context,
                         [this](const InstrumentReplies::StatusReply& reply) { replied(reply); });
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::instrumentReturned, &m_context,
                         [this] { returned(); });
    }
    void replied(const InstrumentReplies::StatusReply& reply) {
        const auto it = m_waiting.find({reply.area, reply.number});
        if (it == m_waiting.end())
            return;
        std::function<void()> taken = std::move(it->second.taken);
        m_waiting.erase(it);
        if (reply.status != 0)
            return; // refused after all: the slot holds what it held
        // Not inside the reply's dispatch: the read-back waits in a window of its own.
        QTimer::singleShot(0, &m_context, [this, taken = std::move(taken)] { runWhenFree(taken); });
    }
    // The instrument went and came back: an acknowledgement not given by
    // then never comes, though the slot may hold the store: it is read back.
    void returned() {
        for (auto& [key, waiting] : std::exchange(m_waiting, {}))
            QTimer::singleShot(0, &m_context,
                               [this, read = std::move(waiting.unanswered)] { runWhenFree(read); });
    }
    // A queue running now owns the acknowledgements: the read-back waits for its end.
    void runWhenFree(const std::function<void()>& taken) {
        if (ModelOutbound::current().queueRunning()) {
            QTimer::singleShot(100, &m_context, [this, taken] { runWhenFree(taken); });
            return;
        }
        Platform::Guarded("taking a store acknowledged late", taken);
    }

    QObject m_context;
    std::map<std::pair<int, int64_t>, Waiting> m_waiting;
};

// The store command's queue run (the command at storeIndex); the user is told
// in one message when the store was not acknowledged. One sent but left
// unanswered may still be taken by the instrument: its late acknowledgement
// reads the slot back (readLate) and says so on the status line.
StoreRun runStore(QObject* asked, const QString& subject, int area, int64_t id, int storeIndex,
                  std::function<bool()> readLate) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    LateStores::instance().forget(area, id);
    const ModelOutbound::QueueRun run = ModelOutbound::current().runQueueCallerTells();
    using End = ModelOutbound::QueueRun::End;
    if (run.end == End::Acknowledged)
        return StoreRun::Acknowledged;
    if (run.end == End::Refused) {
        Platform::TellUser(owner, QObject::tr("%1 was not stored: the instrument refused it (%2).")
                                      .arg(subject)
                                      .arg(run.why.isEmpty() ? QObject::tr("no reason given") : run.why));
        return StoreRun::NotStored;
    }
    if (run.sent <= storeIndex) {
        Platform::TellUser(owner, QObject::tr("%1 was not stored: the instrument did not answer (or the wait "
                                              "was cancelled) before the store command went out.")
                                      .arg(subject));
        return StoreRun::NotStored;
    }
    LateStores::instance().watch(
        area, id,
        [subject, readLate] {
            const bool read = readLate();
            emit ModelNotifications::instance().statusNote(
                read ? QObject::tr("%1 was stored after all: the instrument confirmed it late.").arg(subject)
                     : QObject::tr("%1 was stored after all, but reading it back failed.").arg(subject));
        },
        [subject, readLate] {
            const bool read = readLate();
            emit ModelNotifications::instance().statusNote(
                read ? QObject::tr("%1 was never confirmed: the slot was read back from the instrument, "
                                   "which is back.")
                           .arg(subject)
                     : QObject::tr("%1 was never confirmed, and reading the slot back from the instrument "
                                   "failed.")
                           .arg(subject));
        });
    Platform::TellUser(owner,
                       QObject::tr("%1 is not confirmed: the instrument did not answer the store command "
                                   "in time (or the wait was cancelled). It may still store it; the "
                                   "list shows it once the instrument confirms it.")
                           .arg(subject));
    return StoreRun::Unconfirmed;
}

bool userId(int64_t id) {
    return id >= kFirstUserId && id <= kLastUserId;
}

// Refused at once, with no instrument to take it: a store command would
// only wait for an answer that cannot come. True when refused (the user told).
bool refusedOffline(QObject* owner, const QString& kind, int64_t id) {
    return RefusedOffline(owner, QObject::tr("%1 %2 was not stored").arg(kind).arg(id));
}

// The store command of area queued alone and run: nothing when the instrument
// acknowledged it, else the outcome (the user told). kind names the object
// for the user ("Multi", "Effect chain"); readLate reads the slot back when
// the instrument acknowledges the store late.
std::optional<Outcome> storeAcknowledged(QObject* asked, const QString& kind, int area, int64_t id,
                                         const QByteArray& name, std::function<bool()> readLate,
                                         int64_t index = 0) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    const QByteArray store = StoreCommand(area, id, 0, name, index);
    if (!userId(id) || store.isEmpty()) {
        Platform::TellUser(owner, QObject::tr("%1 %2 was not stored: only user slots (%3 to %4) are written.")
                                      .arg(kind)
                                      .arg(id)
                                      .arg(kFirstUserId)
                                      .arg(kLastUserId));
        return Outcome::NotSent;
    }
    if (refusedOffline(owner, kind, id))
        return Outcome::NotSent;
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    if (!out.queueMessage(store, QStringLiteral("Storing... %1  %2").arg(id).arg(quoted(name)), area))
        return Outcome::NotAcknowledged;
    switch (runStore(owner, subjectOf(kind, id, name), area, id, 0, std::move(readLate))) {
    case StoreRun::Acknowledged:
        return std::nullopt;
    case StoreRun::Unconfirmed:
        return Outcome::Unconfirmed;
    default:
        return Outcome::NotAcknowledged;
    }
}

} // namespace

void ForgetUnconfirmedStores() {
    LateStores::instance().forgetAll();
}

bool RefusedOffline(QObject* owner, const QString& what) {
    if (ModelOutbound::current().instrumentConnected())
        return false;
    Platform::TellUser(owner, QObject::tr("%1: the instrument is not connected.").arg(what));
    return true;
}

QByteArray PrintableName(const QString& typed, int maxLength, QString* refused) {
    QByteArray name;
    QString left;
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 32 && u <= 126) {
            if (name.size() < maxLength)
                name.append(char(u));
        } else if (!left.contains(c)) {
            left.append(c);
        }
    }
    if (refused)
        *refused = left;
    return name;
}

QString RefusedNote(const QString& refused) {
    if (refused.isEmpty())
        return {};
    QStringList shown;
    for (const QChar c : refused)
        shown << (c.unicode() >= 32 && c.unicode() != 127 ? QStringLiteral("\"%1\"").arg(c)
                                                          : QStringLiteral("code %1").arg(int(c.unicode())));
    return QObject::tr("A name holds only plain letters, digits and punctuation; left out: %1.")
        .arg(shown.join(QStringLiteral(", ")));
}

QByteArray StoreCommand(int area, int64_t id, int channel, const QByteArray& name, int64_t index) {
    if (id < 1)
        return {};
    return Model_Module::Dump_Print(id, area, channel, 0, index, MacModule::FixName(name) + char(0xF7),
                                    kStoreFlag);
}

Outcome StoreEditProgram(int channel, int64_t id, const QByteArray& name, int catM, int catS,
                         QObject* asked) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    NQ1ProgClass* edit = EditObjects::Get().program(channel);
    const QByteArray store = StoreCommand(codeOf(Area::Program), id, channel, name);
    if (!userId(id) || !edit || store.isEmpty()) {
        Platform::TellUser(owner,
                           QObject::tr("Program %1 was not stored: only user slots (%2 to %3) are written.")
                               .arg(id)
                               .arg(kFirstUserId)
                               .arg(kLastUserId));
        return Outcome::NotSent;
    }
    if (const QString note = EditProgramRefusal(channel, id); !note.isEmpty()) {
        Platform::TellUser(owner, note);
        return Outcome::NotSent;
    }
    // The store command stores the instrument's edit buffer under the name and
    // categories of the edit program: both must be the program the channel holds.
    if (const QString note = edit->MixedNote(channel, "written"); !note.isEmpty()) {
        Platform::LogError("program write", note.toUtf8().constData());
        emit ModelNotifications::instance().statusNote(note);
        return Outcome::NotSent;
    }
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    const QString label = QStringLiteral("Storing... %1  %2").arg(id).arg(quoted(name));
    // Categories chosen in the dialog reach the edit buffer first, acknowledged
    // before the store command takes the edit program.
    const bool categories = catM >= 0 && (edit->ProgramCatM != catM || edit->ProgramCatS != catS);
    const int64_t keptM = edit->ProgramCatM;
    const int64_t keptS = edit->ProgramCatS;
    if (categories) {
        edit->ProgramCatM = catM;
        edit->ProgramCatS = catS;
        QByteArray common;
        try {
            edit->CollectCommon();
            common = Model_Module::Dump_Print(0, codeOf(Area::Program), channel, 0, 0, edit->PackCommon(), 1);
        } catch (const std::exception&) {
            common.clear();
        }
        if (common.isEmpty()) {
            edit->ProgramCatM = keptM;
            edit->ProgramCatS = keptS;
            Platform::TellUser(owner,
                               QObject::tr("Program %1 was not stored: the categories cannot be set before "
                                           "the edit program of channel %2 has arrived from the instrument.")
                                   .arg(id)
                                   .arg(channel + 1));
            return Outcome::NotSent;
        }
        out.queueMessage(common, label, codeOf(Area::Program));
    }
    constexpr int program = ObjProgramClass::kObjectType;
    constexpr int read = codeOf(TransferOperation::ReadProgram);
    const StoreRun run =
        out.queueMessage(store, label, codeOf(Area::Program))
            ? runStore(owner, subjectOf(QStringLiteral("Program"), id, name), codeOf(Area::Program), id,
                       categories ? 1 : 0, [id] { return readBack(program, read, id); })
            : StoreRun::NotStored;
    if (run != StoreRun::Acknowledged) {
        if (categories) {
            // The edit program keeps what the instrument is known to hold.
            edit->ProgramCatM = keptM;
            edit->ProgramCatS = keptS;
            edit->CollectCommon();
        }
        return run == StoreRun::Unconfirmed ? Outcome::Unconfirmed : Outcome::NotAcknowledged;
    }
    if (categories)
        emit ModelNotifications::instance().programPartChanged(channel,
                                                               ModelNotifications::ProgramPart::Common);
    // What the channel holds is the program just stored: the edit program is it.
    if (edit->WholeProgram() || !edit->AnyTaken())
        edit->TakenFrom(id);
    out.sendCommand(ModelOutbound::Command::ProgramChange, channel, id);
    const bool readBackDone = readBack(program, read, id);
    // The channel plays the stored program, named as stored: its common is read
    // again here, not left to whichever window the focus goes back to.
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    if (!readBackDone) {
        Platform::TellUser(owner,
                           QObject::tr("Program %1 \"%2\" was stored, but reading it back from the "
                                       "instrument failed: the bank list still shows what it held before.")
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

QString EditProgramRefusal(int channel, int64_t id) {
    // A factory slot says its own words.
    if (!userId(id) || ModelOutbound::current().instrumentConnected())
        return {};
    const NQ1ProgClass* edit = EditObjects::Read().program(channel);
    if (!edit || edit->DAT_C.size() < NQ1ProgClass::kCommonSize)
        return QObject::tr("Program %1 was not stored: the instrument is not connected, and the edit program "
                           "of channel %2 holds nothing to write.")
            .arg(id)
            .arg(channel + 1);
    return QObject::tr("Program %1 was not stored: the instrument is not connected.").arg(id);
}

QString EditMultiRefusal(int64_t id) {
    // A factory slot says its own words.
    if (!userId(id))
        return {};
    if (!ModelOutbound::current().instrumentConnected())
        return QObject::tr("Multi %1 was not stored: the instrument is not connected.").arg(id);
    // The store takes the instrument's edit multi: one never received is not
    // what the editor shows.
    const MultiClass* edit = EditObjects::Read().multi();
    if (edit && edit->Received())
        return {};
    return QObject::tr("Multi %1 was not stored: the multi was not received from the instrument.").arg(id);
}

Outcome StoreEditMulti(int64_t id, const QByteArray& name, QObject* asked) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    constexpr int multi = ObjMultiClass::kObjectType;
    constexpr int read = codeOf(TransferOperation::ReadMulti);
    if (const QString note = EditMultiRefusal(id); !note.isEmpty()) {
        Platform::TellUser(owner, note);
        return Outcome::NotSent;
    }
    if (const auto refused = storeAcknowledged(owner, QStringLiteral("Multi"), codeOf(Area::Multi), id, name,
                                               [id] { return readBack(multi, read, id); }))
        return *refused;
    ModelOutbound& out = ModelOutbound::current();
    // Read back before the multi change: the change loads the store's copy
    // into the edit multi, which must be the one just stored.
    if (!readBack(multi, read, id)) {
        Platform::TellUser(owner, QObject::tr("Multi %1 \"%2\" was stored, but reading it back from the "
                                              "instrument failed: the current multi was not changed.")
                                      .arg(id)
                                      .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    out.sendCommand(ModelOutbound::Command::MultiChange, id);
    return Outcome::Stored;
}

const PresetKind kArpPreset{codeOf(Area::ArpPreset), codeOf(ObjectType::ArpPreset),
                            codeOf(TransferOperation::ReadArpPreset), "arpeggiator preset"};
const PresetKind kCCSPreset{codeOf(Area::CCSPreset), codeOf(ObjectType::CCSPreset),
                            codeOf(TransferOperation::ReadCCSPreset), "CC sequencer preset"};

Outcome StoreEditPreset(const PresetKind& kind, int64_t id, const QByteArray& name, QObject* asked) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    const QString what = QString::fromLatin1(kind.what);
    QString heading = what;
    heading[0] = heading[0].toUpper();
    if (id >= 1 && id < kFirstUserId && &kind == &kArpPreset) {
        Platform::TellUser(owner, QObject::tr("Cannot save object to the ROM area."));
        return Outcome::NotSent;
    }
    // The store takes the instrument's edit buffer: a sequencer never received
    // from it is not what the editor shows, and would be stored under its name.
    if (&kind == &kCCSPreset) {
        const int channel = Declaration_Module::CUR_CHANNEL;
        const NQ1ProgClass* p = EditObjects::Read().program(channel);
        if (!p || !p->CC_S || !p->CC_S->Received()) {
            const QString note =
                QObject::tr("%1 %2 was not stored: the CC sequencer of %3 %4 was not received from the "
                            "instrument.")
                    .arg(heading)
                    .arg(id)
                    .arg(Win_Manage_Module::NQ1_Mode == 1 ? QObject::tr("zone") : QObject::tr("channel"))
                    .arg(channel + 1);
            // Said over the sequencer window, which covers the main window's line.
            Platform::TellUser(owner, note);
            return Outcome::NotSent;
        }
    }
    const int type = kind.objectType;
    const int read = kind.readOperation;
    if (const auto refused = storeAcknowledged(owner, heading, kind.area, id, name,
                                               [type, read, id] { return readBack(type, read, id); }))
        return *refused;
    if (!readBack(type, read, id)) {
        Platform::TellUser(owner,
                           QObject::tr("The %1 %2 \"%3\" was stored, but reading it back from the "
                                       "instrument failed: the list still shows what the slot held before.")
                               .arg(what)
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

Outcome StoreEditChain(int64_t id, const QByteArray& name, int64_t chain, QObject* asked) {
    const QPointer<QObject> owner(asked); // the window that asked can close during the waits
    constexpr int type = codeOf(ObjectType::EffectChain);
    constexpr int read = codeOf(TransferOperation::ReadChain);
    if (const auto refused = storeAcknowledged(
            owner, QStringLiteral("Effect chain"), codeOf(Area::EffectChain), id, name,
            [id] { return readBack(type, read, id); }, chain))
        return *refused;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::EffectBoxLeave, chain);
    // Read back once the store was acknowledged, not after a fixed delay.
    if (!readBack(type, read, id)) {
        Platform::TellUser(owner,
                           QObject::tr("Effect chain %1 \"%2\" was stored, but reading it back from the "
                                       "instrument failed: it was not made the chain of its effect.")
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

} // namespace WriteStore
