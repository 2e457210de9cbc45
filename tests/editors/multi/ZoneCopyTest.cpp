// Copying and pasting zones against the fake instrument: the receive
// pop-up's zone copy with a reply, without one and with another zone's, the
// menus, and the zone copy window's paste with and without acknowledgement.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/NewMLTModule.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/multi/RecMLT.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "editors/multi/WinCopyZone.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "windows/frame/OperationWindow.h"
#include "model/InstrumentReplies.h"
#include "model/ModelNotifications.h"
#include "midi/Write_Module.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

QByteArray zoneReply(int zone, const MemoryBlock& bytes) {
    QByteArray r = QByteArray::fromHex("F0074603000B000000");
    r += char(2);
    r += char(zone);
    r += char(1);
    return r + MultiMasterParts::packed(bytes);
}

class ZoneCopy : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_shared<MultiClass>();
        ASSERT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4), "EDITED")));
        Program_Banks_Module::NQ1SET = m;
        RecMLT::StartUp();
        // The instrument's zones differ from the edit multi's: channels 9 to 12.
        for (int z = 0; z < 4; ++z) {
            MemoryBlock zone = m->GET_ZONE(z);
            zone.setByte(3, 9 + z);
            instrumentZones.push_back(zone);
        }
        MultiMasterParts::PutEditMulti(synth, MultiFixture::buildImage(instrumentZones), instrumentZones);
        Win_Manage_Module::SetupHasChanged = false;
    }
    void TearDown() override {
        if (WinCopyZone* w = WinCopyZone::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }

    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    TestSupport::RealOutbound real;
    RecordingPrompt user;
    std::vector<MemoryBlock> instrumentZones;
    ScopedValue<std::shared_ptr<MultiClass>> edit{Program_Banks_Module::NQ1SET};
    ScopedValue<QByteArray> buffer{Copy_Module::Copy_Zone, QByteArray()};
    TestSupport::TestClock clock;
    ScopedValue<int> zone{D::CUR_CHANNEL, 2};
    ScopedValue<bool> changed{Win_Manage_Module::SetupHasChanged};
};

} // namespace

// The copy asks the instrument for the zone and copies what came: its name
// NUL-padded to 20 bytes, its bytes framed; the edit multi holds it too.
TEST_F(ZoneCopy, CopyTakesTheZoneTheInstrumentSends) {
    bool shownCopying = false;
    QTimer::singleShot(0, [&] {
        if (OperationWindow* w = RecMLT::ifOpen())
            shownCopying = w->Stat()->text() == "Copying Zone 3";
    });
    ASSERT_TRUE(RecMLT::ShowMe(RecMLT::kCopyZone, 2));
    EXPECT_TRUE(shownCopying);
    const QByteArray want = QByteArray("Zone 3") + QByteArray(14, '\0') + "D_a_t_a-->" +
                            instrumentZones[2].toByteArray() + "<--D_a_t_a";
    EXPECT_EQ(Copy_Module::Copy_Zone, want);
    EXPECT_EQ(multi().GET_ZONE(2), instrumentZones[2]);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(RecMLT::ifOpen(), nullptr);

    // The Edit menu now offers the paste; a paste marks the multi changed, the copy did not.
    EXPECT_FALSE(Win_Manage_Module::SetupHasChanged);
    const MenuTree menu = Setup_Menu_Module::ZoneEditMenu(2);
    ASSERT_EQ(menu.entries.size(), 3u);
    EXPECT_EQ(menu.entries[0].caption, "Copy Zone 3");
    EXPECT_EQ(menu.entries[1].caption, "Paste Zone ");
    EXPECT_TRUE(menu.entries[1].enabled);
    ScopedValue<int> target{D::CUR_CHANNEL, 0};
    Setup_Menu_Module::HandlerPopUp_ZoneEdit(0, 1200);
    EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    EXPECT_EQ(multi().GET_ZONE(0).mid(4, 100), instrumentZones[2].mid(4, 100));
    EXPECT_EQ(multi().GET_ZONE(0).byteAt(3), 1) << "the pasted zone keeps the target's channel, not 11";
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.flagOf(DumpInstrument::Key(0, 11, 0, 2, 0)).has_value(); }));
}

// No answer: the pop-up ends after its time-out, says what did not arrive,
// offers to ask again and leaves the buffer as it was; another zone's reply
// is not copied. Asked again, the zone that comes then is copied.
TEST_F(ZoneCopy, CopyWithoutTheZoneSaysWhatDidNotArrive) {
    Copy_Module::Copy_Zone = "earlier";
    const auto key = DumpInstrument::Key(0, 11, 0, 2, 1);
    const QByteArray held = synth.part(key).value_or(QByteArray());
    synth.setPart(key, QByteArray());
    synth.answerMissing = false;
    QTimer::singleShot(0, [&] { rig.Inject(zoneReply(0, instrumentZones[0])); });
    clock.PassSilenceWhen([&] { return multi().GET_ZONE(0) == instrumentZones[0]; });
    EXPECT_FALSE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
    EXPECT_EQ(Copy_Module::Copy_Zone, "earlier");
    EXPECT_TRUE(user.messages.isEmpty());
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.questions[0],
              "Zone 2 did not arrive from the instrument. Nothing was done yet. Ask the instrument again?");
    EXPECT_EQ(multi().GET_ZONE(0), instrumentZones[0]) << "the other zone's reply is stored, as every reply is";

    // Asked again, with the instrument answering now: the zone is copied.
    {
        struct AskAgain : Platform::UserPrompt {
            std::function<void()> before;
            QStringList questions;
            void message(QObject*, const QString&) override {}
            bool askYesNo(QObject*, const QString& q) override {
                questions << q;
                before();
                return true;
            }
            void refuseAndQuit(QObject*, const QString&) override {}
        } again;
        again.before = [&] { synth.setPart(key, held); };
        Platform::ScopedUserPrompt bound(&again);
        clock.PassSilenceWhen([] { return RecMLT::ifOpen() != nullptr; });
        EXPECT_TRUE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
        EXPECT_EQ(again.questions.size(), 1);
        EXPECT_EQ(multi().GET_ZONE(1), instrumentZones[1]);
        EXPECT_EQ(Copy_Module::CopiedZoneBlock(), instrumentZones[1].toByteArray());
    }

    // A copy that never reaches the instrument while a transfer runs.
    ScopedValue busy(Write_Module::SendSpoolON, true);
    EXPECT_FALSE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(user.messages.last(), "A transfer to the instrument is running: zone 2 was not copied.");
}

// Cancel ends the wait at once: nothing is copied, nothing is told, and the
// zone that comes afterwards drives nothing.
TEST_F(ZoneCopy, CancelEndsTheCopyAndTheLateZoneIsNotCopied) {
    Copy_Module::Copy_Zone = "earlier";
    const auto key = DumpInstrument::Key(0, 11, 0, 2, 1);
    const QByteArray held = synth.part(key).value_or(QByteArray());
    synth.setPart(key, QByteArray());
    synth.answerMissing = false;
    clock.When([] { return RecMLT::ifOpen() != nullptr; },
               [] { RecMLT::ifOpen()->CancelButton()->click(); });
    EXPECT_FALSE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(user.questions.isEmpty());
    rig.Inject(zoneReply(1, instrumentZones[1]));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return multi().GET_ZONE(1) == instrumentZones[1]; }));
    EXPECT_EQ(Copy_Module::Copy_Zone, "earlier");
    synth.setPart(key, held);
}

// While the pop-up waits, the multi replies take its path: a base that comes
// is stored and told on its line without ending the wait, and a summary
// waits until the pop-up is down.
TEST_F(ZoneCopy, WhileThePopUpWaitsABaseIsToldAndASummaryDropped) {
    const auto key = DumpInstrument::Key(0, 11, 0, 2, 1);
    const QByteArray held = synth.part(key).value_or(QByteArray());
    synth.setPart(key, QByteArray());
    synth.answerMissing = false;
    QByteArray base = QByteArray::fromHex("F0074603000B000000000001");
    base += MultiMasterParts::basePart(MultiFixture::buildImage(instrumentZones, "ARRIVED"));
    QByteArray summary = QByteArray::fromHex("F0074603000B000000030001");
    summary += char(1);
    summary += MultiMasterParts::packed(MemoryBlock{0, 5, 36, 96, 1});
    ScopedValue<int> freeChannel{D::MSC_channel};
    int summaries = 0;
    QObject follower;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiSummaryChanged, &follower,
                     [&] { ++summaries; });
    bool flagged = false;
    QString told;
    clock.When([] { return RecMLT::ifOpen() != nullptr; }, [&] {
        flagged = NewMLTModule::RecMLT_ON;
        rig.Inject(summary);
        rig.Inject(base);
    });
    clock.When([&] { return RecMLT::ifOpen() && multi().getName() == QByteArray("ARRIVED"); }, [&] {
        told = RecMLT::ifOpen()->Stat()->text();
        RecMLT::ifOpen()->CancelButton()->click();
    });
    EXPECT_FALSE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(NewMLTModule::RecMLT_ON);
    EXPECT_EQ(told, "Received Multi Base...");
    EXPECT_EQ(summaries, 0);
    // Down again: a summary takes the normal path.
    rig.Inject(summary);
    EXPECT_TRUE(InstrumentRig::WaitFor([&] { return summaries == 1; }));
    synth.setPart(key, held);
}

// The window under the copy pop-up goes while the pop-up waits: the pop-up
// goes with it, and the copy ends as not done, touching neither.
TEST_F(ZoneCopy, WindowClosedUnderTheCopyPopUpEndsTheCopy) {
    synth.setPart(DumpInstrument::Key(0, 11, 0, 2, 1), QByteArray());
    auto* window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    bool parented = false;
    QTimer::singleShot(20, [&] {
        if (OperationWindow* w = RecMLT::ifOpen()) {
            parented = w->parentWidget() == window;
            delete window;
        }
    });
    EXPECT_FALSE(RecMLT::ShowMe(RecMLT::kCopyZone, 1));
    EXPECT_TRUE(parented);
    EXPECT_EQ(RecMLT::ifOpen(), nullptr);
    EXPECT_TRUE(user.messages.isEmpty());
}

// "Paste Zone from other Multi": the zone of a stored multi goes into the
// zone named in the title and is sent; only that zone's acknowledgement
// completes the paste, and a missing one is told.
TEST_F(ZoneCopy, ZoneCopyWindowPastesAndWaitsForItsZone) {
    ScopedValue<bool> answered{Global_Module::offline, true}; // the instrument said who it is
    NQ1Class& store = *D::NQ1OBJ;
    ObjMultiClass source;
    source.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(3), "SOURCE"));
    source.Change_Zone_Prg(1, 4100);
    store.Multi[4300]->DATA = source.DATA;
    store.Program[4100]->DATA = MemoryBlock(300);
    store.Program[4100]->ReName("Warm Pad");

    Setup_Menu_Module::HandlerPopUp_ZoneEdit(1, 1300);
    WinCopyZone* w = WinCopyZone::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Paste to Zone 2 From...");
    EXPECT_EQ(w->size(), QSize(472, 458));
    EXPECT_FALSE(Win_Manage_Module::SetupHasChanged) << "opening the window changes nothing";
    w->ButL_Click(0);
    EXPECT_EQ(user.messages.last(), "Select Multi from the List");

    // Choosing a source multi speaks its number and name; one without data speaks nothing.
    ScopedValue<std::function<void(const QString&)>> mute{Speech_Module::Speaker, nullptr};
    ScopedValue<QString> spoken{Speech_Module::SpeakText};
    w->GridAction(4301);
    EXPECT_TRUE(Speech_Module::SpeakText.isEmpty());
    w->GridAction(4300);
    EXPECT_EQ(Speech_Module::SpeakText, "Multi 4300  SOURCE");
    for (int z = 0; z < 16; ++z)
        EXPECT_EQ(w->ButL[size_t(z)]->isVisibleTo(w), z < 3) << z;
    EXPECT_EQ(w->ButL[1]->Caption(), "2    4100  Warm Pad");

    w->ButL_Click(1);
    EXPECT_EQ(w->StatCompleted->text(), "Sending...");
    EXPECT_FALSE(w->ButL[0]->isEnabled());
    EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !w->Waiting(); }));
    EXPECT_EQ(w->StatCompleted->text(), "Completed.");
    EXPECT_TRUE(w->ButL[0]->isEnabled());
    EXPECT_EQ(multi().GET_ZONE(1).mid(4, 100), source.GET_ZONE(1).mid(4, 100));

    // Unacknowledged: another zone's acknowledgement does not end it, the
    // time-out does, says what did not come and offers to send again.
    synth.acknowledge = false;
    w->ButL_Click(2);
    ASSERT_TRUE(w->Waiting());
    emit InstrumentReplies::instance().statusReplied({11, 0, 0, 2, 3, 0});
    EXPECT_TRUE(w->Waiting());
    clock.PassSilence();
    EXPECT_FALSE(w->Waiting());
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(user.questions.last(), "The acknowledgement of zone 2 did not arrive from the instrument. Done: "
                                     "zone 2 was pasted into the multi being edited and sent. Ask the "
                                     "instrument again?");
    EXPECT_TRUE(w->ButL[0]->isEnabled());

    // Escape cancels the wait and leaves the window open; nothing is asked.
    w->ButL_Click(1);
    ASSERT_TRUE(w->Waiting());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->Waiting());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->ButL[0]->isEnabled());
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_FALSE(clock.Armed());

    // A source without data in that zone: refused, said, and the buttons stay free.
    store.Multi[4300]->DATA.resize(600);
    w->ButL_Click(2);
    EXPECT_FALSE(w->Waiting());
    EXPECT_TRUE(user.messages.last().startsWith("Zone 3 of multi 4300 was not pasted"));
    EXPECT_FALSE(w->ButL[2]->mValue);
}

TEST_F(ZoneCopy, MenusOfferTheirEntries) {
    const MenuTree file = Setup_Menu_Module::FileMenu();
    ASSERT_EQ(file.entries.size(), 4u);
    EXPECT_EQ(file.entries[0].caption, "Save EDITED As...");
    EXPECT_EQ(file.entries[0].tag, 1);
    EXPECT_EQ(file.entries[1].caption, "Load Multi from file");
    EXPECT_TRUE(file.entries[2].separator);
    EXPECT_EQ(file.entries[3].caption, "Initial Multi");
    const MenuTree edit = Setup_Menu_Module::ZoneEditMenu(15);
    EXPECT_EQ(edit.entries[0].caption, "Copy Zone 16");
    EXPECT_FALSE(edit.entries[1].enabled) << "nothing copied yet";
    EXPECT_EQ(Setup_Menu_Module::MIDIMenu().entries[0].caption, "Receive Current Multi");
    Setup_Menu_Module::HandlerPopUp_ZoneEdit(2, 1200);
    EXPECT_FALSE(Win_Manage_Module::SetupHasChanged) << "an empty buffer pastes nothing";

    // "Receive Current Multi" reads the instrument's multi behind the transfer window.
    TestSupport::OutboundRecorder out;
    Setup_Menu_Module::HandlerPopUpMIDI(2, 1);
    ASSERT_EQ(out.reads.size(), 1u);
    EXPECT_EQ(out.reads[0].operation, 4010);
    EXPECT_EQ(out.reads[0].receive, 10);
}

// The application's Edit menu offers the multi editor's zone copy and paste,
// the paste under the copied zone's name.
TEST_F(ZoneCopy, ApplicationEditMenuNamesTheCopiedZone) {
    ScopedCommand buffer(Commands::Names::CopyBuffer,
                         [](char kind) { return kind == 'Z' ? Copy_Module::Copy_Zone : QByteArray(); });
    Copy_Module::Copy_Zone_Fun("Zone 4", QByteArray(300, 'z'));
    ScopedValue<int> current(Win_Manage_Module::FRMcur);
    App::FRM_FunctionSet(Win_Manage_Module::kEditMulti);
    EXPECT_EQ(Win_Manage_Module::FRM_Copy, "Copy Zone");
    EXPECT_EQ(Win_Manage_Module::FRM_Paste, "Paste Zone Zone 4");
}
