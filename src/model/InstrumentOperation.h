#pragma once

#include "model/EditObjects.h"
#include "model/ModelNotifications.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class InstrumentOperation;

// Where operations get their time-outs. Unbound, each operation runs a
// QTimer; a test binds a clock of its own and moves time by hand.
class OperationClock {
public:
    virtual ~OperationClock() = default;
    // Calls op's time-out after ms unless disarmed or armed again first.
    virtual void arm(InstrumentOperation* op, int ms) = 0;
    virtual void disarm(InstrumentOperation* op) = 0;

    static OperationClock* Bound();
    static void Bind(OperationClock* clock);
};

// What a step waits for after its message went out. The target is handed to
// the step; the operation never reads the cursor.
struct OperationAwait {
    enum class Kind {
        Nothing,     // the step is done once its message is out
        ProgramPart, // a part of the edit program of a channel
        Layer,       // a layer of a channel's edit program
        FmPart,      // a layer's FM part
        Zone,        // a zone of the edit multi
        MultiBase,   // the edit multi's base
        Chain,       // an edit chain's block
        Box,         // one box of an edit chain
        AllBoxes,    // every box the chain holds
        Master,      // a master block
        Status,      // the instrument's status reply to a message
        Catalogue,   // an effect catalogue reply: part (channel), number (index), parameter (slot)
        Presenter,   // an engine driving a presenter: its pieces restart the
                     // silence and the presenter says when the answer is in
    };
    Kind kind = Kind::Nothing;
    int channel = 0;
    int index = 0; // layer, zone, chain, box or status part
    int chain = 0;
    ModelNotifications::ProgramPart part = ModelNotifications::ProgramPart::Common;
    ModelNotifications::MasterBlock block = ModelNotifications::MasterBlock::Midi;
    int area = -1; // Status: the area, or -1 for any
    int slot = -1; // Status: the slot, or -1 for any
    int64_t number = -1; // Status: the object number, or -1 for any

    static OperationAwait Nothing() { return {}; }
    static OperationAwait Part(int channel, ModelNotifications::ProgramPart part);
    static OperationAwait OfLayer(LayerRef layer);
    static OperationAwait Fm(LayerRef layer);
    static OperationAwait OfZone(ZoneRef zone);
    static OperationAwait Base();
    static OperationAwait OfChain(ChainRef chain);
    static OperationAwait OfBox(ChainRef chain, int box);
    static OperationAwait Boxes(ChainRef chain);
    static OperationAwait OfMaster(ModelNotifications::MasterBlock block);
    // The fields of the message answered; -1 matches any.
    static OperationAwait Reply(int area, int slot, int part, int index);
    // The reply to an effect catalogue request; param -1 matches any.
    static OperationAwait CatalogueEntry(int part, int number, int param);
    static OperationAwait Driven();
};

// One way to ask the instrument and wait: a list of steps, each sending one
// message through ModelOutbound (or nothing) and awaiting its answer on the
// hub. One silence time-out, started again by every piece of an answer that
// arrives, ends a step that hears nothing; a refusal, the time-out or Cancel
// ends the operation, and the report names what was done and what did not
// arrive. Answers after the end drive nothing. Presenters show it.
class InstrumentOperation : public QObject {
    Q_OBJECT
public:
    // The one time-out setting: how long an operation may hear nothing.
    static inline int SilenceMs = 4000;
    // The program is shutting down: no operation runs any more.
    static inline bool Closed = false;
    // Cancels every operation that runs, for the shut-down: new ones end
    // cancelled as they start, and no answer drives one after it.
    static void EndAll();
    // An engine drives an operation of a transfer window (a receive or a
    // transmit queue) that has not ended.
    static bool TransferRunning();
    // Some operation has started and not ended: a wait on the instrument is on.
    static bool Waiting();

    struct Step {
        QString status;             // shown while the step runs
        std::function<bool()> send; // false: nothing went out, the step fails
        OperationAwait await;
        QString waitsFor; // what it waits for, for the report ("zone 3")
        QString done;     // what it did, for the report
        QString sent;     // what its message did once it went out, for the report
        QString refusal;  // why the step ends when send gives false
        // Runs when the answer came, before the next step; false ends the
        // operation as failed with the refusal.
        std::function<bool()> took;
    };
    enum class Outcome { Running, Done, TimedOut, Refused, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Running;
        QString report;       // what was done and what did not arrive; empty when done
        QString missing;      // what did not arrive (time-out) or was refused
        bool notSent = false; // a step's message could not go out
        bool ok() const { return outcome == Outcome::Done; }
    };

    explicit InstrumentOperation(std::vector<Step> steps, QObject* parent = nullptr);
    ~InstrumentOperation() override;

    // Sends the first step; the operation may end before start returns.
    void start();
    void cancel();
    // A step taking its answer may add the steps that answer calls for.
    void append(Step step) { m_steps.push_back(std::move(step)); }
    // A piece of an answer arrived through another way (an engine driving a
    // presenter): the silence time-out starts again.
    void heard();
    // The engine driving a presenter has brought the whole answer: the step
    // that awaits it (Presenter) is done.
    void arrived();
    // What the running step waits for now, as the presenter driving it knows
    // it (the part of a transfer still to come), for the report.
    void SetWaitsFor(const QString& what);
    bool finished() const { return m_result.outcome != Outcome::Running; }
    const Result& result() const { return m_result; }
    QString status() const { return m_status; }
    // The words of a result as a message for the user, with an offer to ask again.
    static QString AskAgainText(const Result& result);
    // One driven step awaiting waitsFor, started at once and owned by owner:
    // the engine calls heard for each piece and arrived once the answer is in;
    // timedOut runs when the silence passes.
    static InstrumentOperation* StartDriven(QObject* owner, const QString& waitsFor,
                                            std::function<void()> timedOut);
    // Ends op, if any, without its end reaching follower (everyone when
    // null), and lets it go; op is null afterwards.
    static void Drop(QPointer<InstrumentOperation>& op, const QObject* follower = nullptr);

    // Called by the clock.
    void silenceEnded();

signals:
    void statusChanged(const QString& text);
    void ended(const InstrumentOperation::Result& result);

private:
    void runSteps();
    void stepDone();
    void end(Outcome outcome, const QString& why);
    void arm();
    void disarm();
    bool waiting(OperationAwait::Kind kind) const;
    const OperationAwait& current() const { return m_steps[m_at].await; }
    void setStatus(const QString& text);
    void connectHub();

    std::vector<Step> m_steps;
    size_t m_at = 0;
    std::vector<bool> m_boxSeen;
    int m_boxesSeen = 0;
    QStringList m_done;
    QString m_status;
    Result m_result;
    bool m_started = false;
    bool m_transfer = false; // started for a transfer window (StartDriven)
    QTimer m_timer;
};
