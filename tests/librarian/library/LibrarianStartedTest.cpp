// The librarian after the real start-up, opened from the main window's
// LIBRARIAN button: its menu bar's bank delete asks, then empties the slot
// in the store and on the instrument; a factory program is refused.
#include "app/App.h"
#include "files/NQ1Class.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/MenuBank.h"
#include "librarian/library/window/Prg_LIB.h"
#include "midi/MIDI_Module.h"
#include "midi/M_REC.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "platform/MenuBar.h"
#include "state/Declaration_Module.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/ProgramLibraryState.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/RenameContainer.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace L = Lib_Prg_Module;

class LibrarianStarted : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramLibraryState::Reset();
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
    }
    void TearDown() override {
        if (Prg_LIB* w = Prg_LIB::ifExists())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
        ProgramLibraryState::Reset();
    }
    void put(int64_t id, const char* name) {
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName(name);
        D::NQ1OBJ->Program[size_t(id)]->CopyFrom(p.DATA);
        synth.objects.Put(138, id, QByteArray(name).leftJustified(20, '\0'), p.DATA.toByteArray());
    }
    // MIDI > Receive Data > Programs over the range, the dialog's Start pressed.
    void receivePrograms(int from, int to) {
        // Nothing is asked of an instrument that has not said who it is.
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        QTimer press;
        press.setInterval(2);
        QObject::connect(&press, &QTimer::timeout, [&] {
            M_REC* w = M_REC::ifOpen();
            if (!w || !w->isVisible())
                return;
            w->E_From->setText(QString::number(from));
            w->E_To->setText(QString::number(to));
            QTest::mouseClick(w->StartCom, Qt::LeftButton);
            press.stop();
        });
        press.start();
        ASSERT_TRUE(Commands::Call(Commands::Names::ReceiveProgramBank).value_or(false));
        MidiRig::waitFor([&] { return !press.isActive(); });
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    // A finished scan closes its dialog at once.
    ScopedValue<int> closing{M_REC::CloseMs, 1};
};

} // namespace

TEST_F(LibrarianStarted, TheBanksDeleteAsksThenEmptiesTheSlotHereAndOnTheInstrument) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    put(4100, "Leaving");
    put(12, "Factory");
    emit VMAIN::instance().BankCnt()->mButLIB->Click();
    Prg_LIB* w = Prg_LIB::ifExists();
    ASSERT_NE(w, nullptr);
    w->Bank_DisplayAllx(1);
    w->PRGGrid()->SetValue(4100, false);

    user.answer = false; // Cancel keeps everything
    EXPECT_TRUE(w->RunMenuCommand("mnuBankDelete"));
    EXPECT_EQ(user.questions, QStringList({"Delete Program: 4100   Leaving?"}));
    EXPECT_TRUE(D::NQ1OBJ->Program[4100]->OK());
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_NE(synth.objects.Find(138, 4100), nullptr);

    user.answer = true;
    EXPECT_TRUE(w->RunMenuCommand("mnuBankDelete"));
    EXPECT_FALSE(D::NQ1OBJ->Program[4100]->OK());
    EXPECT_EQ(w->PRGGrid()->GetCaption(4100, 1), QString());
    EXPECT_TRUE(MidiRig::waitFor([&] { return synth.objects.Find(138, 4100) == nullptr; }));

    // A factory program: refused with the message, nothing asked.
    w->Bank_DisplayAllx(0);
    w->PRGGrid()->SetValue(12, false);
    user.questions.clear();
    w->MenuFunctions_Bank(Prg_LIB::kDelete, 12);
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(user.messages.back(), "Writing to ROM BANK is disabeld.");
    EXPECT_TRUE(D::NQ1OBJ->Program[12]->OK());
}

// Counts the paints of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

// The bank list shows every place of its bank and reads the store as it
// paints: a program received, renamed or deleted shows at once.
TEST_F(LibrarianStarted, TheBankListShowsAReceivedRenamedOrDeletedProgramAtOnce) {
    emit VMAIN::instance().BankCnt()->mButLIB->Click();
    Prg_LIB* w = Prg_LIB::ifExists();
    ASSERT_NE(w, nullptr);
    w->Bank_DisplayAllx(1);
    VtxGridControl* list = w->PRGGrid();
    ASSERT_TRUE(list->isVisible());
    Paints paints(list);
    int paintsAtChange = -1;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                     [&](int, int) { paintsAtChange = paints.count; });
    const auto shownAtOnce = [&](const QString& name) {
        return MidiRig::waitFor([&] {
            return paintsAtChange >= 0 && paints.count > paintsAtChange &&
                   list->GetCaption(4100, 1).trimmed() == name;
        });
    };

    synth.objects.Put(138, 4100, QByteArray("Arrived").leftJustified(20, '\0'),
                      ObjProgramClass::DefaultImage().toByteArray());
    receivePrograms(4100, 4100);
    EXPECT_TRUE(shownAtOnce("Arrived")) << list->GetCaption(4100, 1).toStdString();

    list->SetValue(4100, false);
    paintsAtChange = -1;
    w->MenuFunctions_Bank(Prg_LIB::kRename, 0);
    // The rename panel over the librarian: dimmed, its bar with the name.
    RenameContainer* rename = w->RenameCon();
    ASSERT_TRUE(rename->isVisible());
    EXPECT_EQ(rename->geometry(), w->centralWidget()->rect());
    EXPECT_EQ(rename->TypeX, "Bank");
    EXPECT_EQ(rename->PatchNum, 4100);
    EXPECT_EQ(rename->BarCan4()->width(), Prg_LIB::kRenameBarWidth);
    EXPECT_EQ(rename->EditF()->text(), "Arrived");
    Gallery::Render(*w, QStringLiteral("Prg_LIB_Rename"));
    rename->EditF()->setText("Renamed");
    user.answer = true;
    QTest::keyClick(rename->EditF(), Qt::Key_Return);
    EXPECT_FALSE(rename->isVisible());
    EXPECT_TRUE(shownAtOnce("Renamed")) << list->GetCaption(4100, 1).toStdString();

    paintsAtChange = -1;
    EXPECT_TRUE(w->RunMenuCommand("mnuBankDelete"));
    EXPECT_TRUE(shownAtOnce(QString())) << list->GetCaption(4100, 1).toStdString();
    EXPECT_EQ(list->GetCaption(4100, 2), "-----------");
}

// While the librarian is in front its bar's keys are its own: the main bar's
// entries with the same keys (Copy, Paste, Rename, MIDI Setup ...) give them
// up, so no key is claimed twice, and get them back when it goes behind.
TEST_F(LibrarianStarted, InFrontTheLibrarianTakesTheKeysItShares) {
    emit VMAIN::instance().BankCnt()->mButLIB->Click();
    Prg_LIB* w = Prg_LIB::ifExists();
    ASSERT_NE(w, nullptr);
    Platform::MenuBar* app = App::MenuBar();
    ASSERT_NE(app, nullptr);
    const auto keys = [&](const char* name) { return app->Item(QString::fromLatin1(name)).action()->shortcut(); };
    // Entries follow what the main bar offers: the piano is there, the on-line help has no address.
    EXPECT_EQ(w->MenuBar().Item("OptionsPiano").Enabled(), app->Item("OptionsVPiano").Enabled());
    EXPECT_EQ(w->MenuBar().Item("HelpHelpOnLine").Enabled(), app->Item("HelpHelpOnLine").Enabled());
    ASSERT_EQ(keys("EditCopy"), QKeySequence("Ctrl+C"));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    for (const char* name : {"EditCopy", "EditPaste", "EditRename", "MIDIMidiSetup"})
        EXPECT_TRUE(keys(name).isEmpty()) << name;
    EXPECT_EQ(keys("EditUndo"), QKeySequence("Ctrl+Z")); // not the librarian's
    EXPECT_EQ(w->MenuBar().Item("mnuBankCopy").action()->shortcut(), QKeySequence("Ctrl+C"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    EXPECT_EQ(keys("EditCopy"), QKeySequence("Ctrl+C"));
    EXPECT_EQ(keys("MIDIMidiSetup"), QKeySequence("Ctrl+M"));
    // Closed while in front: the keys come back too.
    QCoreApplication::sendEvent(w, &activate);
    delete w;
    EXPECT_EQ(keys("EditPaste"), QKeySequence("Ctrl+V"));
}
