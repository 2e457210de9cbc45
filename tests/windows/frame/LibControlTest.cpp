// The object browser panel: set-up per kind, views and captions of both
// sides, the write button's hint, bank files into the buffer, and writes
// to the fake instrument (user slots only, asking first, working copy saved).
#include "windows/frame/LibControl.h"

#include "app/App.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/SongSelect.h"
#include "midi/M_BAR_PN.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "support/FailedTransferCloser.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace D = Declaration_Module;

// Gives one object a new data block and a name in whichever store is passed: the bank side
// (D::NQ1OBJ) or a pane's buffer (LIBOBJ). An empty name still leaves a data block, which is
// enough for the found view to list the slot, as 4096 shows in ViewButtonsCycleFoundSortedAll.
void put(NQ1Class& store, int type, int id, const char* name, int size = 80) {
    store.Visit(type, id, [&](auto& o) {
        o.DATA = MemoryBlock(size);
        o.ReName(name);
        return true;
    });
}

// Reads the object numbers top to bottom, so comparing the result checks the order of the rows as
// well as which objects are listed.
std::vector<int> rows(const VtxGridControl& g) {
    std::vector<int> ids;
    for (int r = 0; r < g.getRows(); ++r)
        ids.push_back(g.rowValue(r));
    return ids;
}

// sendEvent delivers before it returns, so the hint can be read from Stat() right after the call,
// and the event may live on the stack.
void hover(LibControl& pane) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pane.ButWriteTo(), &enter);
}

// Puts an empty bank store in place before the test body runs, so a pane built in a test lists
// just what that test put there. Members go in reverse order: m_owner is destroyed while the
// test's store is still in place.
class Browser : public ::testing::Test {
protected:
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<int> songFlag{D::SongSelect_Win, 0};
    RecordingPrompt user;
    QObject m_owner;
};

} // namespace

TEST_F(Browser, SetUpPerKindHappensOnceAndOpensOnWhatIsStored) {
    struct Case {
        int type;
        int fileKind;
        const char* caption;
        const char* heading;
    };
    // Caption and heading are built round the kind's name, blanks included: "NQ2 SE " + name + "
    // Bank" and name + " - Found:". "Intonation Table " ends in a blank and " Songs and Riffs"
    // starts with one, hence the double blanks. Kind 158 gives no name and no file kind, so only
    // the fixed parts remain.
    const Case cases[] = {
        {168, 195, "NQ2 SE Arp Presets Bank", "Arp Presets - Found:"},
        {103, 18, "NQ2 SE Intonation Table  Bank", "Intonation Table  - Found:"},
        {112, 21, "NQ2 SE  Songs and Riffs Bank", " Songs and Riffs - Found:"},
        {156, 3, "NQ2 SE FX Chains Bank", "FX Chains - Found:"},
        {158, 0, "NQ2 SE  Bank", " - Found:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new pane per kind, because a pane keeps the kind of its first set-up.
        LibControl pane;
        pane.InitializeLib(c.type);
        EXPECT_EQ(pane.TypeObj, c.type);
        EXPECT_EQ(pane.TypeOfFile, c.fileKind);
        EXPECT_EQ(pane.bLab()->text(), QLatin1String(c.caption));
        EXPECT_EQ(pane.BnGrid()->Heading, QLatin1String(c.heading));
        EXPECT_EQ(pane.ButFB()->Caption, QStringLiteral("Found"));
        EXPECT_EQ(pane.GridMode_BN, 2) << "the next press shows the sorted view";
        EXPECT_EQ(pane.oLab()->text(), QStringLiteral("Buffer Bank"));
        ASSERT_NE(pane.LIBOBJ, nullptr);
        const auto buffer = pane.LIBOBJ;
        // Comparing the buffer pointer as well as the kind shows that a repeated set-up does not
        // swap in a new buffer and lose what was loaded.
        pane.InitializeLib(133);
        EXPECT_EQ(pane.TypeObj, c.type) << "a later set-up changes nothing";
        EXPECT_EQ(pane.LIBOBJ, buffer);
    }
}

TEST_F(Browser, GridsFitThePanelHeightAndTheFileViewButtonIsInside) {
    LibControl pane;
    pane.InitializeLib(133);
    // The expected heights are a multiple of 20 plus 4: 465 gives 18 * 20 + 4 = 364, 600 gives 25
    // * 20 + 4 = 504, 114 gives 20 + 4 = 24. At 93 no whole step fits and only the 4 remain.
    for (auto [height, grids] : {std::pair{465, 364}, {600, 504}, {93, 4}, {114, 24}}) {
        pane.resize(600, height);
        // Qt holds back the resize event of a widget that is not shown, so the layout is asked for
        // directly.
        pane.ResizeMe();
        EXPECT_EQ(pane.ObGrid()->height(), grids) << height;
        EXPECT_EQ(pane.BnGrid()->height(), grids) << height;
    }
    // Measured after the last pass, with the pane 114 high: the rectangle is the first size tried,
    // not the pane's present one.
    EXPECT_TRUE(QRect(0, 0, 600, 465).contains(pane.ButFL()->geometry()));
    EXPECT_EQ(pane.ButFB()->geometry(), QRect(512, 45, 60, 18));
    EXPECT_EQ(pane.ButWriteTo()->geometry(), QRect(263, 80, 66, 18));
}

// Found, sorted and all numbers in turn on each side, from each side's store.
TEST_F(Browser, ViewButtonsCycleFoundSortedAll) {
    // Stored out of number order and with a lower-case "alto", so that number order, name order
    // and letter case each show in the rows expected below.
    put(*D::NQ1OBJ, 133, 2, "Cello");
    put(*D::NQ1OBJ, 133, 9, "alto");
    put(*D::NQ1OBJ, 133, 3, "Bass");
    put(*D::NQ1OBJ, 133, 4096, "");
    LibControl pane;
    pane.InitializeLib(133);
    // Put in after set-up, which provides the buffer. Number 7 must stay out of the bank rows, and
    // the file grid lists it once a press has refilled that grid.
    put(*pane.LIBOBJ, 133, 7, "Buffer One");
    EXPECT_EQ(rows(*pane.BnGrid()), (std::vector<int>{2, 3, 9, 4096}));
    struct Step {
        const char* caption;
        const char* heading;
        std::vector<int> rows;
        int next;
    };
    // Sorting ignores case and puts the blank name first: "" (4096), alto (9), Bass (3), Cello
    // (2). The last field is the view the following press will show, with 1 for found, 2 for
    // sorted and 3 for all, so the steps lead back to the opening view.
    const Step bank[] = {
        {"A...Z", "Key Maps - Sorted A...Z:", {4096, 9, 3, 2}, 3},
        {"All", "Key Maps - All:", {}, 1},
        {"Found", "Key Maps - Found:", {2, 3, 9, 4096}, 2},
    };
    for (const Step& s : bank) {
        SCOPED_TRACE(s.caption);
        // Chosen anew before each press, since the press before has already dropped it.
        pane.Cur_obj_Bn = 9;
        emit pane.ButFB()->Click();
        EXPECT_EQ(pane.ButFB()->Caption, QLatin1String(s.caption));
        EXPECT_EQ(pane.BnGrid()->Heading, QLatin1String(s.heading));
        EXPECT_EQ(pane.GridMode_BN, s.next);
        EXPECT_EQ(pane.Cur_obj_Bn, 0) << "a view change drops the bank choice";
        EXPECT_EQ(pane.BnGrid()->Row, -1);
        // An empty list in the table stands for the view of all numbers, too long to write out: it
        // is checked by its row count and by its first row being number 1, not 0.
        if (s.rows.empty()) {
            EXPECT_EQ(pane.BnGrid()->getRows(), 8191);
            EXPECT_EQ(pane.BnGrid()->rowValue(0), 1);
        } else {
            EXPECT_EQ(rows(*pane.BnGrid()), s.rows);
        }
    }
    pane.Cur_obj_Lb = 7;
    emit pane.ButFL()->Click();
    EXPECT_EQ(pane.ButFL()->Caption, QStringLiteral(" A...Z"));
    EXPECT_EQ(rows(*pane.ObGrid()), (std::vector<int>{7}));
    EXPECT_EQ(pane.Cur_obj_Lb, 7) << "the file side keeps its choice";
    // The third press left the bank side on the found view, so the caption and the next view, 2,
    // must both stay as they were.
    pane.GridShow_Type_BN(0);
    EXPECT_EQ(pane.ButFB()->Caption, QStringLiteral("Found")) << "no such view: nothing changes";
    EXPECT_EQ(pane.GridMode_BN, 2);
}

// The limit holds in both views: the table stored at 133 is left out of the found rows, and the
// view of all numbers ends at 132.
TEST_F(Browser, IntonationTablesStopAt132) {
    put(*D::NQ1OBJ, 103, 40, "Just");
    put(*D::NQ1OBJ, 103, 133, "Beyond");
    LibControl pane;
    pane.InitializeLib(103);
    EXPECT_EQ(rows(*pane.BnGrid()), (std::vector<int>{40}));
    pane.GridShow_Type_BN(3);
    EXPECT_EQ(pane.BnGrid()->getRows(), 132);
    EXPECT_EQ(pane.BnGrid()->Heading, QStringLiteral("Intonation Table  - All:"));
}

TEST_F(Browser, CaptionsComeFromEachSidesStore) {
    put(*D::NQ1OBJ, 164, 42, " Swing ");
    LibControl pane;
    pane.InitializeLib(164);
    // The same number under another name in the buffer, so a caption read from the wrong store
    // would show.
    put(*pane.LIBOBJ, 164, 42, "Buffered");
    EXPECT_EQ(pane.GetCaption_BN(42, 0), QStringLiteral("42"));
    EXPECT_EQ(pane.GetCaption_BN(42, 1), QStringLiteral(" Swing ")) << "names come back with their blanks";
    EXPECT_EQ(pane.GetCaption_BN(42, 2), QString());
    EXPECT_EQ(pane.GetCaption_LB(42, 1), QStringLiteral("Buffered"));
    EXPECT_EQ(pane.GetCaption_LB(43, 1), QString());
    // Column 0 gives the number even for an empty slot, while column 1 gives nothing there.
    EXPECT_EQ(pane.GetCaption_LB(43, 0), QStringLiteral("43"));
    put(*D::NQ1OBJ, 149, 42, "Alg");
    LibControl algorithms;
    algorithms.InitializeLib(149);
    EXPECT_EQ(algorithms.GetCaption_BN(42, 0), QString()) << "a kind without captions has no id text either";
    EXPECT_EQ(algorithms.BnGrid()->getRows(), 0);
}

TEST_F(Browser, HintSaysWhatTheWriteButtonWouldDo) {
    LibControl pane;
    pane.InitializeLib(168);
    // The trailing blank is cut in the hint, which reads "Bass Walk to" with a single blank,
    // whereas GetCaption_BN and GetCaption_LB hand names back as stored.
    put(*pane.LIBOBJ, 168, 12, "Bass Walk ");
    put(*pane.LIBOBJ, 168, 13, "");
    pane.LIBOBJ->Arp_Obj[13]->DATA = MemoryBlock(); // chosen, but holds nothing
    put(*D::NQ1OBJ, 168, 4100, "Init");
    struct Case {
        int64_t source, destination;
        const char* hint;
    };
    // A choice of 0 or below counts as none, and the missing source is named first. An empty
    // destination such as 4101 is still offered, with nothing after its colon.
    const Case cases[] = {
        {0, 4100, "Select source from the Buffer Bank"},
        {12, 0, "Select destination from the NQ2 SE Arp Presets Bank"},
        {12, -1, "Select destination from the NQ2 SE Arp Presets Bank"},
        {12, 4100, "Write 12  : Bass Walk to 4100  : Init"},
        {12, 4101, "Write 12  : Bass Walk to 4101  : "},
        {13, 4100, "Selected source is empty"},
    };
    for (const Case& c : cases) {
        pane.Cur_obj_Lb = c.source;
        pane.Cur_obj_Bn = c.destination;
        hover(pane);
        EXPECT_EQ(pane.Stat()->text(), QLatin1String(c.hint));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pane.ButWriteTo(), &leave);
    EXPECT_EQ(pane.Stat()->text(), QString());
}

// A bank file of the kind adds to the buffer and shows it found; a failed load changes nothing.
TEST_F(Browser, BankFilesLoadIntoTheBuffer) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("arps.nq2"));
    put(*D::NQ1OBJ, 168, 30, "From File");
    put(*D::NQ1OBJ, 168, 4200, "Also Filed");
    // The file is written from the bank store, which is then replaced by an empty one. Objects 30
    // and 4200 can therefore reach the buffer through the file alone, and the bank grid has to
    // stay empty.
    ASSERT_TRUE(NQ1_File_Module::Save_Bank_Obj(195, false, file));
    D::NQ1OBJ = std::make_shared<NQ1Class>();
    LibControl pane;
    pane.InitializeLib(168);
    put(*pane.LIBOBJ, 168, 5, "Kept");
    pane.Cur_obj_Lb = 5;
    ASSERT_TRUE(pane.LoadTo_Library(false, file));
    EXPECT_EQ(rows(*pane.ObGrid()), (std::vector<int>{5, 30, 4200}));
    EXPECT_EQ(pane.ObGrid()->Heading, QStringLiteral("Arp Presets - Found:"));
    EXPECT_EQ(pane.Cur_obj_Lb, 5);
    EXPECT_EQ(pane.BnGrid()->getRows(), 0) << "the bank side is not the file";
    // A load that works switches the file side to the found view. Leaving that view first makes a
    // failed load visible: the heading must still say "All".
    pane.GridShow_Type_LB(3);
    EXPECT_FALSE(pane.LoadTo_Library(false, dir.filePath(QStringLiteral("missing.nq2"))));
    EXPECT_EQ(pane.ObGrid()->Heading, QStringLiteral("Arp Presets - All:"));
}

namespace {

// For writes that reach the fake instrument and the working copies on disk. The folder is emptied
// before and after each test, because a copy left over from another test would make savedCopy
// answer true.
class BrowserWrites : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        // As after the start-up's load: the working copies follow the store.
        App::WorkingCopiesSafeToSave = true;
        App::FollowStoredObjectChanges();
    }
    void TearDown() override {
        NQ1_File_Module::ForgetLoad();
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    }
    // Once the writes beside the window have ended.
    bool savedCopy(int type) const {
        // Both conditions are needed: no write is running before one has started either, so the
        // store must also have no changes left. Tests that expect no copy depend on this wait as
        // much as those that expect one.
        EXPECT_TRUE(TestSupport::WaitFor([] {
            return !NQ1_File_Module::WorkingCopyWriteRunning() && !Declaration_Module::NQ1OBJ->AnyChanged();
        }));
        return QFileInfo::exists(NQ1_File_Module::WorkingCopyFolder() + QLatin1Char('/') +
                                 NQ1_File_Module::get_obj_data_file_name(type));
    }
    InstrumentRig rig; // a fresh store, the instrument answering the object protocol
    RecordingPrompt user;
    // Read the flag against its name: true means the instrument is there.
    // AWriteWithTheInstrumentAwayIsRefusedAtOnce sets it to false to take the instrument away.
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
};

} // namespace

TEST_F(BrowserWrites, WritesOnlyUserSlotsAsksBeforeReplacingAndSavesTheWorkingCopy) {
    for (int type : {168, 156}) {
        SCOPED_TRACE(type);
        LibControl pane;
        pane.InitializeLib(type);
        put(*pane.LIBOBJ, type, 12, "Bass Walk", 120);
        // Slot 4100 is made occupied in the bank store, which is where the replaced object stands
        // when the question comes.
        put(*D::NQ1OBJ, type, 4100, "Init", 60);
        struct Case {
            int64_t source, destination;
            bool yes;
            bool written;
            int questions, messages;
        };
        // The last two numbers are running totals for the kind, so the order of the rows matters.
        // The factory slot adds the one message; the No at 4100 adds the first question and the
        // later Yes at the same slot the second.
        const Case cases[] = {
            {0, 4200, true, false, 0, 0},   // no source: nothing at all
            {12, 0, true, false, 0, 0},     // no destination
            {14, 4200, true, false, 0, 0},  // an empty source sends nothing
            {12, 12, true, false, 0, 1},    // a factory slot: refused, said
            {12, 4100, false, false, 1, 1}, // occupied: No keeps it
            {12, 4200, false, true, 1, 1},  // an empty user slot: no question
            {12, 4100, true, true, 2, 1},   // occupied: Yes replaces it
        };
        // The prompt outlives the pane, so the totals of the first kind would otherwise carry over
        // into the second.
        user.questions.clear();
        user.messages.clear();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.source << " -> " << c.destination);
            user.answer = c.yes;
            pane.Cur_obj_Lb = c.source;
            pane.Cur_obj_Bn = c.destination;
            // Taken before the press, so that a row which writes nothing expects the instrument's
            // slot to be as it was, filled or not.
            const bool before = rig.Objects().Find(type, c.destination) != nullptr;
            emit pane.ButWriteTo()->Click();
            EXPECT_EQ(rig.Objects().Find(type, c.destination) != nullptr, c.written || before);
            if (c.written) {
                // Compares nine characters, the length of "Bass Walk", and leaves open what may
                // follow in the instrument's name field.
                EXPECT_EQ(rig.Objects().Find(type, c.destination)->name.left(9), QByteArray("Bass Walk"));
                EXPECT_EQ(pane.GetCaption_BN(c.destination, 1), QStringLiteral("Bass Walk"))
                    << "the store takes the acknowledged object";
            }
            EXPECT_EQ(user.questions.size(), c.questions);
            EXPECT_EQ(user.messages.size(), c.messages);
        }
        EXPECT_TRUE(savedCopy(type)) << "the kind's working copy follows the write";
        EXPECT_EQ(rig.Objects().Find(type, 12), nullptr) << "factory slots are never written";
    }
}

TEST_F(BrowserWrites, AWriteTheInstrumentRefusesIsSaidAndChangesNothing) {
    LibControl pane;
    pane.InitializeLib(133);
    put(*pane.LIBOBJ, 133, 3, "Strings", 200);
    rig.Objects().Faults.push_back({0x21, -1, FakeObjectProtocol::FaultKind::Refuse, 3, 10});
    // The user closes the transfer window that says what failed.
    FailedTransferCloser closer;
    // Send_Obj is called directly, without the button and its question. The closer has to be in
    // place beforehand, because the transfer window comes up during this call.
    EXPECT_FALSE(pane.Send_Obj(*pane.LIBOBJ, 3, 5000));
    EXPECT_EQ(pane.GetCaption_BN(5000, 1), QString());
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("not stored")));
    // The refused write left the store unchanged, so there is nothing for a working copy to
    // follow.
    EXPECT_FALSE(savedCopy(133));
}

// With the instrument away the write is refused at once, as every write of a
// stored object is: nothing is asked, nothing waits, the slot stays empty.
TEST_F(BrowserWrites, AWriteWithTheInstrumentAwayIsRefusedAtOnce) {
    LibControl pane;
    pane.InitializeLib(168);
    put(*pane.LIBOBJ, 168, 12, "Bass Walk", 120);
    Global_Module::offline = false;
    EXPECT_FALSE(pane.Send_Obj(*pane.LIBOBJ, 12, 4200));
    // Comparing the whole list shows that this is the one message given, and that it names both
    // the object and the slot.
    EXPECT_EQ(user.messages,
              QStringList{"Bass Walk was not written to 4200: the instrument is not connected."});
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(rig.Objects().Find(168, 4200), nullptr);
    EXPECT_EQ(pane.GetCaption_BN(4200, 1), QString());
}

// The chooser's MANAGER button lays the panel over the window and takes it away.
TEST_F(Browser, TheSongChoosersManagerButtonTogglesThePanel) {
    LibControl::StartUp(&m_owner);
    SongSelect& w = SongSelect::instance();
    w.show();
    emit w.ButLib()->Click();
    LibControl* pane = LibControl::Of(&w);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(LibControl::ShownIn(&w));
    EXPECT_EQ(w.width(), 600) << "widened to the panel";
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 600, w.height()));
    EXPECT_EQ(pane->TypeObj, 112);
    EXPECT_EQ(w.ButLib()->Caption, QStringLiteral("Close"));
    // The panel takes the place of the song list, but the button stays visible above it, as it is
    // also what closes the panel.
    EXPECT_FALSE(w.Grid()->isVisible());
    EXPECT_TRUE(w.ButLib()->isVisible());
    emit w.ButLib()->Click();
    EXPECT_FALSE(LibControl::ShownIn(&w));
    EXPECT_EQ(w.ButLib()->Caption, QStringLiteral("MANAGER"));
    EXPECT_TRUE(w.Grid()->isVisible());
    EXPECT_EQ(w.width(), 600) << "closing keeps the width";
    // Deleted inside the test body, while the fixture's store and owner still exist.
    delete &w;
}

// A song of a name alone has nothing the instrument could store: nothing goes out.
TEST_F(BrowserWrites, ASongWithoutDataIsNotSent) {
    LibControl pane;
    pane.InitializeLib(112);
    put(*pane.LIBOBJ, 112, 3, "Sketch", 60);
    // Counting requests shows that nothing at all went out; a false result alone could also come
    // from a write the instrument refused.
    const size_t before = rig.Requests().size();
    EXPECT_FALSE(pane.Send_Obj(*pane.LIBOBJ, 3, 5000));
    EXPECT_EQ(rig.Requests().size(), before);
    EXPECT_EQ(pane.Stat()->text(), QStringLiteral("Selected source is empty"));
    // Checked before the second song is sent, since a write that succeeds would bring a copy of
    // its own.
    EXPECT_FALSE(savedCopy(112));
    // The counterpart: with 400 bytes instead of 60 a song of the same kind goes to the same slot,
    // so the refusal came from the missing data and not from the kind or the destination.
    put(*pane.LIBOBJ, 112, 4, "Groove", 400);
    EXPECT_TRUE(pane.Send_Obj(*pane.LIBOBJ, 4, 5000));
    EXPECT_NE(rig.Objects().Find(112, 5000), nullptr);
}
