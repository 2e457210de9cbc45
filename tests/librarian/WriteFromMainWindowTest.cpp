// The write dialogs as a user reaches them in the running program: the real
// start-up, the main window's WRITE in program mode and Edit > Write in multi
// mode, against the fake instrument that stores and is read back; and what
// the windows name after a store.
#include "app/App.h"
#include "editors/performance/ChanButClass.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/WritePRG.h"
#include "librarian/WriteSTP.h"
#include "librarian/WriteSlotDialog.h"
#include "midi/TransferProgress.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/MemoryBlock.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/ObjectSynth.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <array>

namespace {

namespace D = Declaration_Module;
namespace PB = Program_Banks_Module;
namespace W = Win_Manage_Module;

constexpr int kChannel = 2;

// Runs the whole program against an InstrumentRig and gives channel 2 a received program to edit.
// The members are built before SetUp, so the replaced hooks and remembered globals are in place
// before App::Open_Editor runs, and they are released only after TearDown has closed the program.
class WriteFromMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        // Borrowed from rig, not owned: it must not be used once TearDown has reset rig.
        synth = &rig->AnswerDumps();
        App::Open_Editor();
        // A fatal failure here ends SetUp and googletest skips the test body, but TearDown still
        // runs, so closing has to cope with a start that got only this far.
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow();
        // A write is refused until the instrument has said who it is.
        ASSERT_TRUE(TestSupport::WaitFor([] { return ModelOutbound::current().instrumentConnected(); }, 5000))
            << "the instrument answered";
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
        parts.name = "Bright Keys";
        ProgramFixtures::Receive(*p, parts);
        // Put in place after start-up and the connection wait, so that nothing done during
        // start-up can replace it. The array has 17 entries, so index 2 is in range.
        PB::NQ1EDIT[kChannel] = p;
    }
    void TearDown() override {
        // The program goes first, while the instrument it is connected to still exists; the other
        // order would leave it talking to a destroyed rig.
        StartedProgram::Close();
        rig.reset();
    }

    // The next write dialog shows its destination, takes name and presses Write.
    void WriteWhenShown(const QString& name) {
        // Call this before whatever opens the dialog: that call does not return until the dialog
        // is done, so the timer has to fire from inside the dialog's own event loop. Ticks that
        // find no visible write dialog do nothing and the polling goes on.
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [this, timer, name] {
            auto* d = dynamic_cast<WriteSlotDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // Stopped before the click, because handling Write may run the event loop again and a
            // further tick would press the button twice.
            timer->stop();
            // Read before the name is changed, so it holds what the dialog offered by itself, for
            // example "Write Program" and "As ID# 4100" joined by a space.
            shown = d->windowTitle() + QLatin1Char(' ') + d->DestID->text();
            d->NameText->setText(name);
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
        });
        timer->start();
        // The fixture takes ownership here and keeps the stopped timer, so the pointer captured by
        // the lambda stays valid while the lambda runs.
        m_timers.emplace_back(timer);
    }

    std::unique_ptr<InstrumentRig> rig;
    DumpInstrument* synth = nullptr;
    QString shown;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    RecordingPrompt user;
    // With the load and save hooks emptied, start-up and closing have no working copies to read or
    // write through them.
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<bool> speech{Speech_Module::SpeechON, false};
    // From here on no new value is given: SetUp and the test bodies assign these globals directly,
    // and the old contents are held for the end of the test.
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{PB::NQ1EDIT};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<int> currentMulti{D::CUR_SetNo};
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> front{W::FRMcur};
};

TEST_F(WriteFromMainWindow, WriteButtonStoresTheProgramAndEditWriteTheMulti) {
    D::CUR_CHANNEL = kChannel;
    // The channel's current number is the destination the dialog offers, which is why 4100 turns
    // up in the expected text below.
    D::CUR_Prg[kChannel] = 4100;
    BankCont& bank = *VMAIN::instance().BankCnt();
    // Switches the list to the user view, which must start empty: 4100 appearing there later can
    // then only come from the store.
    bank.Org_User_Prg();
    const auto listed = [&] {
        std::vector<int> numbers;
        for (int r = 0; r < bank.PRGGrid->getRows(); ++r)
            numbers.push_back(bank.PRGGrid->valueOf(r));
        return numbers;
    };
    ASSERT_EQ(listed(), std::vector<int>{});
    Button_Class* write = bank.mButWRITE;
    ASSERT_TRUE(write->isEnabled());
    WriteWhenShown(QStringLiteral("Bright Keys 2"));
    // Returns after the armed timer has pressed Write and the dialog has closed, so shown is
    // already filled on the next line.
    emit write->Click();
    EXPECT_EQ(shown, QStringLiteral("Write Program As ID# 4100"));
    // The store reaches the instrument over the loopback: taken once everything sent has arrived.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !synth->stores().empty(); }))
        << user.messages.join("; ").toStdString();
    // Waiting for the first store is not enough to count them: a duplicate could still be under
    // way, so the traffic has to come to rest before the size is compared with 1.
    TestSupport::SettleLog([&] { return synth->received().size(); });
    ASSERT_EQ(synth->stores().size(), 1u);
    EXPECT_EQ(synth->stores()[0].channel, kChannel);
    // The name is checked in the program's own object store, which is filled by reading the slot
    // back, later than the store command itself.
    ASSERT_TRUE(TestSupport::WaitFor([] {
        return QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()).trimmed() == "Bright Keys 2";
    })) << "the store holds the program once read back";
    EXPECT_TRUE(TestSupport::WaitFor([&] { return listed() == std::vector<int>{4100}; }))
        << "the USER view lists it without a click: " << ::testing::PrintToString(listed());
    EXPECT_EQ(D::CUR_Prg[kChannel], 4100);

    // Multi mode: Edit > Write of the main window writes the edit multi.
    W::NQ1_Mode = 1;
    // Mode and front window are both set before EditWrite, which is expected to open the multi
    // dialog and not the program one.
    W::FRMcur = 1;
    auto multi = std::make_shared<MultiClass>();
    ASSERT_TRUE(multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(1), "Layered")))
        << "a multi received from the instrument";
    // Local to the body, so the edit multi is put back before TearDown closes the program.
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{PB::NQ1SET, multi};
    WriteWhenShown(QStringLiteral("Layered 2"));
    App::EditWrite();
    EXPECT_EQ(shown, QStringLiteral("Write Multi As ID# 4096"));
    // The list covers both writes: index 0 is still the program's store and index 1 is the
    // multi's. The assertion also guards the indexing that follows.
    ASSERT_EQ(synth->stores().size(), 2u);
    EXPECT_EQ(synth->stores()[1].area, 11);
    EXPECT_EQ(synth->stores()[1].name, QByteArray("Layered 2"));
    EXPECT_TRUE(TestSupport::WaitFor([] { return D::CUR_SetNo == 4096; }));
    // Read without a wait of its own: by the time the current multi number has become 4096, the
    // object must already be in the store.
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Multi[4096]->Name()).trimmed(), QStringLiteral("Layered 2"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// A factory number typed into the write dialog is refused with a word while
// the dialog stays up; nothing reaches the instrument or the store.
TEST_F(WriteFromMainWindow, AFactoryNumberIsRefusedWithAWordAndNothingIsSent) {
    D::CUR_CHANNEL = kChannel;
    D::CUR_Prg[kChannel] = 4100;
    bool stayedUp = false;
    // Hides the fixture's member of the same name; the lambda below fills this local one.
    QString shown;
    auto* timer = new QTimer;
    m_timers.emplace_back(timer);
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [&stayedUp, &shown, timer] {
        auto* d = dynamic_cast<WriteSlotDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        // Selecting first makes the typed digits replace the number offered; otherwise "12" would
        // be added to 4100. Key events are used instead of setText so that the field reacts as it
        // does to a user.
        d->EFT->selectAll();
        QTest::keyClicks(d->EFT, "12");
        shown = d->DestID->text();
        QTest::mouseClick(d->WriteB, Qt::LeftButton);
        // Sampled as soon as the click returns, so the refusal has to happen within the click and
        // leave the dialog visible.
        stayedUp = d->isVisible();
        // Ends the dialog, without which the Click emitted below would never return to the test.
        QTest::mouseClick(d->CancelB, Qt::LeftButton);
    });
    timer->start();
    emit VMAIN::instance().BankCnt()->mButWRITE->Click();
    EXPECT_TRUE(stayedUp);
    EXPECT_EQ(shown, QStringLiteral("As ID# 12")) << "the label follows what is typed";
    // Compares the whole list, so a second message would fail the test as well as a missing one.
    EXPECT_EQ(user.messages, QStringList{"1 to 4095 are factory slots"});
    // An absence can only be checked once the traffic is at rest; a store still on its way would
    // otherwise go unnoticed.
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_TRUE(synth->stores().empty());
    EXPECT_FALSE(D::NQ1OBJ->Program[12]->OK());
}

// A transfer's window closes by itself once its transfer has ended. A write
// dialog opened while such a window was in front comes over the main window,
// and the transfer window's close does not take the dialog along.
TEST_F(WriteFromMainWindow, AWriteDialogOpenedOverATransferWindowOutlivesItsClose) {
    // A transfer window as the engines drive it, closing itself (and going) when told.
    class TransferWindow : public QDialog, public TransferProgress {
    public:
        TransferWindow() {
            // close() then also schedules the object's deletion, so the test creates it with new
            // and never deletes it.
            setAttribute(Qt::WA_DeleteOnClose);
            Platform::ClosesByItself(*this); // as every transfer window says of itself
        }
        QObject* Guard() override { return this; }
        QString StatusText() const override { return {}; }
        void SetStatusText(const QString&) override {}
        void SetMaximum(int) override {}
        void SetValue(int) override {}
        void FireClose() override { close(); }
        void ReportFailure(const QString&) override {}
        // Left empty because the test shows the window non-modally; the write dialog is then the
        // one activeModalWidget finds.
        void ShowModal() override {}
        void CloseNow() override { close(); }
    };
    W::NQ1_Mode = 1;
    W::FRMcur = 1;
    auto multi = std::make_shared<MultiClass>();
    multi->pName = "Layered";
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{PB::NQ1SET, multi};
    // The QPointer turns null when the window is destroyed, which is how the end of the test knows
    // it went.
    QPointer<TransferWindow> transfer = new TransferWindow;
    transfer->show();
    transfer->activateWindow();
    // The window must really be the active one when EditWrite runs, or the dialog would not be
    // opened over it and the test would prove nothing.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == transfer; }));

    QPointer<WriteSlotDialog> dialog;
    QWidget* owner = nullptr;
    bool outlived = false;
    auto* timer = new QTimer;
    m_timers.emplace_back(timer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<WriteSlotDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        dialog = d;
        // Noted while the dialog is alive; after the cancel only the address is compared with the
        // main window's.
        owner = d->parentWidget();
        if (transfer)
            transfer->FireClose(); // the transfer ends under the dialog
        // close() merely posts the deletion. Delivering it here destroys the transfer window while
        // the dialog is still open, so a dialog parented to it would be destroyed too and its
        // QPointer would read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        outlived = dialog && dialog->isVisible();
        if (dialog)
            QTest::mouseClick(dialog->CancelB, Qt::LeftButton);
    });
    timer->start();
    // Blocks until the timer has closed the transfer window and cancelled the dialog, so the
    // locals captured by reference are still alive when the lambda uses them.
    App::EditWrite();
    EXPECT_TRUE(transfer.isNull()) << "the transfer window went";
    EXPECT_TRUE(outlived) << "the write dialog stayed up";
    EXPECT_EQ(owner, App::MainWindow());
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_TRUE(synth->stores().empty()) << "cancelled: nothing stored";
}

constexpr int kStoreChannel = 0;

// The instrument as a store command leaves it: the slot holds the channel's
// edit buffer under the name given, and the edit buffer, which the program
// change after the store plays from that slot, bears that name too.
class StoringSynth : public ObjectSynth {
public:
    using ObjectSynth::ObjectSynth;

    // Remembers the parts as well as publishing them, since stored() later works from the
    // remembered copy. The channel must be 0 to 15, as the index is not checked here.
    void hold(int channel, const ProgramFixtures::ProgramParts& parts) {
        m_held[size_t(channel)] = parts;
        ProgramFixtures::Hold(*this, 0, channel, parts);
    }

protected:
    // Turns a store command into a readable object: renames the held parts, publishes them again
    // as the edit buffer, then files a rendered copy under the slot number.
    void stored(const StoreCommand& store) override {
        // Stores to another area, such as the 11 a multi uses, are ignored, and the channel check
        // keeps the index within the 16 held entries.
        if (store.area != 2 || store.channel < 0 || store.channel > 15)
            return;
        ProgramFixtures::ProgramParts& parts = m_held[size_t(store.channel)];
        // parts is a reference, so the new name stays with the channel and the next store starts
        // from it.
        parts.name = store.name.trimmed();
        ProgramFixtures::Hold(*this, 0, store.channel, parts);
        NQ1ProgClass program;
        ProgramFixtures::Receive(program, parts);
        const MemoryBlock image = program.Render_Obj();
        // The first 20 bytes of the rendered image are left out: Put gets the bytes from offset 20
        // to the end, with type, number and name passed separately.
        objects.Put(ObjProgramClass::kObjectType, store.id, parts.name,
                    image.mid(20, image.size() - 20).toByteArray());
    }

private:
    std::array<ProgramFixtures::ProgramParts, 16> m_held;
};

// Starts the program against a StoringSynth on a loopback client. The synth gets its programs and
// master before the ports are opened, because the program starts asking as soon as it is
// connected.
class StoredProgramNames : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        device = rig.loop.createClient("device");
        synth = std::make_unique<StoringSynth>(*device);
        ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
        parts.name = "First Strings";
        synth->hold(kStoreChannel, parts);
        for (int c = 1; c < 16; ++c)
            synth->hold(c, ProgramFixtures::LayerProgram(1)); // the mixer reads every channel
        // The 4200 given here is the number the test expects in Program Common's header before the
        // first write.
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4200, 1, 64, 100}}));
        // A fatal failure inside a helper only leaves that helper; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        // Goes by what the flag does here, not by its name: it turning true is taken as the sign
        // that the instrument answered.
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        settle();
        bank = VMAIN::instance().BankCnt();
        ASSERT_NE(bank, nullptr);
    }
    void TearDown() override {
        // Closes windows a test left open, also after an early failed assertion. topLevelWidgets
        // returns its own list, so closing while looping does not disturb it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != App::MainWindow() && w->isVisible())
                w->close();
        // Windows that delete themselves on close are destroyed now, before the program around
        // them is shut down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::CloseAfterTransfers();
    }

    void settle() {
        TestSupport::SettleLog([this] { return synth->received().size(); });
    }

    // The next write dialog gets id and name and its Write is pressed.
    void writeWhenShown(int id, const QString& name) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(5);
        // Captures the raw pointer because the unique_ptr is moved into m_timers below; the move
        // leaves the timer itself at the same address.
        QObject::connect(timer.get(), &QTimer::timeout, [t = timer.get(), id, name] {
            auto* d = dynamic_cast<WriteSlotDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            t->stop();
            // The number is replaced before Write is pressed, so the store goes to id and not to
            // the channel's current slot.
            d->EFT->setText(QString::number(id));
            d->NameText->setText(name);
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
        });
        timer->start();
        m_timers.push_back(std::move(timer));
    }

    // rig, device and synth depend on each other in this order; members are destroyed in reverse,
    // so synth goes before the client it was built on and the client before the loopback.
    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<StoringSynth> synth;
    BankCont* bank = nullptr;
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    std::vector<std::unique_ptr<QTimer>> m_timers;
};

// Five Writes in a row from Program Common's Write button, each to another
// user slot under another name, the mixer open: after each, Program Common's
// header and the mixer's strip of the channel show the slot and the name just
// stored, and the main window's list holds it.
TEST_F(StoredProgramNames, EveryWriteToAnotherSlotShowsTheStoredNameOnTheWindows) {
    CanvasEvents::click(*bank->ButEDIT, 5, 5);
    ASSERT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; }, 5000));
    settle();
    PrgCOMM& common = *PrgCOMM::ifOpen();
    MixerP& mixerWindow = MixerP::instance();
    mixerWindow.showMe();
    QEvent e(QEvent::WindowActivate);
    // The activation is sent by hand so that the mixer gets it whatever the window system does;
    // the test then waits until the mixer module is no longer running.
    QApplication::sendEvent(&mixerWindow, &e);
    ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }));
    settle();
    // Fixes the starting text, so that what is seen after each write is known to be a change. The
    // header has three spaces between number and name.
    ASSERT_EQ(common.LCD()->Caption[0], QStringLiteral("4200   First Strings"));

    for (int i = 0; i < 5; ++i) {
        // The rounds use 4300 to 4304; i = 2, for instance, writes "Stored No 3" to 4302.
        const int id = 4300 + i;
        const QString name = QStringLiteral("Stored No %1").arg(i + 1);
        SCOPED_TRACE(name.toStdString());
        writeWhenShown(id, name);
        CanvasEvents::click(*common.ButC(5), 5, 5);
        ASSERT_TRUE(MidiRig::waitFor(
            [&] {
                // At may give null while the slot has not been read back, so the pointer is tested
                // before the name is read.
                const ObjProgramClass* p = NQ1Class::At(D::NQ1OBJ->Program, id);
                return p && QString::fromLatin1(p->Name()).trimmed() == name;
            },
            5000))
            << "read back into the store: " << user.messages.join("; ").toStdString();
        // Unlike a write to the slot already current, this one must also move the channel's
        // current number to the new slot.
        EXPECT_EQ(D::CUR_Prg[kStoreChannel], id);
        const ChanButClass* strip = mixerWindow.Mix()->ChanBut(kStoreChannel);
        // Gathers the header, the strip and the edit program into one string, read afresh at each
        // poll, so that they must agree at the same moment and a failure prints them together.
        const auto shown = [&] {
            return QStringLiteral("Program Common \"%1\", mixer \"%2 %3\", edit program \"%4\"")
                .arg(common.LCD()->Caption[0].trimmed(), strip->xNum, strip->nCaption,
                     QString::fromLatin1(Program_Banks_Module::NQ1EDIT[kStoreChannel]->ProgramName())
                         .trimmed());
        };
        // Each arg call fills both or all places of its marker. In the first round the result is:
        // Program Common "4300   Stored No 1", mixer "4300 Stored No 1", edit program "Stored No
        // 1".
        const QString wanted =
            QStringLiteral("Program Common \"%1   %2\", mixer \"%1 %2\", edit program \"%2\"")
                .arg(id)
                .arg(name);
        EXPECT_TRUE(MidiRig::waitFor([&] { return shown() == wanted; })) << shown().toStdString();
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    mixerWindow.close();
}

} // namespace
