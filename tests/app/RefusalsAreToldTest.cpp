// What the running program refuses it says, after the real start-up: factory
// objects are neither deleted nor written over, a multi edit with no zone to
// edit changes nothing, and the main window's Edit menu offers Write and
// Rename where they act.
#include "app/App.h"
#include "app/MenuBarAppNQE.h"
#include "editors/algorithm/AlgWin.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/program/CMN_ComCon.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1Class.h"
#include "librarian/Menu_Module.h"
#include "librarian/WriteSlotDialog.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/WriteStore.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/NestedLoop.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ArrivedObjects.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/SettledLog.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/RenWin.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace D = Declaration_Module;
namespace N = Commands::Names;
namespace W = Win_Manage_Module;

class RefusalsAreTold : public StartedProgram::Fixture {
protected:
    static bool held(int type, int64_t id) {
        const MemoryBlock* image = D::NQ1OBJ->ImageOf(type, id);
        return image && image->size() > 0;
    }
    static void put(int type, int64_t id) {
        ASSERT_TRUE(D::NQ1OBJ->Visit(type, id, [](auto& slot) {
            slot.PUT(MemoryBlock::fromByteArray(QByteArray(64, 7)), MemoryBlock::fromByteArray(QByteArray("Kept").leftJustified(20, '\0')));
        }));
    }
    static bool enabled(const char* item) { return MenuBarAppNQE::instance().Item(item).Enabled(); }

    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> front{W::FRMcur};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<int> currentMulti{D::CUR_SetNo};
    ScopedValue<bool> changed{W::SetupHasChanged, false};
};

TEST_F(RefusalsAreTold, FactoryObjectsAreRefusedWithAWordAndUserIntonationTablesAreDeletedAfterAsking) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    const struct {
        int type;
        int64_t id;
        bool deleted;
        const char* told; // the start of the message; nullptr: asked, not told
    } cases[] = {
        {138, 12, false, "Program: 0012   Kept is a factory object: only user objects (4096 and up)"},
        {155, 7, false, "Multi 0007   Kept is a factory object: only user objects (4096 and up)"},
        {103, 5, false, "Intonation Table: 0005   Kept is a factory object: only user objects (32 and up)"},
        {103, 40, true, nullptr},
        {138, 4200, true, nullptr},
    };
    user.answer = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        put(c.type, c.id);
        user.messages.clear();
        user.questions.clear();
        Commands::Run(N::DeleteStoredObject, nullptr, c.type, c.id);
        EXPECT_EQ(held(c.type, c.id), !c.deleted);
        if (c.told) {
            ASSERT_EQ(user.messages.size(), 1);
            EXPECT_TRUE(user.messages[0].startsWith(QString::fromLatin1(c.told))) << user.messages[0].toStdString();
            EXPECT_TRUE(user.questions.isEmpty());
        } else {
            EXPECT_EQ(user.questions.size(), 1);
            EXPECT_TRUE(user.messages.isEmpty());
        }
    }
}

TEST_F(RefusalsAreTold, BankMenuItemsOnAFactorySlotSayWhy) {
    const struct {
        std::function<void()> choose;
        const char* told;
    } cases[] = {
        {[] { Menu_Module::HandlerPopUpInBank(4, 12); }, "1 to 4095 are factory slots"},
        {[] { Menu_Module::HandlerPopUpSetupInBank(4, 12); },
         "Multi 12 is a factory multi: an arrangement is loaded and written into a user multi (4096 and up). "
         "Choose a user multi first."},
    };
    for (const auto& c : cases) {
        user.messages.clear();
        c.choose();
        EXPECT_EQ(user.messages, QStringList{QString::fromLatin1(c.told)});
    }
}

// No instrument connected (it answers nothing): Write in the program's and
// the multi's write dialog is refused over the dialog, which stays open with
// its destination, and nothing is chosen to be stored.
TEST_F(RefusalsAreTold, WriteWithNoInstrumentIsRefusedOverTheDialogWhichStaysOpen) {
    ASSERT_FALSE(ModelOutbound::current().instrumentConnected());
    const struct {
        std::function<void()> open;
        const char* told;
    } cases[] = {
        {[] { Commands::Run(N::ProgramWriteDialog); },
         "Program 4096 was not stored: the instrument is not connected, and the edit program of channel 1 holds "
         "nothing to write."},
        {[] { Commands::Run(N::MultiWriteDialog); }, "Multi 4096 was not stored: the instrument is not connected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        user.messages.clear();
        user.owners.clear();
        bool openAfterWrite = false;
        QObject* dialog = nullptr;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* d = qobject_cast<WriteSlotDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            press.stop();
            dialog = d;
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            openAfterWrite = d->isVisible() && QApplication::activeModalWidget() == d && d->Destination() == 4096;
            d->reject();
        });
        press.start(10);
        c.open();
        EXPECT_TRUE(openAfterWrite);
        EXPECT_EQ(user.messages, QStringList{QString::fromLatin1(c.told)});
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(user.owners, QList<QObject*>{dialog}) << "told over the dialog";
    }
}

TEST_F(RefusalsAreTold, AnArpeggiatorPresetIsNotStoredToTheRomArea) {
    EXPECT_EQ(WriteStore::StoreEditPreset(WriteStore::kArpPreset, 100, "Rom"), WriteStore::Outcome::NotSent);
    EXPECT_EQ(user.messages, QStringList{"Cannot save object to the ROM area."});
}

// Offline, nothing arrived: the line says the multi has not arrived; a
// multi that came without zones says, once, that it has no zone to edit.
TEST_F(RefusalsAreTold, AZoneEditOfAMultiWithoutZonesIsRefusedToldOnceAndMarksNothing) {
    ASSERT_NE(Program_Banks_Module::NQ1SET, nullptr);
    ASSERT_EQ(Program_Banks_Module::NQ1SET->WalkedZones(), 0) << "offline, nothing arrived";
    QStringList notes;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &context,
                     [&](const QString& text) { notes << text; });
    const auto drag = [] {
        for (int64_t value : {3, 4, 5}) { // a drag: one message, not three
            const EditPath::Result r = EditPath::Apply(
                {.kind = EditPath::Kind::Multi, .index = 0, .number = 10, .value = value, .group = 7});
            EXPECT_FALSE(r.accepted);
        }
    };
    drag();
    EXPECT_FALSE(W::SetupHasChanged);
    EXPECT_TRUE(user.messages.isEmpty()) << "said on the line, no box at each step";
    notes.removeDuplicates();
    EXPECT_EQ(notes,
              QStringList{"The multi has not arrived from the instrument yet: edits wait until it has."});

    TestSupport::MultiArrived(*Program_Banks_Module::NQ1SET);
    drag();
    EXPECT_FALSE(W::SetupHasChanged);
    EXPECT_EQ(user.messages,
              QStringList{"The edit multi has no zone 1 to edit: receive the multi from the instrument first."});
}

// Offline, nothing received: an edit of the program common has no program
// to go into; said once, not at each gesture, and not only on the error
// output.
TEST_F(RefusalsAreTold, ACommonEditWithNoProgramToEditIsToldOnce) {
    const auto edit = [] {
        // A parameter without an edit message of its own: it goes out in the common block.
        for (int64_t value : {1, 2, 3}) // a drag
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 3, value});
        EditPath::FlushBlockSends();
    };
    edit();
    edit();
    EXPECT_EQ(user.messages, QStringList{"Channel 1 has no program to edit: nothing was sent. Receive the program "
                                         "from the instrument first."});
}

// The user wheels a knob of Program Common while the main window is the
// active one (a wheel goes to the window under the pointer); a word of code
// without a window that comes then (the common block's, from its timer) is
// told over Program Common, where the user acted. Once Program Common has
// closed and no window of the program is active, it shows over the main
// window, not as a box of no window (which the window manager puts in a
// corner).
TEST_F(RefusalsAreTold, ABoxOfCodeWithoutAWindowShowsOverTheWindowTheUserWheeled) {
    App::OpenMainWindow();
    Commands::Run(N::ProgramEdit, 0, true);
    QPointer<PrgCOMM> common = PrgCOMM::ifOpen();
    ASSERT_TRUE(common);
    common->ArrangeComm(1);
    QApplication::setActiveWindow(&VMAIN::instance());
    ASSERT_TRUE(TestSupport::WaitFor([] { return QApplication::activeWindow() == &VMAIN::instance(); }));
    CMN_ComCon& page = *common->CMN_Com();
    CanvasEvents::render(page);
    const VtXVirPRGCont& knob = *New_ProgramModule::VTXCOM[55]; // "Out Gain"
    const QPoint at(int(knob.Left + knob.width / 2), int(knob.Top + knob.Height / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), page.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&page, &move);
    const auto blockEdit = [] {
        // A parameter without an edit message of its own: it goes out in the common block.
        EditPath::Apply({EditPath::Kind::Common, 0, 0, 3, 1});
        EditPath::FlushBlockSends();
    };
    const QString noProgram =
        "Channel 1 has no program to edit: nothing was sent. Receive the program from the instrument first.";
    EXPECT_TRUE(CanvasEvents::wheel(page, true));
    user.overs.clear();
    blockEdit();
    ASSERT_EQ(user.messages, QStringList{noProgram});
    EXPECT_EQ(user.overs, QList<QWidget*>{common.data()}) << "not over the active main window";

    common->close();
    QApplication::setActiveWindow(nullptr); // the user went to another program
    EditPath::CancelBlockSends();           // told again
    user.messages.clear();
    user.overs.clear();
    blockEdit();
    ASSERT_EQ(user.messages, QStringList{noProgram});
    EXPECT_EQ(user.overs, QList<QWidget*>{&VMAIN::instance()});
}

TEST_F(RefusalsAreTold, EditWriteAndRenameOfTheMainWindowFollowTheShownObject) {
    D::NQ1OBJ->Program[4200]->DATA = BankFixture::ProgramImage("Mine", 1);
    D::NQ1OBJ->Program[12]->DATA = BankFixture::ProgramImage("Factory", 1);
    D::NQ1OBJ->Multi[4097]->DATA = BankFixture::MultiImage("Live Set");
    App::OpenMainWindow();
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    W::NQ1_Mode = 0;
    D::CUR_CHANNEL = 0;
    App::FRM_FunctionSet(1);
    const struct {
        int mode;
        int number;
        bool rename;
    } cases[] = {{0, 4200, true}, {0, 12, false}, {0, 4300, false}, {1, 4097, true}, {1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        W::NQ1_Mode = c.mode;
        App::FRM_FunctionSet(1);
        // Shown as a pick in the list shows it.
        if (c.mode == 0) {
            D::CUR_Prg[0] = c.number;
            bank->ShowCurrentProgram();
        } else {
            D::CUR_SetNo = c.number;
            bank->ShowCurrentMulti();
        }
        EXPECT_TRUE(enabled("EditWrite"));
        EXPECT_EQ(enabled("EditRename"), c.rename);
    }
}

// Rename (Ctrl+N, disabled on a factory program) pressed in the main window's
// program list says why nothing happens, over the main window, as the Write
// dialog does. Delete there does what the list's own Delete does with the
// program or multi shown: the same refusal or question over the same window,
// and the object deleted once the user says so; with nothing stored there,
// the status line says so.
TEST_F(RefusalsAreTold, RenameAndDeleteKeysInTheMainWindowsListActAsTheListDoes) {
    D::NQ1OBJ->Program[4200]->DATA = BankFixture::ProgramImage("Mine", 1);
    D::NQ1OBJ->Program[12]->DATA = BankFixture::ProgramImage("Factory", 1);
    put(ObjMultiClass::kObjectType, 4201);
    App::OpenMainWindow();
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    D::CUR_CHANNEL = 0;
    QApplication::setActiveWindow(&VMAIN::instance());
    const auto show = [&](int mode, int number) {
        W::NQ1_Mode = mode;
        if (mode == 0) {
            D::CUR_Prg[0] = number;
            bank->ShowCurrentProgram();
        } else {
            D::CUR_SetNo = number;
            bank->ShowCurrentMulti();
        }
        App::FRM_FunctionSet(1);
        user.messages.clear();
        user.questions.clear();
        user.owners.clear();
    };
    const auto press = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
        QWidget* list = W::NQ1_Mode == 0 ? static_cast<QWidget*>(bank->PRGGrid) : bank->SpGrid;
        QTest::sendKeyEvent(QTest::Click, list, key, text, modifiers);
    };
    const QString del(QChar(127));

    show(0, 12);
    press(Qt::Key_N, QString(QChar(14)), Qt::ControlModifier);
    EXPECT_EQ(user.messages, QStringList{"1 to 4095 are factory slots"});
    EXPECT_EQ(user.owners, QList<QObject*>{&VMAIN::instance()});

    user.answer = false; // No: nothing is deleted
    const struct {
        int mode;
        int number;
        int type;
        bool asks; // else refused with a word
    } cases[] = {
        {0, 12, ObjProgramClass::kObjectType, false},
        {0, 4200, ObjProgramClass::kObjectType, true},
        {1, 4201, ObjMultiClass::kObjectType, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.number);
        show(c.mode, c.number);
        if (c.mode == 0)
            Menu_Module::HandlerPopUpInBank(5, c.number, &VMAIN::instance());
        else
            Menu_Module::HandlerPopUpSetupInBank(5, c.number, &VMAIN::instance());
        const QStringList listSaid = user.messages + user.questions;
        ASSERT_EQ(listSaid.size(), 1) << "the list's Delete says one thing";
        ASSERT_EQ(user.questions.size(), c.asks ? 1 : 0) << listSaid.join("; ").toStdString();
        show(c.mode, c.number);
        press(Qt::Key_Delete, del, Qt::NoModifier);
        EXPECT_EQ(user.messages + user.questions, listSaid);
        EXPECT_EQ(user.owners, QList<QObject*>{&VMAIN::instance()});
        EXPECT_TRUE(held(c.type, c.number));
    }

    show(0, 4200);
    user.answer = true;
    press(Qt::Key_Delete, del, Qt::NoModifier);
    EXPECT_EQ(user.questions.size(), 1) << user.messages.join("; ").toStdString();
    EXPECT_FALSE(held(ObjProgramClass::kObjectType, 4200)) << "deleted once the user said so";

    const struct {
        int mode;
        const char* said;
    } empty[] = {
        {0, "Nothing to delete: no stored program is shown."},
        {1, "Nothing to delete: no stored multi is shown."},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.mode);
        show(c.mode, 4300);
        press(Qt::Key_Delete, del, Qt::NoModifier);
        EXPECT_EQ(VMAIN::instance().StatO->Caption(), QString::fromLatin1(c.said));
        EXPECT_TRUE(user.messages.isEmpty() && user.questions.isEmpty()) << "said on the line, not in a box";
    }
}

// Rename (Ctrl+N) with no stored program or multi shown, nothing received
// yet: the main window's status line says there is nothing to rename.
TEST_F(RefusalsAreTold, RenameWithNothingShownSaysSoOnTheMainWindow) {
    App::OpenMainWindow();
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    D::CUR_CHANNEL = 0;
    QApplication::setActiveWindow(&VMAIN::instance());
    const struct {
        int mode;
        const char* said;
    } cases[] = {
        {0, "Nothing to rename: no stored program is shown."},
        {1, "Nothing to rename: no stored multi is shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        W::NQ1_Mode = c.mode;
        D::CUR_Prg[0] = 4300;
        D::CUR_SetNo = 4300;
        bank->ShowCurrentProgram();
        App::FRM_FunctionSet(1);
        ASSERT_FALSE(enabled("EditRename"));
        user.messages.clear();
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(bank->PRGGrid), Qt::Key_N, QString(QChar(14)),
                            Qt::ControlModifier);
        EXPECT_EQ(VMAIN::instance().StatO->Caption(), QString::fromLatin1(c.said));
        EXPECT_TRUE(user.messages.isEmpty()) << "said on the line, not in a box";
    }
}

// The store holds user program 4096 and the instrument starts with channel 1
// on it: the display shows it from the start.
class RenameAtTheStart : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        TestSupport::PutStartUpMasters(*synth);
        ProgramFixtures::Hold(*synth, 0, 0, ProgramFixtures::LayerProgram(1));
    }
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline && D::CUR_Prg[0] == 4096; }, 5000))
            << "the instrument answered with channel 1 on 4096";
        // In the store as the working copies hold it, no list row clicked since.
        D::NQ1OBJ->Program[4096]->DATA = BankFixture::ProgramImage("Mine", 1);
        TestSupport::SettleLog([this] { return synth->received().size(); });
    }
    std::vector<QWidget*> WindowsToClose() override { return {RenWin::existing()}; }

    ScopedValue<int> preference{W::Pref_StartUp[2], 0}; // the exit question is asked
};

// Ctrl+N right after the start, no list row clicked: the strip opens over the
// display on the program it shows. While it holds the keyboard, a key acts on
// it or on nothing: the mode keys and Ctrl+Q are refused with a word on the
// main window's line, Ctrl+W closes nothing, and the strip keeps its text.
TEST_F(RenameAtTheStart, CtrlNRenamesTheShownProgramAndKeysUnderTheStripActOnItOrOnNothing) {
    VMAIN& main = VMAIN::instance();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    RenWin* strip = RenWin::existing();
    ASSERT_TRUE(strip && strip->isVisible()) << "no rename strip; the line says "
                                             << main.StatO->Caption().toStdString();
    EXPECT_EQ(strip->PrNo, 4096);
    EXPECT_EQ(strip->FunctionX, "ProgComRom");
    EXPECT_EQ(strip->NameX, "Mine");

    QApplication::setActiveWindow(strip); // the window system gives it the keyboard
    QTest::keyClicks(strip->RenText, QStringLiteral(" Two"));
    const QString typed = strip->RenText->text();
    const QString modeRefused = QStringLiteral("The mode does not change while a question, menu or wait is open.");
    const QString exitRefused = QStringLiteral("The program does not exit while a question, menu or wait is open.");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const QString* said; // on the main window's line; none: nothing said
    } keys[] = {
        {"F5", Qt::Key_F5, Qt::NoModifier, &modeRefused},
        {"F6", Qt::Key_F6, Qt::NoModifier, &modeRefused},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, nullptr},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, &exitRefused},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        main.StatO->setCaption(QString());
        user.questions.clear();
        QTest::keyClick(strip->RenText, k.key, k.modifiers);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(RenWin::existing(), strip);
        EXPECT_TRUE(strip->isVisible()) << "the strip went";
        EXPECT_EQ(strip->RenText->text(), typed) << "the typed name was lost";
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed under the strip";
        EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("\n").toStdString();
        EXPECT_EQ(main.StatO->Caption().toStdString(), k.said ? k.said->toStdString() : std::string());
    }
    strip->HideMe();
}

// Edit > Copy in Algorithm Edit before the layer's algorithm has come copies
// nothing and says so on that window, not on the main window under it.
TEST_F(RefusalsAreTold, ACopyWithNothingToCopyIsSaidOnTheEditorWhereItWasPressed) {
    ScopedValue<QByteArray> copied{Copy_Module::Copy_Alg};
    App::OpenMainWindow();
    Commands::Run(N::AlgorithmEditor);
    QPointer<AlgWin> w = AlgWin::ifOpen();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == w; }));
    App::MenuBar()->Item(QStringLiteral("EditCopy")).action()->trigger();
    EXPECT_TRUE(Copy_Module::Copy_Alg.isEmpty());
    const auto* line = w->findChild<QLabel*>(QStringLiteral("WaitingCommandLine"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(line, nullptr) << "nothing said on Algorithm Edit";
    EXPECT_TRUE(line->isVisibleTo(w));
    EXPECT_EQ(line->text(), "No algorithm of this layer to copy yet: nothing copied.");
    w->close();
}

// Offline, nothing received: a layer command of Program Common on a layer
// the channel's program does not hold does nothing and says why on Program
// Common, where it was chosen.
TEST_F(RefusalsAreTold, ALayerCommandOnALayerTheProgramDoesNotHoldIsSaidOnTheEditor) {
    App::OpenMainWindow();
    Commands::Run(N::ProgramEdit, 0, true);
    QPointer<PrgCOMM> common = PrgCOMM::ifOpen();
    ASSERT_TRUE(common);
    common->activateWindow();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == common; }));
    const struct {
        const char* what;
        std::function<void()> choose;
        const char* said;
    } cases[] = {
        {"copy", [] { Layer_Menu_Module::HandlerPopUpOne(0, 1, 1); },
         "Nothing copied: the program on channel 1 has no layer 2."},
        {"delete", [] { Layer_Menu_Module::HandlerPopUpOne(0, 1, 5); },
         "Nothing stored or sent: the program on channel 1 has no layer 2."},
        {"initialize", [] { Layer_Menu_Module::HandlerPopUpOne(0, 1, 6); },
         "Nothing stored or sent: the program on channel 1 has no layer 2."},
        {"rename", [] { RenWin::Rename("LayerEdit", 1, QByteArray(20, 'R'), nullptr); },
         "Nothing renamed: the program on channel 1 has no layer 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::SayWhereTheUserActs(QString()); // what the case before said goes
        c.choose();
        const auto* line =
            common->findChild<QLabel*>(QStringLiteral("WaitingCommandLine"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(line, nullptr) << "nothing said on Program Common";
        EXPECT_EQ(line->text(), c.said);
    }
    common->close();
}

} // namespace
