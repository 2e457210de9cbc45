/*
 * Turns choices of program, channel, multi, layer and zone into commands and requests to the
 * instrument through ModelOutbound. Layer and zone requests can come in quick succession, so they
 * are thinned out with a flag and a timer each. A multi choice runs as an InstrumentOperation that
 * waits for the answer, and a newer choice drops the older wait. The rest tells whether the edit
 * multi differs from its loaded copy and lists the stored objects of a type.
 */
#include "librarian/CommandModule.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ChannelPrograms.h"
#include "model/InstrumentOperation.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "windows/frame/OperationWindow.h"
#include "windows/main/VMAIN_Module.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace CommandModule {

namespace {

QTimer* s_timers[2] = {nullptr, nullptr}; // live until the program ends
QPointer<InstrumentOperation> s_multiAsk;  // the last multi choice's wait

// Starts the wait again on every call, so only the last callback runs. When Arm is set it takes
// over the timing and no QTimer is created.
void arm(Deferred which, std::function<void()> fire) {
    if (Arm) {
        Arm(which, kDeferMs, std::move(fire));
        return;
    }
    QTimer*& t = s_timers[which == Deferred::Layer ? 0 : 1];
    if (!t) {
        t = new QTimer;
        t->setSingleShot(true);
    }
    // Removes the previous callback. Without this each call would add one more connection, and a
    // single timeout would ask several times.
    t->disconnect();
    QObject::connect(t, &QTimer::timeout, std::move(fire));
    t->start(kDeferMs);
}

} // namespace

// Clearing the flags matters as much as stopping the timers: the next request then goes out at
// once instead of being treated as a later one.
void CancelDeferred() {
    for (QTimer* t : s_timers)
        if (t)
            t->stop();
    InstrumentOperation::Drop(s_multiAsk);
    A_CPL_ON = false;
    A_CSZ_ON = false;
}

namespace {

// Channel and layer are read when this runs, so a delayed call asks for what is selected by then,
// not for what was selected when it was armed.
void askLayerAndAlgorithm() {
    namespace D = Declaration_Module;
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramLayer, 0, D::CUR_CHANNEL, D::CUR_LAYER);
    out.askPart(ModelOutbound::Part::Algorithm, 0, D::CUR_CHANNEL, D::CUR_LAYER);
}

// The first call asks at once; later ones wait until none came for 100 ms.
void deferred(Deferred which, bool& on, void (*ask)()) {
    // With three quick calls the first asks at once, the second arms the timer and the third
    // restarts it, so two requests go out instead of three. The flag stays set after the immediate
    // ask; the delayed one clears it.
    if (on) {
        arm(which, [&on, ask] {
            ask();
            on = false;
        });
        return;
    }
    on = true;
    ask();
}

void askZone() {
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, Declaration_Module::CUR_CHANNEL);
}

} // namespace

// Each kind has its own flag and timer, so a run of zone changes does not hold back a layer
// request.
void AskDeferred(Deferred which) {
    if (which == Deferred::Layer)
        deferred(Deferred::Layer, A_CPL_ON, askLayerAndAlgorithm);
    else
        deferred(Deferred::Zone, A_CSZ_ON, askZone);
}

// The program change goes out before the summary request. The edit program is decoded only if
// ChannelPrograms::Bring reports success. Channels run from 0 to 15; anything else, or a negative
// number, sends nothing.
void Select_Program(int channel, int number, bool organ) {
    if (number < 0 || channel < 0 || channel > 15)
        return;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::ProgramChange, channel, number);
    Loaded_PN = 1;
    if (ChannelPrograms::Bring(channel))
        VP_Module::Decode_EditProgram(channel);
    // The bank's layer summary; an organ program has none.
    if (!organ)
        out.askPart(ModelOutbound::Part::ProgramSummary, number, 0);
}

void Request_PRG_COM(int) {
    const int ch = Declaration_Module::CUR_CHANNEL;
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, ch);
    out.askPart(ModelOutbound::Part::ProgramSummary, 0, ch);
}

void Select_ProgramChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    NQ1_Program_Setup_Module::Select_Prg_Channel(channel);
    ModelOutbound& out = ModelOutbound::current();
    out.askPartOffLine(ModelOutbound::Part::ProgramCommon, 0, channel);
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
}

// Sends the change and its two requests as one step, then waits for the multi's base data. The
// noAnswer callback gets the message to show and may be empty; numbers below 1 are ignored.
void Select_Setup(int number, std::function<void(const QString&)> noAnswer) {
    if (number < 1)
        return;
    // A new choice replaces the wait of the one before: its answer moves nothing.
    InstrumentOperation::Drop(s_multiAsk);
    InstrumentOperation::Step step;
    step.send = [number] {
        ModelOutbound& out = ModelOutbound::current();
        out.sendCommand(ModelOutbound::Command::MultiChange, number);
        MarkEditMultiLoaded();
        out.askPart(ModelOutbound::Part::SetupBase, number, 0);
        out.askPart(ModelOutbound::Part::SetupSummary, number, 0);
        return true;
    };
    if (!ModelOutbound::current().instrumentConnected()) {
        // No instrument answers: the asks go out all the same, no wait starts,
        // and the note says why nothing comes instead of blaming the instrument.
        step.send();
        if (noAnswer)
            noAnswer(OperationLine::NotReceivedText(QStringLiteral("Multi %1 was not received.").arg(number),
                                                    QString()));
        return;
    }
    step.await = OperationAwait::Base();
    step.waitsFor = QStringLiteral("multi %1").arg(number);
    auto* op = new InstrumentOperation({step});
    s_multiAsk = op;
    QObject::connect(op, &InstrumentOperation::ended, op,
                     [op, noAnswer = std::move(noAnswer)](const InstrumentOperation::Result& r) {
                         // The operation is still emitting its signal here, so it is deleted later
                         // from the event loop rather than on the spot.
                         op->deleteLater();
                         if (r.outcome == InstrumentOperation::Outcome::TimedOut && noAnswer)
                             noAnswer(r.report);
                     });
    // Started only after the connection is made, so that an early end is not missed.
    op->start();
}

// Keeps the edit multi's present data as the baseline for EditMultiHasUnsavedChanges(); with no
// edit multi the baseline is an empty block.
void MarkEditMultiLoaded() {
    const auto edit = Program_Banks_Module::NQ1SET;
    EditMultiAsLoaded = edit ? edit->DATA : MemoryBlock();
}

// Compares contents, so an edit that is set back to its old value counts as unchanged. A missing
// or empty edit multi has nothing to save.
bool EditMultiHasUnsavedChanges() {
    const auto edit = Program_Banks_Module::NQ1SET;
    return edit && !edit->DATA.isEmpty() && !(edit->DATA == EditMultiAsLoaded);
}

namespace {
constexpr int kListedTypes[] = {103, 112, 133, 138, 151, 155, 156, 163, 164, 168, 174};
} // namespace

bool ListsObjects(int type) {
    return std::find(std::begin(kListedTypes), std::end(kListedTypes), type) != std::end(kListedTypes);
}

// The upper end of the range FillList_Object searches: 132 for type 103, 8191 for the others.
int LastObjectNumber(int type) {
    return type == 103 ? 132 : 8191;
}

// Returns object numbers from first up to the type's last one, ordered by name without regard to
// case if sorted is set. An unlisted type gives an empty list without touching the store.
std::vector<int> FillList_Object(const NQ1Class& store, int type, int first, bool sorted) {
    if (!ListsObjects(type))
        return {};
    VMAIN_Module::View view = VMAIN_Module::StoredObjects(store, type, first, LastObjectNumber(type));
    if (sorted)
        VMAIN_Module::SortByNameIgnoringCase(view);
    return VMAIN_Module::Numbers(view);
}

} // namespace CommandModule
