// The main window's commands on stored objects and the current program:
// copy, paste and write of a stored program or multi, the program write
// dialog and the program information window.
#include "state/Win_Manage_Module.h"
#include "app/WindowManagement.h"
#include "state/Declaration_Module.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/DumpReq_Module.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "windows/main/BankFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;

// The tests drive the commands directly and judge them by three things: the slots of a fresh
// store, the objects and commands the recorder caught, and the questions and messages the prompt
// kept.
class StoredObjectCommands : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so keepStore has already saved the
    // earlier store when D::NQ1OBJ is replaced here.
    StoredObjectCommands() {
        NQ1_Program_Setup_Module::InitializeNQ1Class();
        D::NQ1OBJ = BankFixture::Store();
    }
    // Looks the store up on each call, so it follows a replaced D::NQ1OBJ, while a reference kept
    // from before the replacement does not. The number is used as the index unchecked: a negative
    // one would turn into a huge size_t.
    ObjProgramClass& program(int n) { return *D::NQ1OBJ->Program[size_t(n)]; }
    ObjMultiClass& multi(int n) { return *D::NQ1OBJ->Multi[size_t(n)]; }

    ScopedValue<std::shared_ptr<NQ1Class>> keepStore{D::NQ1OBJ};
    TestSupport::OutboundRecorder out;
    RecordingPrompt user;
};

// A paste writes at once: the copy goes into user slots only, an occupied one
// after asking; what does not read as a program or multi changes nothing.
TEST_F(StoredObjectCommands, PasteWritesTheCopyIntoAUserSlotOnlyAfterAsking) {
    const MemoryBlock copied = BankFixture::ProgramImage("Copied Lead", 7, 2);
    ObjProgramClass source;
    source.DATA = copied;
    // 77 here and 5 for the multi match no target in the table below, and the id sent is compared
    // with the case's number: the slot must come from the command, not from the record.
    const QByteArray programRecord = source.Format_PRG(77);
    ObjMultiClass multiSource;
    multiSource.DATA = BankFixture::MultiImage("Copied Set");
    const QByteArray multiRecord = multiSource.Format_STP(5);

    // answer is what the prompt replies if asked; asked, told and written are what the paste must
    // then show.
    struct Case {
        const char* what;
        int type;
        int number;
        QByteArray record;
        bool answer;
        bool asked;
        bool told;
        bool written;
    };
    // Where no question is expected, the answer is mostly the one that would mislead: the empty
    // slots say no and are written all the same, the factory slots say yes and still refuse.
    const Case cases[] = {
        {"empty program slot", W::kProgramObject, 5000, programRecord, false, false, false, true},
        {"occupied program slot, kept", W::kProgramObject, 4100, programRecord, false, true, false, false},
        {"occupied program slot, replaced", W::kProgramObject, 4100, programRecord, true, true, false, true},
        {"factory program slot", W::kProgramObject, 300, programRecord, true, false, true, false},
        {"nothing copied", W::kProgramObject, 5000, {}, true, false, false, false},
        {"a copy that does not read", W::kProgramObject, 5000, QByteArray(120, 'x'), true, false, true,
         false},
        {"slot 0", W::kProgramObject, 0, programRecord, true, false, false, false},
        {"empty multi slot", W::kMultiObject, 5000, multiRecord, false, false, false, true},
        {"occupied multi slot, kept", W::kMultiObject, 4097, multiRecord, false, true, false, false},
        {"factory multi slot", W::kMultiObject, 2, multiRecord, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own store: the first row fills program 5000, which later rows use
        // again as an empty slot.
        D::NQ1OBJ = BankFixture::Store();
        const bool isProgram = c.type == W::kProgramObject;
        // A copy, not a reference, since the paste may change the slot in place. Slot 0 is not
        // looked up.
        const MemoryBlock before = c.number < 1 ? MemoryBlock()
                                   : isProgram  ? program(c.number).DATA
                                                : multi(c.number).DATA;
        // A program's record is offered only through this command and a multi's only through the
        // buffer of kind 'M'; a paste that asks the wrong source gets empty bytes and writes
        // nothing.
        ScopedCommand text(Commands::Names::ProgramCopiedText,
                           [&] { return isProgram ? c.record : QByteArray(); });
        ScopedCommand buffer(Commands::Names::CopyBuffer,
                             [&](char kind) { return kind == 'M' && !isProgram ? c.record : QByteArray(); });
        user.answer = c.answer;
        user.questions.clear();
        user.messages.clear();
        out.objects.clear();

        W::Editor_ROM_Functions(c.type, W::kRomPaste, c.number);

        EXPECT_EQ(!user.questions.isEmpty(), c.asked);
        EXPECT_EQ(!user.messages.isEmpty(), c.told) << user.messages.join(" | ").toStdString();
        // Stops the test on a wrong count, because objects[0] is read below.
        ASSERT_EQ(out.objects.size(), c.written ? 1u : 0u);
        if (c.number < 1)
            continue;
        const MemoryBlock& now = isProgram ? program(c.number).DATA : multi(c.number).DATA;
        if (c.written) {
            EXPECT_EQ(out.objects[0].id, c.number);
            EXPECT_EQ(out.objects[0].type, c.type);
            EXPECT_EQ(now, isProgram ? copied : multiSource.DATA);
        } else {
            EXPECT_EQ(now, before);
        }
    }
}

// Copy reads the stored object from the instrument through the transfer
// window, which fills the copy buffer when it ends; write opens the dialogs.
TEST_F(StoredObjectCommands, CopyReadsTheObjectAndWriteOpensTheDialog) {
    std::vector<std::array<int64_t, 5>> reads;
    // Stands in for the transfer window and notes its five arguments, so no transfer starts.
    ScopedValue show{DumpReq_Module::ShowRecR, [&](int kind, int rec, int ch, int layer, int64_t n) {
                         reads.push_back({kind, rec, ch, layer, n});
                     }};
    W::Editor_ROM_Functions(W::kProgramObject, W::kRomCopy, 4100);
    W::Editor_ROM_Functions(W::kMultiObject, W::kRomCopy, 4097);
    // Number 0 and type 151 must start no read: four calls, two reads.
    W::Editor_ROM_Functions(W::kProgramObject, W::kRomCopy, 0);
    W::Editor_ROM_Functions(151, W::kRomCopy, 5);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0], (std::array<int64_t, 5>{2008, -1, 0, 0, 4100}));
    EXPECT_EQ(reads[1], (std::array<int64_t, 5>{2009, -1, 0, 0, 4097}));

    int programDialogs = 0, multiDialogs = 0;
    ScopedCommand programDialog(Commands::Names::ProgramWriteDialog, [&] { ++programDialogs; });
    ScopedCommand multiDialog(Commands::Names::MultiWriteDialog, [&] { ++multiDialogs; });
    ScopedValue mode{W::NQ1_Mode, 1};
    W::Editor_ROM_Functions(W::kMultiObject, W::kRomWrite, 4097);
    EXPECT_EQ(multiDialogs, 1);

    // The program dialog proposes the channel's program; a program 0 becomes 1.
    ScopedValue channel{D::CUR_CHANNEL, 4};
    // Saves the whole of D::CUR_Prg, so the entries assigned directly below are put back at the
    // end.
    ScopedValue current{D::CUR_Prg};
    D::CUR_Prg[4] = 0;
    W::Write_Program();
    EXPECT_EQ(programDialogs, 1);
    EXPECT_EQ(D::CUR_Prg[4], 1);
    W::NQ1_Mode = 2; // song mode opens nothing
    W::Write_Program();
    EXPECT_EQ(programDialogs, 1);
}

// PARAMS: before any program was selected it selects program 1 first; a
// channel without a program opens nothing.
TEST_F(StoredObjectCommands, ProgramInfoOpensTheWindowOfTheCurrentProgram) {
    ScopedValue channel{D::CUR_CHANNEL, 2};
    ScopedValue current{D::CUR_Prg};
    // With 1 already loaded, the first call has no program to select, and the channel's 0 leaves
    // it nothing to open.
    ScopedValue loaded{CommandModule::Loaded_PN, 1};
    D::CUR_Prg[2] = 0;
    W::Program_Info();
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);

    // 0 makes the next call select program 1: it sets Loaded_PN and sends a program change whose b
    // is 1.
    CommandModule::Loaded_PN = 0;
    W::Program_Info();
    EXPECT_EQ(CommandModule::Loaded_PN, 1);
    ASSERT_FALSE(out.commands.empty());
    EXPECT_EQ(out.commands[0].command, ModelOutbound::Command::ProgramChange);
    EXPECT_EQ(out.commands[0].b, 1);
    // Loaded_PN is 1 by now, so the window must show the channel's own program, 300, and not the
    // one selected before.
    D::CUR_Prg[2] = 300; // the recorder does not change programs
    W::Program_Info();
    VinfoP* w = VinfoP::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PNO, 300);
    EXPECT_EQ(w->C_CHAN, 2);
    w->close();
    // No event loop runs here, so a deletion put off by close() is carried out now instead of
    // reaching into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
