/*
 * Drives the real MIDI setup window against a loopback MIDI system and checks what it shows
 * together with what reaches the ports. A row chosen in a list goes through the window into the
 * port numbers and names of MIDI_Module, and from there to the listeners and sent messages the
 * loop records. The lists are filled by M_Activate, so tests call it before they select a row.
 * Port choices, chunk sizes, velocity and note channel are globals shared by the tests, and the
 * window is a single instance that has to be deleted between them.
 */
#include "midi/MIDI_IO.h"

#include "midi/Connection.h"
#include "state/Declaration_Module.h"
#include "midi/ObjectModule.h"
#include "model/ModelNotifications.h"
#include "support/FakeInstrument.h"
#include "support/MidiRig.h"
#include "support/ScopedValue.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/MChannelClass.h"
#include "ui/widgets/values/MSButton.h"
#include "ui/widgets/values/msCheckClass.h"

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using B = MidiRig;
namespace M = MIDI_Module;

// The MIDI standard's identity request; 7F addresses it to whichever device is listening.
const QByteArray kIdentityRequest = B::bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});

// The order in which ports are added is their row in the lists: source 0 is the keyboard, source 1
// the synth, and destination 0 the synth. Tests that add a port count on from there.
class MidiSetupWindow : public ::testing::Test {
protected:
    // The ports exist before the rig starts with their names, written as maker, colon and port
    // name. The window is made last, so it finds a running MIDI system.
    void SetUp() override {
        keys = rig.loop.addSource("Keys", "Maker");
        synthIn = rig.loop.addSource("Synth", "Vantrell");
        synthOut = rig.loop.addDestination("Synth", "Vantrell");
        rig.start("Vantrell:Synth", "Vantrell:Synth");
        w = &MIDI_IO::instance();
    }
    // Deleting the window makes instance() build a new one for the next test. A test that deletes
    // it itself must leave a live window in w.
    void TearDown() override {
        delete w;
        Declaration_Module::GONOT = false;
    }
    // Gives -1 when nothing is selected, the same value the port numbers use for no port.
    static int row(QTableWidget* list) {
        const auto rows = list->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    MidiRig rig;
    int32_t keys = 0, synthIn = 0, synthOut = 0;
    MIDI_IO* w = nullptr;
};

TEST_F(MidiSetupWindow, ActivationListsThePortsShowsTheChoicesConnectsNothingAndPolls) {
    // Without a keyboard number no row of the keyboard list may be selected, which is checked
    // below.
    M::MIDI_KBD_NUMBER = -1;
    w->M_Activate();
    ASSERT_EQ(w->cbi->rowCount(), 2);
    // The first column counts from 1, so row 1 shows "2"; the second column holds the port's name.
    EXPECT_EQ(w->cbi->item(1, 0)->text(), "2");
    EXPECT_EQ(w->cbi->item(1, 1)->text(), "Vantrell:Synth");
    EXPECT_EQ(w->cbk->rowCount(), 2);
    EXPECT_EQ(w->Cbo->rowCount(), 1);
    EXPECT_EQ(row(w->cbi), 1);
    EXPECT_EQ(row(w->Cbo), 0);
    EXPECT_EQ(row(w->cbk), -1);
    EXPECT_TRUE(w->ChKbd->mValue) << "with sources the box is on, though no keyboard is chosen";
    EXPECT_TRUE(M::MC_Enabled);
    EXPECT_EQ(rig.loop.listenersOf(keys), 0);
    // Exactly one message, the identity request: opening the window asks the instrument once and
    // sends nothing else.
    EXPECT_EQ(rig.loop.sentTo(synthOut), std::vector<QByteArray>{kIdentityRequest});
    EXPECT_EQ(w->StatC->text(), "Not Connected: waiting for the instrument to answer");
}

TEST_F(MidiSetupWindow, ChoosingPortsConnectsThemAndAsksTheInstrumentAgain) {
    w->M_Activate();
    // Drops the request that activation sent, so the count below covers only the one caused by the
    // new choice.
    rig.loop.clearSent(synthOut);
    w->cbi->selectRow(0);
    EXPECT_EQ(M::MIDI_IN_NUMBER, 0);
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);
    // The former input loses its listener when the new one gets its own, so just one source feeds
    // the instrument's input.
    EXPECT_EQ(rig.loop.listenersOf(synthIn), 0);
    EXPECT_EQ(M::MIDI_IN_STRING, "Maker:Keys");
    EXPECT_EQ(rig.loop.sentTo(synthOut).size(), 1u);

    w->cbk->selectRow(0); // the instrument's own input: refused
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);
    // The synth's source is free to be the keyboard, since the instrument's input moved to row 0
    // above.
    w->cbk->selectRow(1);
    EXPECT_EQ(M::MIDI_KBD_NUMBER, 1);
    EXPECT_EQ(rig.loop.listenersOf(synthIn), 1);
    EXPECT_EQ(M::MIDI_KBD_STRING, "Vantrell:Synth");

    // Choosing as instrument input the keyboard's row switches the keyboard off first.
    w->cbi->selectRow(1);
    EXPECT_FALSE(w->ChKbd->mValue);
    EXPECT_FALSE(M::MC_Enabled);
    EXPECT_TRUE(M::MIDI_KBD_STRING.isEmpty());
    // Still one listener and not two: the keyboard's is gone before the instrument input's is
    // counted.
    EXPECT_EQ(rig.loop.listenersOf(synthIn), 1) << "now as the instrument's input only";
    EXPECT_EQ(rig.loop.listenersOf(keys), 0);
}

TEST_F(MidiSetupWindow, TheLedSwitchReleasesAndReconnectsTheControllerKeyboard) {
    // The keyboard is chosen and connected before the window activates, so the window has to pick
    // up a connection it did not make itself.
    M::MIDI_KBD_NUMBER = 0;
    MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    w->M_Activate();
    ASSERT_EQ(rig.loop.listenersOf(keys), 1);
    ASSERT_TRUE(w->ChKbd->mValue);
    QTest::mouseClick(w->ChKbd, Qt::LeftButton);
    EXPECT_FALSE(w->ChKbd->mValue);
    EXPECT_EQ(rig.loop.listenersOf(keys), 0);
    EXPECT_TRUE(M::MIDI_KBD_STRING.isEmpty());
    // The second click has no other record of the port, since the name was cleared; the kept
    // number is what leads back to "Maker:Keys".
    EXPECT_EQ(M::MIDI_KBD_NUMBER, 0) << "the number stays";
    QTest::mouseClick(w->ChKbd, Qt::LeftButton);
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);
    EXPECT_EQ(M::MIDI_KBD_STRING, "Maker:Keys");
}

TEST_F(MidiSetupWindow, NoSourcesLeaveEmptyListsAndTheSwitchOff) {
    rig.loop.removeEndpoint(keys);
    rig.loop.removeEndpoint(synthIn);
    // Called directly, so the lists are refreshed without the request that activation would send.
    w->DisplayDevices();
    EXPECT_EQ(w->cbi->rowCount(), 0);
    EXPECT_FALSE(w->ChKbd->mValue);
    EXPECT_EQ(M::MIDI_IN_NUMBER, -1) << "no port is shown in use when none is listed";
}

TEST_F(MidiSetupWindow, StatusBlinksUntilTheInstrumentAnswersAndFollowsPluggedDevices) {
    // Puts the connection into its waiting state, which starts the blink timer. The ticks are then
    // called by hand, so the test does not depend on the timer's interval.
    Connection::instance().Asked();
    EXPECT_TRUE(w->TimerConn.isActive());
    // The window itself is never shown here, so isVisible() would be false throughout.
    // isVisibleTo(w) tells whether the label would show if its window did.
    const bool shown = w->StatC->isVisibleTo(w);
    w->TimerConn_Action();
    EXPECT_NE(w->StatC->isVisibleTo(w), shown) << "blinks";

    rig.loop.addSource("New", "Maker");
    // Stays true until a tick has refreshed the lists; after that the same question gives false
    // again.
    EXPECT_TRUE(w->DeviceList_Changed());
    w->TimerConn_Action();
    EXPECT_EQ(w->cbi->rowCount(), 3) << "a plugged device shows up";
    EXPECT_FALSE(w->DeviceList_Changed());

    Connection::instance().Answered(" Vantrell NQ2 SE OS Software version: 2.10");
    EXPECT_FALSE(w->TimerConn.isActive());
    EXPECT_TRUE(w->StatC->isVisibleTo(w));
    // The timer is started again by hand with a text other than "Not Connected", so it is the tick
    // itself that has to read the label and stop.
    w->StatC->setText("-");
    w->TimerConn.start();
    w->TimerConn_Action();
    EXPECT_FALSE(w->TimerConn.isActive()) << "anything but \"Not Connected\" stops the blinking";
}

TEST_F(MidiSetupWindow, IdentityReplyFromTheFakeInstrumentArrivesAfterAPortChoice) {
    auto device = rig.loop.createClient("device");
    // The fake instrument brings a source and a destination of its own. They come after the
    // fixture's ports, which makes them source row 2 and destination row 1 below.
    FakeInstrument synth(*device, "NQ2 SE");
    std::vector<QByteArray> replies;
    // Takes the place of the program's receiver for this test. Declared after the vector, it is
    // put back before the vector is destroyed.
    ScopedValue receive(NQ1_MIDI_Module::FIFO_Receive,
                        [&](const MemoryBlock& m) { replies.push_back(m.toByteArray()); });
    w->M_Activate();
    w->cbi->selectRow(2);
    w->Cbo->selectRow(1);
    EXPECT_EQ(M::MIDI_OUT_STRING, ":NQ2 SE");
    ASSERT_TRUE(B::waitFor([&] { return !replies.empty(); }));
    EXPECT_EQ(replies.back(), FakeInstrument::IdentityReply());
}

TEST_F(MidiSetupWindow, ViewsShowOneGroupAtATime) {
    w->SetViews(1);
    EXPECT_TRUE(w->cbk->isVisibleTo(w));
    EXPECT_TRUE(w->ChKbd->isVisibleTo(w));
    EXPECT_FALSE(w->cbi->isVisibleTo(w));
    EXPECT_EQ(w->ChKbd->geometry(), QRect(350, 90, 20, 20));
    const QRect once = w->cbk->geometry();
    // Choosing the same view twice must leave the geometry alone, so positions may not be worked
    // out from where a widget already stands.
    w->SetViews(1);
    EXPECT_EQ(w->cbk->geometry(), once);
    QTest::mouseClick(w->MSButton3, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->ChunkIN->isVisibleTo(w));
    EXPECT_FALSE(w->cbk->isVisibleTo(w));
    // 9 belongs to no group, so every group tested here is hidden and only the widgets shared by
    // the views remain.
    w->SetViews(9);
    EXPECT_FALSE(w->ChunkIN->isVisibleTo(w));
    for (QWidget* always : {static_cast<QWidget*>(w->SliderVol), static_cast<QWidget*>(w->MChannel),
                            static_cast<QWidget*>(w->Welcl), static_cast<QWidget*>(w->MSButton1)})
        EXPECT_TRUE(always->isVisibleTo(w));
    EXPECT_FALSE(w->Gtt->isVisibleTo(w));
}

TEST_F(MidiSetupWindow, ChunkSizesVelocityAndChannel) {
    // The object protocol's chunk sizes, as start-up sets them; put back after.
    struct Saved {
        int in = ObjectModule::Chunk_Size_IN, out = ObjectModule::Chunk_Size_OUT;
        // Done in the destructor, so the sizes are put back even when a failed ASSERT leaves the
        // test early.
        ~Saved() {
            ObjectModule::Chunk_Size_IN = in;
            ObjectModule::Chunk_Size_OUT = out;
        }
    } saved;
    // References, so each later comparison reads what the window has written by then.
    int& in = ObjectModule::Chunk_Size_IN;
    int& out = ObjectModule::Chunk_Size_OUT;
    in = 2048;
    out = 1024;
    // The last of the five entries, index 4, stands for 2048; index 2, used in the loop below,
    // stands for 512.
    w->ChunkOUT->setCurrentIndex(4);
    EXPECT_EQ(out, 2048);
    EXPECT_EQ(in, 2048);
    // One click sets both sizes to the same value, 1024, whatever was chosen before.
    QTest::mouseClick(w->MSButBuff, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(in, 1024);
    EXPECT_EQ(out, 1024);
    w->ChunkIN->setCurrentIndex(-1);
    w->ChunkIN->setEditText("333");
    EXPECT_EQ(in, 1024) << "typed text is no choice";

    // Typed text and Return never become an entry, so no size outside the list is chosen.
    for (QComboBox* list : {w->ChunkIN, w->ChunkOUT}) {
        SCOPED_TRACE(list == w->ChunkIN ? "in" : "out");
        list->setCurrentIndex(2);
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), "abc");
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // An editable combo box by default adds the typed text as an entry when Return is pressed.
        // Five entries, and no "abc" among them, show that this is turned off here.
        EXPECT_EQ(list->count(), 5);
        EXPECT_EQ(list->findText("abc"), -1);
        EXPECT_EQ(list == w->ChunkIN ? in : out, 512);
        EXPECT_EQ(list->currentText(), "512") << "the box shows the size in force again";
    }

    // A slider reports only a changed value, so it is moved to 50 before 0 is tried.
    w->SliderVol->setValue(50);
    w->SliderVol->setValue(0);
    EXPECT_EQ(Declaration_Module::MIDIVolume, 1) << "a note-on of velocity 0 is a note-off";
    w->SliderVol->setValue(127);
    EXPECT_EQ(Declaration_Module::MIDIVolume, 127);
    EXPECT_EQ(w->LabVol->text(), "127");

    // The channel chooser's menu is a menu tree like the others: the 16
    // channels, tags 100 to 115; the pick is kept for the notes played.
    std::vector<QString> offered;
    std::vector<int> tags;
    {
        // Stands in for the popup: it notes the captions and tags and returns 115 as the pick, so
        // no real menu blocks the test. The inner block puts the former runner back before the
        // results are checked.
        ScopedValue runner{MenuTree::Runner, [&](const MenuTree& menu, QPoint) -> std::optional<int> {
                               for (const MenuEntry& e : menu.entries)
                                   offered.push_back(e.caption);
                               tags = menu.tags();
                               return 115;
                           }};
        QTest::mouseClick(w->MChannel, Qt::LeftButton, {}, QPoint(5, 5));
    }
    ASSERT_EQ(offered.size(), 16u);
    EXPECT_EQ(offered.front(), "Channel 1");
    EXPECT_EQ(offered.back(), "Channel 16");
    EXPECT_EQ(tags.front(), 100);
    EXPECT_EQ(tags.back(), 115);
    // Tag 115 less the first tag, 100, gives 15, the channel counted from 0 that the caption shows
    // as "Channel 16".
    EXPECT_EQ(*MIDI_IO::NoteChannel, 15);
    EXPECT_EQ(w->MChannel->Cap, "Channel 16");
    // The longer caption must not stretch the button.
    EXPECT_EQ(w->MChannel->size(), QSize(110, 18));
    *MIDI_IO::NoteChannel = 0;
}

TEST_F(MidiSetupWindow, QueuedNotesReachTheIndicatorsInOneTickInOrder) {
    std::vector<std::array<int, 3>> shown;
    // The connection lasts as long as this object. It is declared after the vector and so
    // destroyed first, and no late signal can write into a vector that is gone.
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::noteArrived, &context,
                     [&](int a, int ch, int n) {
                         shown.push_back({a, ch, n});
                     });
    ScopedValue accept(Declaration_Module::Accept_Note, 1);
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 2);
    // Three note-ons with the channel in the low four bits of the status byte: 0x92 is channel 2,
    // 0x93 is channel 3. Notes 60 and 62 match CUR_CHANNEL, note 61 does not.
    NQ1_MIDI_Module::SysexFilter(B::bytes({0x92, 60, 100, 0x93, 61, 100, 0x92, 62, 100}));
    // All three are queued. The channel is judged only when the queue is emptied, which is why
    // note 61 counts here but is missing from the list below.
    EXPECT_EQ(NQ1_MIDI_Module::PRMC.size(), 3u);
    ASSERT_TRUE(B::waitFor([&] { return NQ1_MIDI_Module::PRMC.empty(); }));
    EXPECT_EQ(shown, (std::vector<std::array<int, 3>>{{1, 2, 60}, {1, 2, 62}}))
        << "mode 1 shows the current channel";
    EXPECT_TRUE(Connection::instance().TimerNT.isActive());
}

// Works without the fixture, since closing decides here whether the window lives on. The first
// half runs with MACX set, the second without it.
TEST(MidiSetupWindowClose, OnTheMacPathClosingDestroysElseItHides) {
    ScopedValue mac(MacModule::MACX, true);
    QPointer<MIDI_IO> w = &MIDI_IO::instance();
    w->show();
    EXPECT_EQ(M::Win_MIDI_IO, 1);
    EXPECT_EQ(MIDI_IO::ifOpen(), w);
    w->close();
    EXPECT_EQ(M::Win_MIDI_IO, 0);
    // The window is deleted some time after close() returns, so the test waits for the pointer to
    // become null.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w.isNull(); }));
    MacModule::MACX = false;
    // The first window is gone, so this makes a new one.
    w = &MIDI_IO::instance();
    w->show();
    w->close();
    EXPECT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(M::Win_MIDI_IO, 0) << "hidden is closed too";
    // ifOpen() goes by whether the window is open, not by whether it exists: the hidden one is
    // still there and yet not reported.
    EXPECT_EQ(MIDI_IO::ifOpen(), nullptr);
    // Closing only hid this one, so it must be deleted here or the next test would be given the
    // same window.
    delete w;
}

} // namespace

TEST_F(MidiSetupWindow, NoTextIsCutInAnyView) {
    for (int view : {0, 1, 2}) {
        SCOPED_TRACE(view);
        w->SetViews(view);
        ExpectNoTextCut(w);
        EXPECT_LT(w->mSChanCap->geometry().right(), w->MChannel->x()) << "the caption keeps its colon";
    }
}

TEST_F(MidiSetupWindow, AClickedPortKeepsItsRowNumberInSight) {
    // A destination without a maker, so its listed name starts with a bare colon, as the tooltip
    // check below expects.
    rig.loop.addDestination(
        QString("A port name far longer than the list is wide, as some drivers give").repeated(2));
    // Shown first, so the list has its real layout and the cell's rectangle is where the mouse
    // click lands.
    w->show();
    w->M_Activate();
    ASSERT_EQ(w->Cbo->rowCount(), 2);
    const QRect cell = w->Cbo->visualItemRect(w->Cbo->item(1, 1));
    QTest::mouseClick(w->Cbo->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 1);
    // An item view may scroll sideways to bring a clicked wide cell into sight, which would push
    // the row numbers out on the left.
    EXPECT_EQ(w->Cbo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w->Cbo->columnViewportPosition(0), 0) << "row numbers stay in sight";
    // Both columns together fit the list, so the long name is shortened on screen and the tooltip
    // has to give it in full.
    EXPECT_LE(w->Cbo->columnWidth(0) + w->Cbo->columnWidth(1), w->Cbo->viewport()->width());
    EXPECT_EQ(w->Cbo->item(1, 1)->toolTip(), ":" + QString("A port name far longer than the list is wide, as "
                                                           "some drivers give")
                                                       .repeated(2))
        << "the whole name";
}

TEST_F(MidiSetupWindow, WithoutAnyMidiServiceTheEmptyListsSayWhy) {
    w->M_Activate();
    EXPECT_FALSE(w->NoMidiService->isVisibleTo(w));
    // The service can be taken away only from a stopped system, so window and MIDI go down first,
    // then the rig starts again without a service and a new window is made. TearDown deletes that
    // one through w.
    delete w;
    MIDI_OSX_Module::KillMIDI_OSX();
    rig.loop.setServiceRunning(false);
    rig.start();
    w = &MIDI_IO::instance();
    w->M_Activate();
    EXPECT_EQ(w->cbi->rowCount(), 0);
    EXPECT_TRUE(w->NoMidiService->isVisibleTo(w));
    EXPECT_TRUE(w->NoMidiService->text().startsWith("No MIDI service"))
        << w->NoMidiService->text().toStdString();
    w->SetViews(2);
    EXPECT_FALSE(w->NoMidiService->isVisibleTo(w)) << "only over the port lists";
}

namespace {

// The port lists get their black look when the window is first shown, not
// when it is made: it is made at start-up and most sessions never open it.
TEST_F(MidiSetupWindow, PortListsAreBlackOnceTheWindowIsShown) {
    // Draws the list into an image and reads the pixel in its middle, so the test sees the colour
    // really painted and not a style setting.
    const auto background = [](QTableWidget* list) {
        const QImage image = list->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    w->show();
    for (QTableWidget* list : {w->cbi, w->Cbo, w->cbk}) {
        // Without rows, neither text nor a highlighted row can lie under the pixel that is read.
        list->setRowCount(0);
        EXPECT_EQ(background(list), QColor(Qt::black));
    }
}

// The selected row's text is black over the list's highlight, never the
// style's pale highlighted text.
TEST_F(MidiSetupWindow, TheSelectedPortRowIsWrittenInBlack) {
    w->M_Activate();
    w->show();
    ASSERT_EQ(w->cbi->rowCount(), 2);
    ASSERT_EQ(row(w->cbi), 1);
    // The viewport is grabbed, not the whole list, because visualItemRect gives its rectangle in
    // viewport coordinates.
    const QImage image = w->cbi->viewport()->grab().toImage();
    const QRect cell = w->cbi->visualItemRect(w->cbi->item(1, 1));
    bool black = false, pale = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed letters are rarely pure black, so a sum below 90 counts: 20, 20, 20 makes
            // 60 and passes, 40, 40, 40 makes 120 and does not.
            black = black || c.red() + c.green() + c.blue() < 90;
            // Pale means all three colours at 224 or more, so a highlight that is strong in only
            // one or two of them is not taken for text.
            pale = pale || (c.red() >= 0xE0 && c.green() >= 0xE0 && c.blue() >= 0xE0);
        }
    EXPECT_TRUE(black) << "the port's name is drawn in black";
    EXPECT_FALSE(pale) << "no near-white text on the highlight";
}

} // namespace
