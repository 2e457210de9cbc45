/*
 * Drives the send queue through whole runs without an instrument. Start puts out the first message
 * and shows a window, and the fake window runs WhileShown during that time, so the body of a run
 * sits in that callback. Each call of Send there plays the part of an acknowledgement and lets the
 * next message go. Outcome, SendSpoolON and the last SysexSend tell how far the run came and how
 * it ended.
 */
#include "midi/SpoolClass.h"

#include "midi/FIFOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/Write_Module.h"
#include "support/FakeTransferWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SpoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        spool = std::make_shared<SpoolClass>();
        // The spool is also published globally, since replies reach it from code that is given no
        // pointer to it.
        Write_Module::SendSpool = spool;
        Write_Module::SendSpoolON = false;
        window = std::make_unique<FakeTransferWindow>();
        // Both window kinds lead to the same fake. The fixture keeps ownership, and TearDown
        // clears these functions because they capture the fixture.
        SpoolClass::TransmitDialog = [this](bool) { return window.get(); };
        SpoolClass::SmallWindow = [this] { return window.get(); };
        for (int i = 0; i < 3; ++i)
            spool->Add(QByteArray("msg") + char('0' + i), "desc " + QString::number(i), -1);
    }
    void TearDown() override {
        SpoolClass::TransmitDialog = nullptr;
        SpoolClass::SmallWindow = nullptr;
        Write_Module::SendSpool.reset();
        Write_Module::SendSpoolON = false;
    }

    std::shared_ptr<SpoolClass> spool;
    std::unique_ptr<FakeTransferWindow> window;
};

} // namespace

TEST_F(SpoolFixture, OneMessagePerAcknowledgementAndDoneOnlyAfterTheLastIsAcknowledged) {
    window->WhileShown = [&] {
        EXPECT_EQ(MIDI_Module::SysexSend, "msg0");
        EXPECT_EQ(window->Text, "desc 0");
        EXPECT_EQ(window->Maximum, 3);
        EXPECT_TRUE(Write_Module::SendSpoolON);

        spool->Send(); // acknowledgement of message 0
        EXPECT_EQ(MIDI_Module::SysexSend, "msg1");
        EXPECT_EQ(window->Text, "desc 1");
        EXPECT_EQ(window->Value, 1);

        spool->Send();
        EXPECT_EQ(MIDI_Module::SysexSend, "msg2");
        EXPECT_FALSE(window->Closed) << "success before the instrument took the last message";
        EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Running);

        // Three messages take Start and three calls of Send: two bring out msg1 and msg2, and the
        // third finds nothing left and closes the window.
        spool->Send(); // acknowledgement of the last message
        EXPECT_TRUE(window->Closed);
    };
    spool->Start(0);
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Done);
    EXPECT_FALSE(Write_Module::SendSpoolON);
    EXPECT_EQ(spool->Count, 0);
}

TEST_F(SpoolFixture, SmallModeShowsTheNextMessageFirst) {
    // The full window showed "desc 0" at this point.
    window->WhileShown = [&] { EXPECT_EQ(window->Text, "desc 1"); };
    spool->Start(1);
}

TEST_F(SpoolFixture, NothingStartsForAnEmptyQueueOrAnUnknownMode) {
    auto empty = std::make_shared<SpoolClass>();
    bool shown = false;
    window->WhileShown = [&] { shown = true; };
    empty->Start(0);
    // The queue has three entries here, so it is the mode alone that stops the start.
    spool->Start(3);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Write_Module::SendSpoolON);
}

TEST_F(SpoolFixture, PauseHoldsTheNextMessageUntilContinued) {
    window->WhileShown = [&] {
        spool->Send(); // message 1 goes
        spool->Pause = true;
        // Emptied so that a message sent despite the pause would show up.
        MIDI_Module::SysexSend.clear();
        spool->Send(); // acknowledgement of 1: paused, nothing sent
        EXPECT_TRUE(MIDI_Module::SysexSend.isEmpty());
        // Pointer is the index of the next message to go: 1 after Start, 2 after msg1, and the
        // paused call leaves it there for Contin.
        EXPECT_EQ(spool->Pointer, 2);
        spool->Contin();
        EXPECT_EQ(MIDI_Module::SysexSend, "msg2");
        window->CloseNow(); // the user closes
    };
    spool->Start(0);
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Cancelled);
    EXPECT_FALSE(Write_Module::SendSpoolON);
}

TEST_F(SpoolFixture, ErrorReplyIsShownAndTheRunWaits) {
    window->WhileShown = [&] {
        // bank 2, program 44, area 2, slot 32, part 0, index 0, status 5
        QByteArray text = QByteArray(4, '\0') + QByteArray::fromHex("02022C2000000500F7");
        FIFOClass fifo;
        fifo.NQ1ERRORMESS(text);
        // The number 300 is put together from two seven-bit bytes: 2 * 128 + 44. The hex 20
        // appears as 32.
        EXPECT_EQ(window->Text, "Error  ID#300 D: 2 M: 32 S: 0 I: 0 F: 5");
        // An error reply does not count as an acknowledgement, so msg1 is still the next to go.
        EXPECT_EQ(spool->Pointer, 1);
        window->CloseNow();
    };
    spool->Start(0);
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Cancelled);
}

TEST_F(SpoolFixture, RefusalEndsTheRunAsFailedAndSaysWhy) {
    window->WhileShown = [&] {
        spool->Send();
        spool->Refused(8, "no memory to process");
        EXPECT_FALSE(Write_Module::SendSpoolON);
        EXPECT_FALSE(window->Closed); // stays up so the user sees it
        ASSERT_EQ(window->Failures.size(), 1);
        EXPECT_TRUE(window->Failures[0].contains("no memory to process"));
        // The failure names the message still waiting for its answer, msg1, not the one that would
        // follow.
        EXPECT_TRUE(window->Failures[0].contains("desc 1"));
        window->CloseNow();
    };
    spool->Start(0);
    // Closing the window after a refusal does not turn the result into Cancelled.
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Failed);
}

TEST(SpoolClass, ClearThenAddLeavesExactlyTheNewEntries) {
    SpoolClass spool;
    for (int i = 0; i < 5; ++i)
        spool.Add("m", "d", 1);
    spool.Clear();
    spool.Add("a", "x", 2);
    spool.Add("b", "y", 3);
    // Count and the three lists describe the same entries by position and must stay in step; a
    // leftover in one of them would pair a message with the wrong description or type.
    EXPECT_EQ(spool.Count, 2);
    EXPECT_EQ(spool.Item.size(), 2);
    EXPECT_EQ(spool.ItemDesc, QStringList({"x", "y"}));
    EXPECT_EQ(spool.itemType, QList<int>({2, 3}));
}

TEST(SpoolClass, SendWithoutWindowDropsTheQueue) {
    SpoolClass spool;
    spool.Add("a", "", -1);
    spool.Add("b", "", -1);
    Write_Module::SendSpoolON = true;
    MIDI_Module::SysexSend.clear();
    // Without Start there is no window, so the run is given up: flag off, queue emptied, nothing
    // sent.
    spool.Send();
    EXPECT_FALSE(Write_Module::SendSpoolON);
    EXPECT_EQ(spool.Count, 0);
    EXPECT_TRUE(MIDI_Module::SysexSend.isEmpty());
}

TEST_F(SpoolFixture, AcknowledgementActionsRunOnceAndNeverForWhatWasNotAcknowledged) {
    // Removes the fixture's entries so that index and message number agree.
    spool->Clear();
    QStringList done;
    for (int i = 0; i < 3; ++i) {
        spool->Add(QByteArray("msg") + char('0' + i), "desc", -1);
        // The action belongs to the entry added just before it, so it has to follow its Add
        // directly. Message 0 gets none.
        if (i > 0)
            spool->OnAcknowledged([&done, i] { done << "saved " + QString::number(i); });
    }
    window->WhileShown = [&] {
        spool->Send(); // acknowledgement of 0
        EXPECT_TRUE(done.isEmpty());
        spool->Pause = true;
        spool->Send();   // acknowledgement of 1, then the pause holds message 2
        spool->Contin(); // message 2 goes; 1 is not acknowledged again
        EXPECT_EQ(done, QStringList{"saved 1"});
        window->CloseNow(); // the user cancels before 2 is acknowledged
    };
    spool->Start(0);
    EXPECT_EQ(done, QStringList{"saved 1"});
    EXPECT_EQ(spool->Outcome(), SpoolClass::Result::Cancelled);
}
