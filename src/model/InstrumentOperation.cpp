/*
 * Runs a list of steps against the instrument, each sending a message and waiting for the matching
 * notification. start connects the hubs and enters runSteps, which sends and returns at the first
 * step that has to wait; an answer reaches stepDone, which moves on and enters runSteps again. A
 * silence timer is armed before each send and again for each piece heard. Failures, time-outs and
 * cancels all go through end, which writes the report, and the first outcome stands. Since an
 * answer may arrive inside a send and callbacks may append steps or end the operation, the state
 * is checked again after each of these calls.
 */
#include "model/InstrumentOperation.h"

#include "model/FXChainClass.h"
#include "model/InstrumentReplies.h"

#include <algorithm>

InstrumentReplies& InstrumentReplies::instance() {
    static InstrumentReplies hub;
    return hub;
}

namespace {

// Shared by all operations and not owned; while null, each one uses its own QTimer.
OperationClock* s_clock = nullptr;

// Every operation that exists, for the shut-down.
std::vector<InstrumentOperation*>& live() {
    // Holds plain pointers: the constructor adds an operation and the destructor removes it.
    static std::vector<InstrumentOperation*> ops;
    return ops;
}

} // namespace

OperationClock* OperationClock::Bound() {
    return s_clock;
}

void OperationClock::Bind(OperationClock* clock) {
    s_clock = clock;
}

using K = OperationAwait::Kind;

OperationAwait OperationAwait::Part(int channel, ModelNotifications::ProgramPart part) {
    OperationAwait a;
    a.kind = K::ProgramPart;
    a.channel = channel;
    a.part = part;
    return a;
}

OperationAwait OperationAwait::OfLayer(LayerRef layer) {
    OperationAwait a;
    a.kind = K::Layer;
    a.channel = layer.channel;
    a.index = layer.layer;
    return a;
}

// Takes the same channel and layer as OfLayer and changes only the kind, so that the FM
// notification ends the step and a plain layer change doesn't.
OperationAwait OperationAwait::Fm(LayerRef layer) {
    OperationAwait a = OfLayer(layer);
    a.kind = K::FmPart;
    return a;
}

OperationAwait OperationAwait::OfZone(ZoneRef zone) {
    OperationAwait a;
    a.kind = K::Zone;
    a.index = zone.zone;
    return a;
}

OperationAwait OperationAwait::Base() {
    OperationAwait a;
    a.kind = K::MultiBase;
    return a;
}

OperationAwait OperationAwait::OfChain(ChainRef chain) {
    OperationAwait a;
    a.kind = K::Chain;
    a.chain = chain.chain;
    return a;
}

OperationAwait OperationAwait::OfBox(ChainRef chain, int box) {
    OperationAwait a;
    a.kind = K::Box;
    a.chain = chain.chain;
    a.index = box;
    return a;
}

// Names only the chain; which boxes have come is tracked in the operation and begins afresh with
// each step.
OperationAwait OperationAwait::Boxes(ChainRef chain) {
    OperationAwait a;
    a.kind = K::AllBoxes;
    a.chain = chain.chain;
    return a;
}

OperationAwait OperationAwait::OfMaster(ModelNotifications::MasterBlock block) {
    OperationAwait a;
    a.kind = K::Master;
    a.block = block;
    return a;
}

// Leaves number at -1, so a reply for any object number matches.
OperationAwait OperationAwait::Reply(int area, int slot, int part, int index) {
    OperationAwait a;
    a.kind = K::Status;
    a.area = area;
    a.slot = slot;
    a.channel = part; // the part of the message answered
    a.index = index;
    return a;
}

// Borrows channel, index and slot for the part, number and parameter. Of these only the parameter
// can be left open; part and number have to match exactly.
OperationAwait OperationAwait::CatalogueEntry(int part, int number, int param) {
    OperationAwait a;
    a.kind = K::Catalogue;
    a.channel = part;
    a.index = number;
    a.slot = param;
    return a;
}

OperationAwait OperationAwait::Driven() {
    OperationAwait a;
    a.kind = K::Presenter;
    return a;
}

// Sends nothing yet, but already registers the operation so that EndAll reaches it even before
// start.
InstrumentOperation::InstrumentOperation(std::vector<Step> steps, QObject* parent)
    : QObject(parent), m_steps(std::move(steps)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &InstrumentOperation::silenceEnded);
    live().push_back(this);
}

// Takes the operation away from a bound clock and off the list before it is gone. No ended signal
// goes out from here.
InstrumentOperation::~InstrumentOperation() {
    disarm();
    auto& ops = live();
    ops.erase(std::remove(ops.begin(), ops.end(), this), ops.end());
}

void InstrumentOperation::EndAll() {
    // Set before the cancels, so that an operation started by a follower of one of these ends is
    // cancelled in its own start.
    Closed = true;
    // A copy: a follower of an end may start or delete operations.
    std::vector<QPointer<InstrumentOperation>> ops;
    for (InstrumentOperation* op : live())
        ops.emplace_back(op);
    // The pointers turn null when their operation is deleted, which an earlier cancel in this loop
    // may cause.
    for (const QPointer<InstrumentOperation>& op : ops)
        if (op)
            op->cancel();
}

bool InstrumentOperation::TransferRunning() {
    for (const InstrumentOperation* op : live())
        if (op->m_transfer && op->m_started && !op->finished())
            return true;
    return false;
}

bool InstrumentOperation::Waiting() {
    for (const InstrumentOperation* op : live())
        if (op->m_started && !op->finished())
            return true;
    return false;
}

// Connects all the signals once for the whole operation; each handler then tests what the current
// step waits for. A second call would deliver each answer twice.
void InstrumentOperation::connectHub() {
    auto& hub = ModelNotifications::instance();
    using PP = ModelNotifications::ProgramPart;
    connect(&hub, &ModelNotifications::programPartChanged, this, [this](int channel, PP part) {
        // Another part of the same channel shows that the program is still arriving, so it only
        // restarts the silence.
        if (waiting(K::ProgramPart) && current().channel == channel) {
            if (current().part == part)
                stepDone();
            else
                heard();
        }
    });
    connect(&hub, &ModelNotifications::layerChanged, this, [this](int channel, int layer) {
        // The awaited layer ends a layer step. For a step that awaits a program part, any layer of
        // that channel counts as a piece.
        if (waiting(K::Layer) && current().channel == channel && current().index == layer)
            stepDone();
        else if (waiting(K::ProgramPart) && current().channel == channel)
            heard();
    });
    connect(&hub, &ModelNotifications::fmPartArrived, this, [this](int channel, int layer) {
        if (waiting(K::FmPart) && current().channel == channel && current().index == layer)
            stepDone();
    });
    connect(&hub, &ModelNotifications::multiZoneChanged, this, [this](int zone) {
        // Other zones and the base count as pieces of the same multi, so a long transfer does not
        // time out while its target is still to come.
        if (waiting(K::Zone) && current().index == zone)
            stepDone();
        else if (waiting(K::Zone) || waiting(K::MultiBase))
            heard();
    });
    connect(&hub, &ModelNotifications::multiBaseReceived, this, [this] {
        if (waiting(K::MultiBase))
            stepDone();
        else if (waiting(K::Zone))
            heard();
    });
    connect(&hub, &ModelNotifications::masterBlockChanged, this, [this](ModelNotifications::MasterBlock b) {
        if (waiting(K::Master) && current().block == b)
            stepDone();
    });
    connect(&hub, &ModelNotifications::effectChainChanged, this, [this](int chain) {
        if (waiting(K::Chain) && current().chain == chain)
            stepDone();
    });
    connect(&hub, &ModelNotifications::effectBoxChanged, this, [this](int chain, int box) {
        // The bounds test has to come before current(), which indexes the step list unchecked.
        if (finished() || m_at >= m_steps.size() || current().chain != chain)
            return;
        if (waiting(K::Box)) {
            if (current().index == box)
                stepDone();
            else
                heard();
            return;
        }
        // Also keeps box within m_boxSeen, which runSteps sizes to kBoxes.
        if (!waiting(K::AllBoxes) || box < 0 || box >= FXChainClass::kBoxes)
            return;
        // A box that arrives twice counts once: with three boxes, the arrivals 0, 0, 1, 2 finish
        // the step at the fourth.
        if (!m_boxSeen[size_t(box)]) {
            m_boxSeen[size_t(box)] = true;
            ++m_boxesSeen;
        }
        // The number of boxes is read again at each arrival, so a change during the transfer is
        // taken into account. Without a chain object there is nothing to count against and the
        // step ends.
        const FXChainClass* c = EditObjects::Read().chain(ChainRef{chain});
        if (!c || m_boxesSeen >= c->NoOfBoxes)
            stepDone();
        else
            heard();
    });
    connect(&InstrumentReplies::instance(), &InstrumentReplies::statusReplied, this,
            [this](const InstrumentReplies::StatusReply& r) {
                if (!waiting(K::Status))
                    return;
                const OperationAwait& a = current();
                // Each field is compared only if the step set it to 0 or more. A reply that
                // doesn't match is ignored and does not restart the silence.
                if ((a.area >= 0 && a.area != r.area) || (a.slot >= 0 && a.slot != r.slot) ||
                    (a.number >= 0 && a.number != r.number) || (a.channel >= 0 && a.channel != r.part) ||
                    (a.index >= 0 && a.index != r.index))
                    return;
                // Status 0 is the only success; any other value ends the whole operation, not just
                // this step.
                if (r.status == 0)
                    stepDone();
                else
                    end(Outcome::Refused,
                        QStringLiteral("the instrument refused it (status %1)").arg(r.status));
            });
    connect(&InstrumentReplies::instance(), &InstrumentReplies::catalogueReplied, this,
            [this](const InstrumentReplies::CatalogueReply& r) {
                if (!waiting(K::Catalogue))
                    return;
                const OperationAwait& a = current();
                if (a.channel == r.part && a.index == r.number && (a.slot < 0 || a.slot == r.param))
                    stepDone();
            });
}

// False before start, after the end and past the last step, so handlers can call it at any time
// and use current() once it is true.
bool InstrumentOperation::waiting(OperationAwait::Kind kind) const {
    return m_started && !finished() && m_at < m_steps.size() && m_steps[m_at].await.kind == kind;
}

void InstrumentOperation::start() {
    if (m_started)
        return;
    m_started = true;
    // Still reports through ended, so a follower waiting for the end gets one.
    if (Closed) {
        // Nothing is asked once the program shuts down.
        cancel();
        return;
    }
    connectHub();
    runSteps();
}

// Loops only over steps that need no answer. It returns as soon as one has to wait, and stepDone
// calls it again later.
void InstrumentOperation::runSteps() {
    while (!finished() && m_at < m_steps.size()) {
        Step& s = m_steps[m_at];
        if (!s.status.isEmpty())
            setStatus(s.status);
        // Cleared before the send, because boxes that arrive during it already count.
        m_boxSeen.assign(FXChainClass::kBoxes, false);
        m_boxesSeen = 0;
        // Armed before the send: an answer may come while it goes out.
        arm();
        // An answer during the send makes stepDone advance m_at and run the following steps in a
        // nested call. If step 0 is answered that way, this call finds m_at at 1 or more and must
        // leave, or it would handle a step twice.
        const size_t at = m_at;
        // A step without a send function counts as sent. When send gives false, notSent makes end
        // use the refusal text as the report's own sentence.
        if (s.send && !s.send()) {
            m_result.notSent = true;
            end(Outcome::Refused,
                s.refusal.isEmpty() ? QStringLiteral("a message was refused before it went out") : s.refusal);
            return;
        }
        if (!s.sent.isEmpty())
            m_done << s.sent;
        if (finished() || m_at != at)
            return; // answered during the send: stepDone went on
        bool nothingToWait = s.await.kind == K::Nothing;
        // A chain with no boxes would never send a box notification, so waiting for one could only
        // time out.
        if (s.await.kind == K::AllBoxes) {
            const FXChainClass* c = EditObjects::Read().chain(ChainRef{s.await.chain});
            nothingToWait = !c || c->NoOfBoxes == 0;
        }
        if (!nothingToWait)
            return;
        disarm();
        const std::function<bool()> took = s.took;
        if (took && !took()) {
            // Indexed afresh instead of through s, since took may have appended steps and moved
            // the list.
            end(Outcome::Refused, m_steps[m_at].refusal);
            return;
        }
        // The callback may itself have cancelled the operation.
        if (finished())
            return;
        if (!m_steps[m_at].done.isEmpty())
            m_done << m_steps[m_at].done;
        ++m_at;
    }
    // Reached when the steps run out, so an empty list is done at once. The report stays empty for
    // this outcome.
    if (finished())
        return;
    disarm();
    m_result.outcome = Outcome::Done;
    emit ended(m_result);
}

void InstrumentOperation::stepDone() {
    if (finished() || m_at >= m_steps.size())
        return;
    // Stops the silence before the callback runs, so the callback's own time does not count
    // against the answer.
    disarm();
    // A copy: took may append steps, which moves the list.
    const std::function<bool()> took = m_steps[m_at].took;
    if (took && !took()) {
        end(Outcome::Refused, m_steps[m_at].refusal);
        return;
    }
    if (finished())
        return;
    if (!m_steps[m_at].done.isEmpty())
        m_done << m_steps[m_at].done;
    // Advances before runSteps, which sends whatever step m_at points at.
    ++m_at;
    runSteps();
}

void InstrumentOperation::cancel() {
    end(Outcome::Cancelled, QString());
}

void InstrumentOperation::heard() {
    // Starts the full period again: with 4000 ms, a piece heard after 3000 ms moves the time-out
    // to 7000 ms.
    if (m_started && !finished())
        arm();
}

// Ignored unless the current step waits for a presenter, so a late or repeated call does not
// finish some other step.
void InstrumentOperation::arrived() {
    if (waiting(K::Presenter))
        stepDone();
}

void InstrumentOperation::SetWaitsFor(const QString& what) {
    if (!finished() && m_at < m_steps.size())
        m_steps[m_at].waitsFor = what;
}

void InstrumentOperation::silenceEnded() {
    end(Outcome::TimedOut, QString());
}

// The first call decides: once an outcome is set, later calls return without a second report or
// signal.
void InstrumentOperation::end(Outcome outcome, const QString& why) {
    if (finished())
        return;
    disarm();
    m_result.outcome = outcome;
    QString report;
    // Names the step that failed. A time-out waiting for "zone 3" with no work recorded gives
    // "Zone 3 did not arrive from the instrument. Nothing was done yet."
    if (m_at < m_steps.size()) {
        const Step& s = m_steps[m_at];
        const QString what = !s.waitsFor.isEmpty() ? s.waitsFor : QStringLiteral("the instrument's answer");
        m_result.missing = what;
        if (outcome == Outcome::Cancelled)
            report = QStringLiteral("Cancelled while waiting for %1.").arg(what);
        else if (outcome == Outcome::TimedOut)
            report = QStringLiteral("%1 did not arrive from the instrument.").arg(what);
        else if (m_result.notSent)
            report = why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.');
        else
            report = QStringLiteral("%1: %2.").arg(what, why.isEmpty() ? QStringLiteral("refused") : why);
        report[0] = report[0].toUpper();
    }
    report += m_done.isEmpty() ? QStringLiteral(" Nothing was done yet.")
                               : QStringLiteral(" Done: %1.").arg(m_done.join(QStringLiteral(", ")));
    m_result.report = report.trimmed();
    // Answers after the end drive nothing.
    disconnect(&ModelNotifications::instance(), nullptr, this, nullptr);
    disconnect(&InstrumentReplies::instance(), nullptr, this, nullptr);
    // Comes last, with the result complete and the hubs disconnected, because a follower may read
    // the result or start another operation from here.
    emit ended(m_result);
}

InstrumentOperation* InstrumentOperation::StartDriven(QObject* owner, const QString& waitsFor,
                                                      std::function<void()> timedOut) {
    Step step;
    step.await = OperationAwait::Driven();
    step.waitsFor = waitsFor;
    auto* op = new InstrumentOperation({step}, owner);
    // Set before start, so TransferRunning counts the operation from the moment it runs.
    op->m_transfer = true;
    // Connected before start, which may end the operation at once during a shut-down. Only a
    // time-out calls timedOut; a cancel passes without it.
    connect(op, &InstrumentOperation::ended, owner, [timedOut = std::move(timedOut)](const Result& r) {
        if (r.outcome == Outcome::TimedOut && timedOut)
            timedOut();
    });
    op->start();
    return op;
}

void InstrumentOperation::Drop(QPointer<InstrumentOperation>& op, const QObject* follower) {
    if (!op)
        return;
    InstrumentOperation* dropped = op.data();
    // Cleared before the cancel, so code that runs because of it already finds the caller's
    // pointer null.
    op.clear();
    // The cut has to come before cancel, which emits ended. With a follower given, other listeners
    // still hear the cancelled end.
    if (follower)
        dropped->disconnect(follower);
    else
        dropped->disconnect();
    dropped->cancel();
    // Deleted later instead of at once, because Drop may be called from one of the operation's own
    // signals.
    dropped->deleteLater();
}

QString InstrumentOperation::AskAgainText(const Result& result) {
    return result.report + QStringLiteral(" Ask the instrument again?");
}

void InstrumentOperation::setStatus(const QString& text) {
    if (m_status == text)
        return;
    m_status = text;
    emit statusChanged(text);
}

// Replaces a time-out already running, so an operation has one deadline at a time.
void InstrumentOperation::arm() {
    if (OperationClock* clock = OperationClock::Bound())
        clock->arm(this, SilenceMs);
    else
        m_timer.start(SilenceMs);
}

void InstrumentOperation::disarm() {
    // The QTimer is stopped even when a clock is bound; stopping an idle timer does nothing.
    m_timer.stop();
    if (OperationClock* clock = OperationClock::Bound())
        clock->disarm(this);
}
