/*
 * Checks how a running operation walks through its steps: a step sends its message, waits for the
 * answer its await describes, then hands over to the next one. The tests play the instrument by
 * emitting signals on two singletons, ModelNotifications for changed model parts and
 * InstrumentReplies for replies, and they play time through TestClock. An operation ends as done,
 * timed out, refused or cancelled, and its result then carries the outcome, the report text and
 * what was missing. Because the singletons are shared, a listening operation has to pick its own
 * answer out of whatever is emitted.
 */
#include "model/InstrumentOperation.h"

#include "model/InstrumentReplies.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Op = InstrumentOperation;
using Hub = ModelNotifications;

Hub& hub() {
    return Hub::instance();
}

// Two steps on channel 2: ask for the common part, then for layer 1; the
// sends are recorded, nothing goes out.
struct TwoSteps {
    // The step callbacks capture this and write here, so the struct has to outlive the operation
    // built from steps() and must stay where it is. The tests declare it before the Op, which is
    // therefore destroyed first.
    QStringList sent;
    QStringList took;
    std::vector<Op::Step> steps() {
        Op::Step common;
        common.status = "Asking";
        common.send = [this] {
            sent << "common";
            return true;
        };
        // Indexes count from 0 and the texts from 1: channel 2 here is channel 3 in waitsFor, and
        // layer {2, 1} further down is layer 2.
        common.await = OperationAwait::Part(2, Hub::ProgramPart::Common);
        common.waitsFor = "the program of channel 3";
        common.done = "the program was read";
        common.took = [this] {
            took << "common";
            return true;
        };
        Op::Step layer;
        layer.send = [this] {
            sent << "layer";
            return true;
        };
        layer.await = OperationAwait::OfLayer({2, 1});
        layer.waitsFor = "layer 2";
        layer.took = [this] {
            took << "layer";
            return true;
        };
        return {common, layer};
    }
};

} // namespace

TEST(InstrumentOperation, StepsSendInOrderAndOnlyTheirOwnAnswerGoesOn) {
    TestSupport::TestClock clock;
    TwoSteps s;
    Op op(s.steps());
    int ended = 0;
    QObject::connect(&op, &Op::ended, [&] { ++ended; });
    op.start();
    EXPECT_EQ(s.sent, QStringList({"common"}));
    EXPECT_EQ(op.status(), "Asking");
    // Another channel's part, another part of the channel: not the answer.
    emit hub().programPartChanged(3, Hub::ProgramPart::Common);
    emit hub().programPartChanged(2, Hub::ProgramPart::Organ);
    // This is the second step's answer, arriving while the first step still waits. It is not
    // remembered: once the first step is answered, the operation still has to hear about layer 1
    // again.
    emit hub().layerChanged(2, 1);
    EXPECT_EQ(s.sent, QStringList({"common"}));
    emit hub().programPartChanged(2, Hub::ProgramPart::Common);
    EXPECT_EQ(s.sent, QStringList({"common", "layer"}));
    emit hub().layerChanged(2, 0);
    EXPECT_FALSE(op.finished());
    emit hub().layerChanged(2, 1);
    EXPECT_TRUE(op.result().ok());
    EXPECT_EQ(s.took, QStringList({"common", "layer"}));
    EXPECT_EQ(ended, 1);
    // The end has to disarm the silence timer, or it would fire later on an operation that is
    // already over.
    EXPECT_FALSE(clock.Armed());
}

TEST(InstrumentOperation, EndsNameWhatDidNotArriveAndLateAnswersDriveNothing) {
    struct Case {
        const char* name;
        std::function<void(Op&, TestSupport::TestClock&)> end;
        Op::Outcome outcome;
        const char* report;
    };
    // Both ends strike while the second step waits, so the report names that step's waitsFor with
    // a capital first letter and lists only the first step's done text.
    const Case cases[] = {
        {"silence", [](Op&, TestSupport::TestClock& c) { c.PassSilence(); }, Op::Outcome::TimedOut,
         "Layer 2 did not arrive from the instrument. Done: the program was read."},
        {"cancel", [](Op& op, TestSupport::TestClock&) { op.cancel(); }, Op::Outcome::Cancelled,
         "Cancelled while waiting for layer 2. Done: the program was read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestClock clock;
        TwoSteps s;
        Op op(s.steps());
        QStringList reports;
        QObject::connect(&op, &Op::ended, [&](const Op::Result& r) { reports << r.report; });
        op.start();
        emit hub().programPartChanged(2, Hub::ProgramPart::Common);
        c.end(op, clock);
        EXPECT_EQ(op.result().outcome, c.outcome);
        EXPECT_EQ(reports, QStringList({c.report}));
        // missing keeps waitsFor as it was written; only the report capitalises it.
        EXPECT_EQ(op.result().missing, "layer 2");
        // The answer after the end: no step runs, nothing ends again.
        emit hub().layerChanged(2, 1);
        // Neither a cancel nor a passed silence may act on an ended operation: ended is not
        // emitted again, so the report count stays at 1.
        op.cancel();
        clock.PassSilence();
        EXPECT_EQ(s.took, QStringList({"common"}));
        EXPECT_EQ(reports.size(), 1);
    }
}

TEST(InstrumentOperation, EveryArrivingPieceStartsTheSilenceAgain) {
    TestSupport::TestClock clock;
    // A step without send only listens; its wait begins with start().
    Op::Step zone;
    zone.await = OperationAwait::OfZone({5});
    zone.waitsFor = "zone 6";
    Op op({zone});
    op.start();
    // Pieces of the multi keep coming: a long answer never times out while it flows.
    for (int i = 0; i < 5; ++i) {
        // Each round stays 1 below the limit, but the five together far exceed it. The operation
        // survives because zones 0 to 4 restart the timer although the step waits for zone 5.
        clock.Advance(InstrumentOperation::SilenceMs - 1);
        emit hub().multiZoneChanged(i);
    }
    EXPECT_FALSE(op.finished());
    clock.Advance(InstrumentOperation::SilenceMs - 1);
    op.heard(); // an engine drove the presenter
    clock.Advance(InstrumentOperation::SilenceMs - 1);
    EXPECT_FALSE(op.finished());
    // SilenceMs - 1 has passed since heard(), so this makes it exactly SilenceMs: reaching the
    // limit is enough to time out.
    clock.Advance(1);
    EXPECT_EQ(op.result().outcome, Op::Outcome::TimedOut);
    EXPECT_EQ(op.result().report, "Zone 6 did not arrive from the instrument. Nothing was done yet.");
}

// A transfer window's engine: only its pieces keep the wait alive, and only
// the presenter's word that the answer is in ends the step; hub answers do not.
TEST(InstrumentOperation, AnEngineDrivenStepEndsWhenThePresenterSaysSo) {
    TestSupport::TestClock clock;
    Op::Step receive;
    receive.await = OperationAwait::Driven();
    receive.waitsFor = "the program of channel 4";
    receive.done = "the program was received";
    // With neither send nor await this step has nothing to wait for, so arrived() on the first
    // step carries the operation straight through to its end.
    Op::Step after;
    after.done = "it was added";
    Op op({receive, after});
    op.start();
    // Both signals concern the very channel the step waits for, index 3 for channel 4, and still
    // must not end it.
    emit hub().programPartChanged(3, Hub::ProgramPart::Common);
    emit hub().layerChanged(3, 0);
    clock.Advance(InstrumentOperation::SilenceMs - 1);
    EXPECT_FALSE(op.finished());
    op.heard();
    clock.Advance(InstrumentOperation::SilenceMs - 1);
    op.arrived();
    EXPECT_TRUE(op.result().ok());
    EXPECT_FALSE(clock.Armed());

    Op silent({receive});
    silent.start();
    clock.PassSilence();
    EXPECT_EQ(silent.result().outcome, Op::Outcome::TimedOut);
    EXPECT_EQ(silent.result().missing, "the program of channel 4");
    silent.arrived(); // late: drives nothing
    EXPECT_EQ(silent.result().outcome, Op::Outcome::TimedOut);
}

TEST(InstrumentOperation, RefusalsEndTheOperationWithTheirReason) {
    using R = InstrumentReplies::StatusReply;
    struct Case {
        const char* name;
        bool sends;
        std::vector<R> replies;
        Op::Outcome outcome;
        const char* report;
    };
    // A reply lists command, number, slot, two further values and the status, while Reply(7, -1,
    // 3, 4) names the command, the slot and those two values. In the first case the first reply
    // misses with 9 against 3 and the second with 5 against 4; the third matches with status 0 and
    // ends the step as done. A matching reply with status 2 refuses it.
    const Case cases[] = {
        {"acknowledged",
         true,
         {{7, 0, 0, 9, 4, 0}, {7, 0, 0, 3, 5, 0}, {7, 0, 0, 3, 4, 0}},
         Op::Outcome::Done,
         ""},
        {"refused",
         true,
         {{7, 0, 0, 3, 4, 2}},
         Op::Outcome::Refused,
         "The acknowledgement: the instrument refused it (status 2). Nothing was done yet."},
        {"other area", true, {{8, 0, 0, 3, 4, 2}}, Op::Outcome::Running, ""},
        {"not sent", false, {}, Op::Outcome::Refused, "The zone could not be sent. Nothing was done yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestClock clock;
        Op::Step paste;
        paste.status = "Pasting";
        // A send that returns false ends the operation at once with the refusal text, without
        // waiting for a reply.
        paste.send = [&c] { return c.sends; };
        paste.refusal = "the zone could not be sent";
        paste.await = OperationAwait::Reply(7, -1, 3, 4);
        paste.waitsFor = "the acknowledgement";
        Op op({paste});
        op.start();
        for (const R& r : c.replies)
            emit InstrumentReplies::instance().statusReplied(r);
        // In the "other area" case nothing has ended yet: result() can be read early and then
        // gives Running with an empty report.
        EXPECT_EQ(op.result().outcome, c.outcome);
        EXPECT_EQ(op.result().report, c.report);
    }
}

TEST(InstrumentOperation, AStepAnsweredWhileItsMessageGoesOutGoesOn) {
    TestSupport::TestClock clock;
    Op::Step ask;
    ask.send = [] {
        // The answer comes from inside send, before it has returned. The operation must already be
        // listening at that moment, or the signal would be lost and the step would wait on.
        emit hub().masterBlockChanged(Hub::MasterBlock::Midi);
        return true;
    };
    ask.await = OperationAwait::OfMaster(Hub::MasterBlock::Midi);
    Op::Step nothing;
    nothing.done = "told";
    Op op({ask, nothing});
    op.start();
    EXPECT_TRUE(op.result().ok());
    EXPECT_FALSE(clock.Armed());
}

// An effect catalogue step takes the reply of its part and number, and of
// its parameter when it names one.
TEST(InstrumentOperation, ACatalogueStepTakesOnlyTheReplyToItsRequest) {
    TestSupport::TestClock clock;
    using R = InstrumentReplies::CatalogueReply;
    // CatalogueEntry takes part, number and parameter, but the reply puts the number first:
    // CatalogueEntry(1, 7, 3) is answered by {7, 1, 3}. Each reply in others is wrong in a single
    // field.
    const struct {
        const char* what;
        OperationAwait await;
        std::vector<R> others;
        R answer;
    } cases[] = {
        {"a parameter", OperationAwait::CatalogueEntry(1, 7, 3),
         {{7, 1, 2, {}}, {8, 1, 3, {}}, {7, 0, 3, {}}}, {7, 1, 3, {}}},
        {"any parameter of the information", OperationAwait::CatalogueEntry(0, 7, -1),
         {{6, 0, 0, {}}, {7, 2, 0, {}}}, {7, 0, 5, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Op::Step step;
        step.await = c.await;
        Op op({step});
        op.start();
        for (const R& r : c.others)
            emit InstrumentReplies::instance().catalogueReplied(r);
        EXPECT_FALSE(op.finished());
        emit InstrumentReplies::instance().catalogueReplied(c.answer);
        EXPECT_TRUE(op.result().ok());
    }
}

// A status step names the fields its answer repeats; a field given as -1
// matches any (a box command's reply carries its command, its channel and
// chain as the number and its box as the slot, and nothing else).
TEST(InstrumentOperation, AStatusStepTakesTheReplyWithTheFieldsItNames) {
    TestSupport::TestClock clock;
    using R = InstrumentReplies::StatusReply;
    OperationAwait box = OperationAwait::Reply(0x24, 1, -1, -1);
    // Reply() has no argument for the number, so it is set afterwards. 2 * 128 + 35 is 291; the
    // near miss with 34 is 290 and has to be passed over.
    box.number = 2 * 128 + 35;
    // Each reply in others differs from the wanted one in one named field. The unnamed fields are
    // free in the answers: 7 and 9 for the box command, number 5 for the chain part.
    const struct {
        const char* what;
        OperationAwait await;
        std::vector<R> others;
        R answer;
    } cases[] = {
        {"a box command",
         box,
         {{0x23, 2 * 128 + 35, 1, 0, 0, 0},
          {0x24, 2 * 128 + 34, 1, 0, 0, 0},
          {0x24, 2 * 128 + 35, 2, 0, 0, 0}},
         {0x24, 2 * 128 + 35, 1, 7, 9, 0}},
        {"a page of any chain",
         OperationAwait::Reply(13, -1, 4, -1),
         {{13, 0, 0, 0, 35, 0}, {12, 0, 0, 4, 35, 0}},
         {13, 0, 3, 4, 33, 0}},
        {"a chain part",
         OperationAwait::Reply(13, 0, 16, 35),
         {{13, 0, 0, 16, 34, 0}, {13, 0, 1, 16, 35, 0}, {13, 0, 0, 17, 35, 0}},
         {13, 5, 0, 16, 35, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Op::Step step;
        step.await = c.await;
        Op op({step});
        op.start();
        for (const R& r : c.others)
            emit InstrumentReplies::instance().statusReplied(r);
        EXPECT_FALSE(op.finished());
        emit InstrumentReplies::instance().statusReplied(c.answer);
        EXPECT_TRUE(op.result().ok());
    }
}
