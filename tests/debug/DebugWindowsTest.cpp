/*
 * Drives the Debug menu's windows inside a started program and checks what they send, log, list
 * and show. The fixture gives the start-up a looped-back instrument, so a test reads outgoing
 * messages from the rig and feeds incoming ones through its source. Tests open windows by menu
 * command, then work on the window singletons and their public widgets directly, calling timer and
 * key handlers by hand. Incoming messages arrive asynchronously, so tests that feed them wait on a
 * condition before looking. Windows and model tables are shared state: TearDown closes windows
 * before the program, and scoped values put globals back.
 */
#include "app/App.h"
#include "debug/Debug_Module.h"
#include "debug/dumps/DebNewVP.h"
#include "debug/dumps/DebVPT.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/ObjAlgClass.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/PVP_Class.h"
#include "support/ProgramFixtures.h"
#include "debug/dumps/DumpFrame.h"
#include "params/VP_Module.h"
#include "debug/objects/DebugIO.h"
#include "midi/ReplyHooks.h"
#include "debug/monitor/DebNRPN.h"
#include "debug/monitor/Debug_SR.h"
#include "debug/senders/NRPNORAMA.h"
#include "debug/senders/SenderRows.h"
#include "debug/senders/TestXPM.h"
#include "debug/senders/ZMBORAMA.h"
#include "debug/template_designer/TKit.h"
#include "midi/MidiTraffic.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/ManualTime.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/StartedProgramFixture.h"

#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include <set>

namespace {

// Puts an object in a store's slot for the scope and the one before back after it.
template <class T> class ScopedObject {
public:
    // Takes the old object out of the slot in the initializer list; the new one goes in from the
    // body, so the saved pointer cannot already be the replacement.
    ScopedObject(typename ObjectSlots<T>::Slot slot, std::shared_ptr<T> object)
        : m_slot(slot), m_saved(slot.shared()) {
        m_slot = std::move(object);
    }
    // Scopes on the same slot may nest: they end in reverse order, so the inner one puts back the
    // outer one's object and the outer one the original.
    ~ScopedObject() { m_slot = m_saved; }
    // A copy would restore the slot a second time, at the end of its own life.
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;

private:
    typename ObjectSlots<T>::Slot m_slot;
    std::shared_ptr<T> m_saved;
};

namespace N = Commands::Names;
using B = MidiRig;

// The real start-up with an instrument whose input and output the test sees.
class DebugWindows : public ::testing::Test {
protected:
    // The order matters: the ports must exist and their names must be saved before Open_Editor
    // runs, because the start-up connects to them.
    void SetUp() override {
        out = rig.loop.addDestination("Synth", "Vantrell");
        in = rig.loop.addSource("Synth", "Vantrell");
        // The saved ports: the start-up connects to them.
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral("Vantrell:Synth");
        MIDI_Module::ReadWriteMIDI("W");
        // With the names saved, the variables are emptied so that the start-up has to get them
        // from the saved settings and not from what this function left behind.
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        App::Open_Editor();
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs, so it
        // has to cope with windows that were never opened.
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Each window is asked for through ifOpen or exists first, so one that a test did not open
        // comes out as null and is skipped instead of being fetched through instance.
        for (QWidget* w : std::initializer_list<QWidget*>{Debug_SR::ifOpen(), NRPNORAMA::ifOpen(), DebNRPN::ifOpen(), DebugIO::ifOpen(), TestXPM::ifOpen(), ZMBORAMA::ifOpen(), DebVPT::ifOpen(), DebRQ8::exists() ? &DebRQ8::instance() : nullptr, DebEXTRA::exists() ? &DebEXTRA::instance() : nullptr, DebFX::exists() ? &DebFX::instance() : nullptr, DebARP::exists() ? &DebARP::instance() : nullptr, VinfoP::ifOpen(), DebNewVP::exists() ? &DebNewVP::instance() : nullptr})
            if (w)
                w->close();
        // Carries out pending deleteLater calls now, so that closed windows using them are gone
        // before the program they belong to is shut down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    MidiRig rig;
    int32_t out = 0, in = 0;
    RecordingPrompt user;
    // These scoped members are built before SetUp and destroyed after TearDown, so the replaced
    // hooks are in force for the whole start-up and shutdown. With load and save empty, no working
    // copies are read or written through them.
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

// Every window of the Debug menu, opened by its command, closes with Escape
// and with Ctrl+W (as X11 and Windows give it), wherever its focus is.
TEST_F(DebugWindows, EveryDebugWindowClosesWithEscapeAndCtrlW) {
    // Pairs a readable name for the failure text with the command that opens the window. A new
    // Debug window that should obey the close keys needs a row here.
    const std::pair<const char*, Commands::Name<bool()>> cases[] = {
        {"traffic monitor", N::DebugDebugWindow},
        {"NRPN-O-Rama", N::DebugNRPNORama},
        {"NRPN monitor", N::DebugNRPNMonitor},
        {"template design kit", N::DebugTemplateKit},
        {"stress test", N::DebugXPMIOTest},
        {"object I/O", N::DebugObjectIO},
        {"organ segment dump", N::DebugToolsRq8Segmentdump},
        {"control map", N::DebugToolsDebugVPt},
        {"effects dump", N::DebugDebugFX},
        {"extra dump", N::DebugDebugExtra},
        {"arpeggiator dump", N::DebugDebugArp},
        {"live control map", N::DebugLiveVP},
    };
    // Finds the window a command opened by comparing the visible top-level widgets before and
    // after it. A window that was already visible does not count as opened, so the previous
    // showing must have ended. The result is a QPointer because a close key may destroy the
    // window.
    const auto shown = [](Commands::Name<bool()> command) -> QPointer<QWidget> {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        Commands::Run(command);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w)) {
                // Key presses are meant to start from the window's focus, so it is made the active
                // window first.
                QApplication::setActiveWindow(w);
                return w;
            }
        return nullptr;
    };
    // Falls back to the window itself when no child of it has the focus.
    const auto focused = [](QWidget* w) { return w->focusWidget() ? w->focusWidget() : w; };
    std::vector<std::string> open;
    for (const auto& [name, command] : cases) {
        QPointer<QWidget> w = shown(command);
        // Failures are collected in a list instead of asserted, so one run names each window that
        // misbehaves.
        if (!w) {
            open.push_back(std::string(name) + ": does not open");
            continue;
        }
        QTest::keyClick(focused(w), Qt::Key_Escape);
        // The pointer is tested again because the key may have deleted the window, which turns the
        // QPointer null. A window that is still there is closed by hand; otherwise the second
        // opening would find it already visible and report nothing new.
        if (w && w->isVisible()) {
            open.push_back(std::string(name) + ": Escape");
            w->close();
        }
        w = shown(command);
        ASSERT_FALSE(w.isNull()) << name;
        // The text is passed explicitly: W is the 23rd letter, so Ctrl+W carries control character
        // 23 and not a plain "w".
        QTest::sendKeyEvent(QTest::Click, focused(w), Qt::Key_W, QString(QChar(23)), Qt::ControlModifier);
        if (w && w->isVisible()) {
            open.push_back(std::string(name) + ": Ctrl+W");
            w->close();
        }
        // Finishes deferred deletions before the next case takes its snapshot of top-level
        // widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The template kit is missing from TearDown's list, so it is dropped here.
    TKit::Discard();
    std::string list;
    for (const std::string& f : open)
        list += "\n  " + f;
    EXPECT_TRUE(open.empty()) << "debug windows left open by their close keys:" << list;
}

// Follows one edit from the sender's bars through the MIDI output into both monitors. The monitors
// are opened before the first edit because they log traffic as it passes.
TEST_F(DebugWindows, SenderReachesTheInstrumentAndTheMonitorsLogIt) {
    ASSERT_TRUE(Commands::Run(N::DebugDebugWindow));
    ASSERT_TRUE(Commands::Run(N::DebugNRPNORama));
    ASSERT_TRUE(Commands::Run(N::DebugNRPNMonitor));
    ASSERT_TRUE(Debug_Module::Debug_Win);
    // Forgets the last address sent, so the first edit is expected with its whole address,
    // controllers 110 to 114, ahead of the value.
    ModelOutbound::current().forgetEditAddress();
    rig.loop.clearSent(out);

    NRPNORAMA& sender = NRPNORAMA::instance();
    // Index 15 is the sixteenth channel, which gives the status byte 0xB0 + 15 = 0xBF.
    sender.Rows->ChnBox->setCurrentIndex(15);
    sender.Rows->ScrollP[1]->setValue(2); // address bars send nothing
    EXPECT_TRUE(rig.loop.sentTo(out).empty());
    sender.Rows->ScrollP[5]->setValue(-127);
    // The value is sent with an offset of 8192, split into seven-bit halves: -127 + 8192 = 8065 =
    // 63 * 128 + 1, hence 63 on controller 118 and 1 on 119. The 2 set on bar 1 shows up on
    // controller 111.
    const std::vector<QByteArray> expected{B::bytes({0xBF, 110, 0}), B::bytes({0xBF, 111, 2}),
                                           B::bytes({0xBF, 112, 0}), B::bytes({0xBF, 113, 0}),
                                           B::bytes({0xBF, 114, 0}), B::bytes({0xBF, 118, 63}),
                                           B::bytes({0xBF, 119, 1})};
    EXPECT_EQ(rig.loop.sentTo(out), expected);
    EXPECT_EQ(sender.Rows->TP[5]->text(), "-127");

    // A typed value counts with the key that was pressed.
    rig.loop.clearSent(out);
    sender.Rows->TP[5]->setText(QStringLiteral("3"));
    // Setting the text from code is not a key press, so the handler is called directly. The bar
    // has to follow the field, and moving it sends the edit: 3 + 8192 = 64 * 128 + 3, so the last
    // byte is 3.
    sender.Rows->Typed(5);
    EXPECT_EQ(sender.Rows->ScrollP[5]->value(), 3);
    EXPECT_EQ(rig.loop.sentTo(out).back(), B::bytes({0xBF, 119, 3}));
    sender.Rows->TP[5]->setText(QStringLiteral("300")); // outside -127..255: ignored
    sender.Rows->Typed(5);
    // A refused number leaves the bar at its last accepted value.
    EXPECT_EQ(sender.Rows->ScrollP[5]->value(), 3);

    Debug_SR& monitor = Debug_SR::instance();
    monitor.Refresh();
    const auto& rows = monitor.Log.Rows();
    // The first edit alone made seven controller messages, so the log must hold at least that
    // many.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0].kind, "SENT: ");
    // Controller 110 is 6E in hex; bytes are listed without a leading zero, so a value of 0 is a
    // single digit.
    EXPECT_EQ(rows[0].hex, "BF 6E 0");
    ASSERT_FALSE(monitor.Log.EditRows().empty());
    // One row per complete edit: channel index, the five address values, then the two value halves
    // 63 and 1.
    EXPECT_EQ(monitor.Log.EditRows().front(), (std::array<int64_t, 8>{15, 0, 2, 0, 0, 0, 63, 1}));
    // Two edits went out, -127 and 3; the refused 300 adds no row.
    EXPECT_EQ(monitor.ListNRPN->rowCount(), 2);
    ASSERT_EQ(DebNRPN::instance().ListN->count(), 2);
    EXPECT_EQ(DebNRPN::instance().ListN->item(0)->text(),
              "DOM: 0 LAY: 2 SEG: 0 INS: 0 PAG: 0 Param Value Sent MSB: 3F LSB: 1");
}

// Takes a received message from the log, edits one byte, sends it again, and then checks the
// refusal of a broken message and the clean-up on closing.
TEST_F(DebugWindows, MonitorLogsIncomingSysexAndSendsAnEditedRowAgain) {
    ASSERT_TRUE(Commands::Run(N::DebugDebugWindow));
    Debug_SR& monitor = Debug_SR::instance();
    monitor.Log.ClearSyxList();
    // Sixteen bytes long, which is the length the log puts into the row's kind, "REC (16)". Index
    // 12 is the data byte 0x11 and index 15 the closing F7; both are edited below.
    const QByteArray incoming = B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 5, 0x20, 0, 0, 1, 0x11, 0x22, 0x33, 0xF7});
    rig.loop.sendFromSource(in, {{incoming, 0}});
    // The message reaches the log through the receive path some time later, so the test polls the
    // log instead of reading it at once.
    ASSERT_TRUE(B::waitFor([&] {
        for (const auto& r : monitor.Log.Rows())
            if (r.kind == "REC (16)")
                return true;
        return false;
    }));
    monitor.Refresh();
    int row = -1;
    // Runs to the end without a break, so the latest matching row is taken if there are several.
    for (int r = 0; r < static_cast<int>(monitor.Log.Rows().size()); ++r)
        if (monitor.Log.Rows()[size_t(r)].kind == "REC (16)")
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(monitor.ListSysex->item(row, 2)->text(), "    Prg   ROM Comm   ");

    monitor.SelectRow(row);
    // Editing changes just the selected byte; the comparison below expects the other fifteen to go
    // out as they were received.
    ASSERT_TRUE(monitor.SetByte(12, 0x7E));
    rig.loop.clearSent(out);
    ASSERT_TRUE(monitor.Send());
    QByteArray edited = incoming;
    edited[12] = char(0x7E);
    ASSERT_FALSE(rig.loop.sentTo(out).empty());
    EXPECT_EQ(rig.loop.sentTo(out).front(), edited);

    // Without its F7 the message is refused and nothing goes out.
    monitor.SelectRow(row);
    // Overwrites the F7 at index 15, so the message no longer ends as a system exclusive message
    // must.
    ASSERT_TRUE(monitor.SetByte(15, 0x00));
    rig.loop.clearSent(out);
    EXPECT_FALSE(monitor.Send());
    EXPECT_TRUE(rig.loop.sentTo(out).empty());
    EXPECT_TRUE(monitor.StatusText().startsWith("Not sent"));

    monitor.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The flag must fall and the traffic hook must be empty again once the window is deleted,
    // because senders look at them while no monitor exists.
    EXPECT_FALSE(Debug_Module::Debug_Win);
    EXPECT_FALSE(MidiTraffic::SentSysex) << "a closed monitor costs the MIDI path nothing";
}

} // namespace

namespace {

// Each dump window has two lists that take turns: the first dump fills list 0, the second list 1,
// the third list 0 again. After the second, the two are compared and the differing offsets are
// shown.
TEST_F(DebugWindows, DumpWindowsCompareTheirLastTwoDumps) {
    ASSERT_TRUE(Commands::Run(N::DebugToolsRq8Segmentdump));
    ASSERT_TRUE(Commands::Run(N::DebugDebugExtra));
    DebRQ8& organ = DebRQ8::instance();
    EXPECT_TRUE(Debug_Module::DebRq8_ON);
    QByteArray a(50, char(1));
    organ.ShowMB(a);
    // With one dump there is nothing to compare, so the status stays empty.
    EXPECT_EQ(organ.StatText(), "");
    EXPECT_EQ(organ.ListB[0]->item(12)->text(), "00012 =  1");
    QByteArray b = a;
    // A value above 127 is negative as a signed char; the list has to show it as 200, unsigned.
    // Offset 40 differs as well, but this window reports and selects only the first difference, 3.
    b[3] = char(200);
    b[40] = char(0);
    organ.ShowMB(b);
    EXPECT_EQ(organ.StatText(), "3");
    EXPECT_EQ(organ.SelectedRow(0), 3);
    EXPECT_EQ(organ.SelectedRow(1), 3);
    EXPECT_EQ(organ.ListB[1]->item(3)->text(), "00003 =  200");
    // The scroll bar's top is the last row, so it names a row at every position.
    organ.ScrollBar1_MouseDown();
    EXPECT_EQ(organ.ScrollBar1->maximum(), 49);
    organ.ScrollBar1->setValue(49);
    EXPECT_EQ(organ.SelectedRow(0), 49);

    DebEXTRA& extra = DebEXTRA::instance();
    QByteArray c(30, char(5));
    extra.ShowMB(c);
    EXPECT_TRUE(extra.windowTitle().startsWith("Debug EXTRA 30  "));
    // Twenty bytes against thirty: the ten that have no partner are not reported as differences.
    // Unlike the organ dump, this window lists both changed offsets and selects the last, 12.
    QByteArray d = c.left(20);
    d[0] = char(0);
    d[12] = char(9);
    extra.ShowMB(d);
    EXPECT_EQ(extra.StatText(), " 0 12");
    EXPECT_EQ(extra.SelectedRow(0), 12);
    // ShowBT takes whole numbers and keeps their low eight bits: 300 - 256 = 44, and -1 becomes
    // 255. As the third dump it lands in list 0.
    extra.ShowBT({300, -1});
    EXPECT_EQ(extra.ListB[0]->item(0)->text(), "00000 =  44");
    EXPECT_EQ(extra.ListB[0]->item(1)->text(), "00001 =  255");

    // "GET FM" asks for the FM part of the layer being edited.
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 3};
    // Channel 3 and layer 1 turn up in the request at indexes 8 and 10, which shows that it is
    // built from the current selection.
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 1};
    rig.loop.clearSent(out);
    extra.GET->click();
    ASSERT_FALSE(rig.loop.sentTo(out).empty());
    EXPECT_EQ(rig.loop.sentTo(out).front(), B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 0, 3, 9, 1, 0, 0xF7}));

    // An organ layer part that arrives is shown, unpacked.
    rig.loop.sendFromSource(in, {{B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 0, 0, 2, 0, 1, 0x05, 0x06, 0xF7}), 0}});
    // The two packed bytes 05 06 unpack to a single one, hence the size of 1. The slot is tested
    // for null first because the lambda runs before the reply is in. Two organ dumps came before,
    // so this one goes to slot 0.
    ASSERT_TRUE(B::waitFor([&] { return organ.Slot(0) && organ.Slot(0)->size() == 1; }));
    EXPECT_EQ(organ.ListB[0]->count(), 1);
}

} // namespace

namespace {

// Fills each window with sample content, renders it to a named picture and, for most of them,
// checks that no text is cut off.
TEST_F(DebugWindows, Gallery) {
    ASSERT_TRUE(Commands::Run(N::DebugDebugWindow));
    ASSERT_TRUE(Commands::Run(N::DebugNRPNORama));
    ASSERT_TRUE(Commands::Run(N::DebugNRPNMonitor));
    ASSERT_TRUE(Commands::Run(N::DebugToolsRq8Segmentdump));
    NRPNORAMA& sender = NRPNORAMA::instance();
    sender.Rows->ScrollP[0]->setValue(2);
    sender.Rows->ScrollP[4]->setValue(12);
    sender.Rows->ScrollP[5]->setValue(100);
    Debug_SR& monitor = Debug_SR::instance();
    // The records go straight into the log, so no wait for the receive path is needed and the
    // picture has the same rows on each run.
    monitor.Log.RecSysex(B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 5, 0x20, 0, 0, 1, 0x11, 0x22, 0x33, 0xF7}));
    monitor.Log.RecSysex(B::bytes({0xF0, 7, 0x46, 3, 0, 11, 0, 1, 0x20, 2, 4, 0, 0xF7}));
    monitor.Refresh();
    Gallery::Render(monitor, QStringLiteral("debug-traffic-monitor"));
    ExpectNoTextCut(&monitor);
    Gallery::Render(sender, QStringLiteral("debug-nrpn-o-rama"));
    ExpectNoTextCut(&sender);
    Gallery::Render(DebNRPN::instance(), QStringLiteral("debug-nrpn-log"));
    DebRQ8& organ = DebRQ8::instance();
    QByteArray a(40, char(7));
    // Shown twice with offset 6 changed in between, so that the picture includes a marked
    // difference.
    organ.ShowMB(a);
    a[6] = char(99);
    organ.ShowMB(a);
    Gallery::Render(organ, QStringLiteral("debug-byte-dump"));
    ExpectNoTextCut(&organ);

    // The layer and zone sender is opened by a button of the NRPN sender, not by a command of its
    // own.
    sender.ZMB->click();
    Gallery::Render(*ZMBORAMA::ifOpen(), QStringLiteral("debug-zmb-o-rama"));
    ASSERT_TRUE(Commands::Run(N::DebugObjectIO));
    DebugIO& io = DebugIO::instance();
    // The length is given because the image is binary: two leading bytes, seventeen characters and
    // the literal's closing zero make 20.
    io.SetOB(QByteArray("\x8A\x01NQ2 program image", 20), 0);
    io.SetPC(QByteArray("NQ2 program", 11), 0);
    io.Find(0, 50);
    Gallery::Render(io, QStringLiteral("debug-object-io"));
    ExpectNoTextCut(&io);
    ASSERT_TRUE(Commands::Run(N::DebugXPMIOTest));
    TestXPM& stress = TestXPM::instance();
    // The counters are written by hand, since a running test would show different numbers in each
    // picture.
    stress.NumS->setText(QStringLiteral("3200"));
    stress.TimeS->setText(QStringLiteral("0.1 sec."));
    Gallery::Render(stress, QStringLiteral("debug-stress-test"));
    ExpectNoTextCut(&stress);
    ASSERT_TRUE(Commands::Run(N::DebugToolsDebugVPt));
    Gallery::Render(DebVPT::instance(), QStringLiteral("debug-control-map"));
    ASSERT_TRUE(Commands::Run(N::DebugDebugArp));
    DebARP& arp = DebARP::instance();
    // The ROM list gets the plain dump. The two edit dumps then differ from each other at offset 9
    // only, because the change at 4 is already in the first of them.
    QByteArray rom(30, char(3));
    arp.ShowMB_2(rom);
    rom[4] = char(64);
    arp.ShowMB(rom, QString());
    rom[9] = char(12);
    arp.ShowMB(rom, QString());
    Gallery::Render(arp, QStringLiteral("debug-arp-dump"));
    ExpectNoTextCut(&arp);
}

} // namespace

namespace {

// Checks the request built from type and id, the input that is refused, and how a received object
// is stored and searched.
TEST_F(DebugWindows, ObjectWindowSendsTheOpenRequestAndRefusesBadNumbers) {
    ASSERT_TRUE(Commands::Run(N::DebugObjectIO));
    DebugIO& io = DebugIO::instance();
    EXPECT_TRUE(Debug_Module::DebugOb_Win);
    rig.loop.clearSent(out);
    io.OpenObject(); // type 138, id 1 as the window opens
    ASSERT_EQ(rig.loop.sentTo(out).size(), 1u);
    // Type and id each go out as two seven-bit bytes, low half first: 138 = 10 + 1 * 128 gives 0A
    // 01, and id 1 gives 01 00.
    EXPECT_EQ(rig.loop.sentTo(out).front(), B::bytes({0xF0, 7, 0x46, 3, 0, 0x5A, 0x20, 0, 0x0A, 1, 1, 0, 0xF7}));
    EXPECT_TRUE(io.Stat->text().startsWith("F0  07  46  03  00  5A  20  00  0A  01  01  00  F7"));
    // The refused pairs cover zero, a negative number, text, an empty field, and 16384, the first
    // number too large for two seven-bit bytes (127 * 128 + 127 = 16383).
    const struct {
        const char *type, *id;
    } refused[] = {{"0", "1"}, {"138", "16384"}, {"abc", "1"}, {"138", ""}, {"-5", "1"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        rig.loop.clearSent(out);
        io.EType->setEditText(QString::fromLatin1(c.type));
        io.EId->setText(QString::fromLatin1(c.id));
        EXPECT_TRUE(io.OpenObject().startsWith("Not sent"));
        EXPECT_TRUE(rig.loop.sentTo(out).empty());
    }

    // A received object is kept as a copy; offsets end at the object's end.
    MemoryBlock image = MemoryBlock::fromByteArray(B::bytes({0x00, 0x0A, 0xFF, 0x41}));
    ReplyHooks::DebugObject(image);
    // Changing the caller's block after the hand-over must not show in the window, which still
    // lists 00 first.
    image.setByte(0, 0x55);
    EXPECT_EQ(io.TextO->text(), "00  0A  FF  41  ");
    // Four bytes give the offsets 0 to 3.
    EXPECT_EQ(io.ScrollBO->maximum(), 3);
    io.SetPC(B::bytes({0xFF, 0x41}), 0);
    // The bytes FF 41 start at offset 2 of the received object, and that offset is the result.
    EXPECT_EQ(io.Find(0, 50), 2);
    EXPECT_EQ(io.OKLab->text(), "Found 2");
    // Both numbers lie beyond the four-byte object, so nothing can be found and the result is -1.
    EXPECT_EQ(io.Find(9, 15), -1);
}

} // namespace

namespace {

// Ticks are issued by calling the timer's handler and the clock is moved by hand, so counts and
// times are exact and do not depend on how fast the machine is.
TEST_F(DebugWindows, StressTestCountsWhatWentOutAndRunsUntilStop) {
    TestSupport::ManualTime time;
    ASSERT_TRUE(Commands::Run(N::DebugXPMIOTest));
    TestXPM& stress = TestXPM::instance();
    stress.PushButton1->click();
    ASSERT_TRUE(stress.Running());
    // Cleared after the start, so that the messages looked at below come from the ticks.
    rig.loop.clearSent(out);
    for (int i = 0; i < 25; ++i)
        stress.Timer1_Action();
    EXPECT_EQ(stress.ValueQ, -96) << "the 25th tick wraps the gain";
    EXPECT_EQ(stress.valueP, 25);
    // A tick issues 32 edits, so 25 ticks make 800. Issued counts the attempts and Sent those that
    // went out; the two must agree.
    EXPECT_EQ(stress.Issued, 25 * 32);
    EXPECT_EQ(stress.Sent, 25 * 32) << "each edit goes out";
    EXPECT_EQ(stress.NumS->text(), QString::number(25 * 32));
    // The first byte of a channel message holds the channel, so sixteen different values mean that
    // all channels were used.
    std::set<int> statuses;
    for (const QByteArray& m : rig.loop.sentTo(out))
        statuses.insert(static_cast<unsigned char>(m.at(0)));
    EXPECT_EQ(statuses.size(), 16u) << "all sixteen channels";
    // Long past a minute it still runs and counts its time.
    time.Advance(90000);
    // The time display is refreshed by a tick, so one is needed after the clock moves; it adds
    // another 32 edits.
    stress.Timer1_Action();
    EXPECT_TRUE(stress.Running());
    EXPECT_EQ(stress.Issued, 26 * 32);
    EXPECT_EQ(stress.TimeS->text(), "90 sec.");
    stress.PushButton2->click();
    EXPECT_FALSE(stress.Running());
    // Start again: the counts and the time begin anew.
    stress.PushButton1->click();
    stress.Timer1_Action();
    // Just one tick's worth: the 832 edits of the first run are not carried over.
    EXPECT_EQ(stress.Issued, 32);
    EXPECT_EQ(stress.TimeS->text(), "0 sec.");
    stress.PushButton2->click();
}

} // namespace

namespace {

TEST_F(DebugWindows, LayerAndZoneCommandSenderListsTheNineControllersItSent) {
    ASSERT_TRUE(Commands::Run(N::DebugNRPNORama));
    NRPNORAMA::instance().ZMB->click();
    ZMBORAMA* zmb = ZMBORAMA::ifOpen();
    ASSERT_NE(zmb, nullptr);
    // The last three values are signed and go out as two controllers each; the first three go out
    // as one each, which makes nine messages.
    const int values[] = {1, 2, 3, 0, -1, 127};
    rig.loop.clearSent(out);
    for (int k = 0; k < 6; ++k)
        zmb->Rows->ScrollP[size_t(k)]->setValue(values[k]);
    EXPECT_TRUE(rig.loop.sentTo(out).empty()) << "only Send sends";
    ASSERT_TRUE(zmb->PushZMB());
    // Signed values use the 8192 offset: 0 gives 64 and 0, -1 gives 8191 = 63 * 128 + 127, and 127
    // gives 8319 = 64 * 128 + 127. Controller 115 goes first, ahead of 111.
    const std::vector<QByteArray> expected{
        B::bytes({0xB0, 115, 1}),  B::bytes({0xB0, 111, 2}),   B::bytes({0xB0, 112, 3}),
        B::bytes({0xB0, 113, 64}), B::bytes({0xB0, 114, 0}),   B::bytes({0xB0, 116, 63}),
        B::bytes({0xB0, 117, 127}), B::bytes({0xB0, 118, 64}), B::bytes({0xB0, 119, 127})};
    EXPECT_EQ(rig.loop.sentTo(out), expected);
    ASSERT_EQ(zmb->LB->count(), 9);
    // A row shows the three bytes in hex, then the controller number in decimal: 0x73 is 115.
    EXPECT_EQ(zmb->LB->item(0)->text(), "B0  73  1          (115)");
    EXPECT_EQ(zmb->LB->item(8)->text(), "B0  77  7F          (119)");
    zmb->Rows->TP[3]->setText(QStringLiteral("200")); // outside -127..127
    zmb->Rows->Typed(3);
    // The refused 200 leaves the 0 that was set before.
    EXPECT_EQ(zmb->Rows->Value(3), 0);
    ASSERT_TRUE(zmb->PushZMB());
    EXPECT_EQ(zmb->LB->count(), 9) << "a second send replaces the rows";
}

} // namespace

namespace {

TEST_F(DebugWindows, ControlMapWindowPrintsTheChannelsTable) {
    // Puts a single entry, controller 11, into the shared table at index 2, so that the printed
    // text holds a known line.
    VP_Module::INFOVP[2].PVP.Item_Count_VP = 1;
    VP_Module::INFOVP[2].PVP.vp_midi_cc[0] = 11;
    ASSERT_TRUE(Commands::Run(N::DebugToolsDebugVPt));
    DebVPT& vpt = DebVPT::instance();
    EXPECT_TRUE(Debug_Module::DebVPT_ON);
    EXPECT_EQ(vpt.minimumSize(), QSize(1178, 558)) << "the window is not resizable";
    EXPECT_EQ(vpt.maximumSize(), QSize(1178, 558)) << "the window is not resizable";
    // The window counts channels from 1, so channel 3 prints the table at index 2.
    vpt.Channel->setValue(3);
    vpt.Show->click();
    EXPECT_TRUE(vpt.EV->toPlainText().contains("vp_midi_cc       11"));
    // The table is global; an empty one is put back so that later tests do not meet this entry.
    VP_Module::INFOVP[2] = VPTClass();
}

} // namespace

namespace {

// Covers the two windows that list all differences, and the arpeggiator's third list for ROM
// dumps, which stays outside the turn-taking of the other two.
TEST_F(DebugWindows, EffectAndArpeggiatorDumpsListEveryDifference) {
    ASSERT_TRUE(Commands::Run(N::DebugDebugFX));
    ASSERT_TRUE(Commands::Run(N::DebugDebugArp));
    DebFX& fx = DebFX::instance();
    EXPECT_TRUE(Debug_Module::DebFX_ON);
    EXPECT_EQ(fx.windowTitle(), "Zone deb");
    QByteArray a(48, char(2));
    fx.ShowMB(a);
    fx.ShowMB(a);
    EXPECT_EQ(fx.StatText(), "") << "equal dumps";
    // Without a difference no row is selected, which reads as -1.
    EXPECT_EQ(fx.SelectedRow(0), -1);
    QByteArray b = a + QByteArray(10, char(9)); // longer: its tail is not compared
    b[3] = b[4] = b[40] = char(0);
    // The third dump replaces list 0 and is compared with the 48 bytes still in list 1, so offsets
    // 48 to 57 do not count. The last difference, 40, is selected in both lists.
    fx.ShowMB(b);
    EXPECT_EQ(fx.StatText(), " 3 4 40");
    EXPECT_EQ(fx.SelectedRow(0), 40);
    EXPECT_EQ(fx.SelectedRow(1), 40);

    DebARP& arp = DebARP::instance();
    EXPECT_EQ(arp.windowTitle(), "Arp deb");
    EXPECT_EQ(arp.size(), QSize(415, 558));
    // Fills the ROM list alone; the edit-buffer lists stay empty, so there is still nothing to
    // compare.
    arp.ShowMB_2(QByteArray(16, char(1)));
    EXPECT_EQ(arp.windowTitle(), "Debug Arp 16");
    EXPECT_EQ(arp.ListB2->count(), 16);
    EXPECT_EQ(arp.StatText(), "") << "nothing to compare yet";
    arp.ShowMB(a, QStringLiteral("Edit "));
    EXPECT_EQ(arp.ListB[0]->count(), 48);
    EXPECT_EQ(arp.ListB[1]->count(), 0);
    QByteArray c = a;
    // Two differences on either side of offset 20, so that the 20-byte ROM dump below can drop one
    // of them and keep the other.
    c[5] = c[30] = char(7);
    arp.ShowMB(c, QStringLiteral("Edit "));
    EXPECT_EQ(arp.StatText(), " 5 30");
    EXPECT_EQ(arp.SelectedRow(1), 30);
    // A ROM dump compares the edit-buffer dumps again over its own length only.
    arp.ShowMB_2(QByteArray(20, char(1)));
    EXPECT_EQ(arp.StatText(), " 5");
    // The selection moves back as well: 30 lies outside the twenty bytes, so 5 is now the last
    // difference.
    EXPECT_EQ(arp.SelectedRow(0), 5);
    EXPECT_EQ(arp.Trig(), 0) << "the ROM list does not take a turn";
    arp.ListB2->setCurrentRow(3);
    arp.ScrollBar1_MouseDown();
    arp.ScrollBar1->setValue(10);
    EXPECT_EQ(arp.SelectedRow(0), 10);
    EXPECT_EQ(arp.ListB2->currentRow(), 3) << "the ROM list does not follow the bar";

    // Arpeggiator parts received: a stored program's to the ROM list, an edit buffer's beside it.
    rig.loop.sendFromSource(in, {{B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 9, 32, 6, 0, 1, 0x05, 0x06, 0xF7}), 0}});
    // This message and the next differ at indexes 7 and 8: 9 and 32 for the stored program, both 0
    // for the edit buffer. That decides which list gets the part.
    ASSERT_TRUE(B::waitFor([&] { return arp.RomSlot() && arp.RomSlot()->size() == 1; }));
    rig.loop.sendFromSource(in, {{B::bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 0, 0, 6, 0, 1, 0x05, 0x06, 0xF7}), 0}});
    // Two edit dumps came before and the ROM dumps took no turn, so this part lands in slot 0.
    ASSERT_TRUE(B::waitFor([&] { return arp.Slot(0) && arp.Slot(0)->size() == 1; }));
    // An effect box part received goes to the effect dump, unpacked.
    rig.loop.sendFromSource(in, {{B::bytes({0xF0, 7, 0x46, 3, 0, 13, 0, 0, 0, 16, 0, 1, 0x05, 0x06, 0xF7}), 0}});
    // Three effect dumps went to slots 0, 1 and 0, so the fourth is expected in slot 1.
    ASSERT_TRUE(B::waitFor([&] { return fx.Slot(1) && fx.Slot(1)->size() == 1; }));
}

} // namespace

namespace {

// A stored program whose control map holds two entries.
std::shared_ptr<ObjProgramClass> MappedProgram() {
    auto parts = ProgramFixtures::LayerProgram(1);
    // After four leading bytes come the two entries of four bytes each: 1, 10, 5, 74 and 4, 20, 7,
    // 75. The walk test finds the second one's 20, 75 and 7 again in row 1.
    parts.controlMap = MemoryBlock{0, 3, 0, 2, 1, 10, 5, 74, 4, 20, 7, 75};
    NQ1ProgClass edit;
    // The parts are received into an edit object and rendered from there, so the stored object
    // gets an image that the model itself produced.
    ProgramFixtures::Receive(edit, parts);
    auto p = std::make_shared<ObjProgramClass>();
    p->CopyFrom(edit.Render_Obj());
    return p;
}

// Calls the walk's timer handler by hand, one program per tick, through an empty slot, a filled
// one, a window closed by the user and the end of the store.
TEST_F(DebugWindows, ControlMapWalkListsEachStoredProgramAndStopsWithItsWindow) {
    // The position is static and outlives the window, so it is scoped. A tick steps first and
    // looks afterwards: from 209 the first tick visits 210, the second 211.
    ScopedValue<int64_t> position{DebNewVP::test_PN, 209};
    auto& programs = Declaration_Module::NQ1OBJ->Program;
    ScopedObject<ObjProgramClass> stored{programs[211], MappedProgram()};
    ASSERT_TRUE(Commands::Run(N::DebugToolsDebugVPt));
    DebVPT::instance().Walk->click();
    ASSERT_TRUE(DebNewVP::exists());
    DebNewVP& walk = DebNewVP::instance();
    walk.BevelButton1->click();
    EXPECT_TRUE(walk.Walking());

    walk.Timer1_Action(); // 210 holds nothing
    EXPECT_EQ(DebNewVP::test_PN, 210);
    EXPECT_EQ(walk.LIST->rowCount(), 0);
    // An empty slot brings up no program window and lists nothing.
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);
    walk.Timer1_Action();
    // The expected row count comes from the same summary that describes the program; at least two
    // rows are needed because row 1 is read below.
    const size_t rows = PVP_Class().pvpDebug(programs[211].shared()).size();
    ASSERT_GE(rows, 2u);
    ASSERT_EQ(walk.LIST->rowCount(), int(rows));
    EXPECT_EQ(walk.LIST->item(1, 1)->text(), "20");
    EXPECT_EQ(walk.LIST->item(1, 4)->text(), "Prg Insert");
    EXPECT_EQ(walk.LIST->columnWidth(2), 100);
    EXPECT_EQ(walk.LIST->columnWidth(4), 60);
    EXPECT_EQ(walk.LIST->item(1, 5)->text(), "75");
    EXPECT_EQ(walk.LIST->item(1, 6)->text(), "7");
    ASSERT_NE(VinfoP::ifOpen(), nullptr);
    EXPECT_TRUE(VinfoP::ifOpen()->windowTitle().startsWith("Vitrual Parameter Table:  (0211"));
    Gallery::Render(walk, QStringLiteral("debug-control-map-walk"));
    ExpectNoTextCut(&walk);
    // Here the program window disappears because the walk moves on and closes it itself, so the
    // walk goes on. The user closing it, further down, ends the walk.
    walk.Timer1_Action(); // the walk closes the window it brought up; 212 holds nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);
    EXPECT_EQ(walk.LIST->rowCount(), int(rows)) << "the last listed program stays";
    EXPECT_TRUE(walk.Walking());

    // The user closes the program window: the walk ends.
    DebNewVP::test_PN = 210;
    // Steps to 211 again, which brings the program window back for the user to close.
    walk.Timer1_Action();
    ASSERT_NE(VinfoP::ifOpen(), nullptr);
    VinfoP::ifOpen()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    walk.Timer1_Action();
    EXPECT_FALSE(walk.Walking());
    // The tick that finds the window gone stops before stepping, so the position stays at 211.
    EXPECT_EQ(DebNewVP::test_PN, 211);

    // Past the store's last program it stops by itself.
    DebNewVP::test_PN = NQ1Class::kLastNumber;
    // The walk is no longer running at this point, so the button starts it again.
    walk.BevelButton1->click();
    walk.Timer1_Action();
    EXPECT_FALSE(walk.Walking());
    // The position must not run past the last number, or a later walk would start outside the
    // store.
    EXPECT_EQ(DebNewVP::test_PN, NQ1Class::kLastNumber);
    EXPECT_EQ(walk.Status->text(), "The walk ended at program 8191");
}

// A description check against the current channel's table puts its verdict
// into the walk window's title, and the window comes up.
TEST_F(DebugWindows, TheDescriptionCheckNamesItsVerdictInTheWalkWindowsTitle) {
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 2};
    PVP_Class summary;
    // With a count of 0 there is no description to compare, so the verdict is "OK", followed by
    // the number passed in.
    summary.MostCount = 0;
    summary.Compare(5);
    ASSERT_TRUE(DebNewVP::exists());
    EXPECT_EQ(DebNewVP::instance().windowTitle(), "OK 5");
    EXPECT_TRUE(DebNewVP::instance().isVisible());
    summary.MostCount = 1;
    summary.vp_DescriptionSh[0] = "Not Described";
    // Guards the test itself: if the table described entry 0 with this same text, the two would
    // match and no "BAD" could be expected.
    ASSERT_NE(VP_Module::INFOVP[2].Description_Info(0), "Not Described");
    summary.Compare(6);
    // The title names the number passed in, 6, and then the index of the entry that differs, 0.
    EXPECT_EQ(DebNewVP::instance().windowTitle(), "BAD  6 0");
}

// The type bar asks for each type it passes; an activation sets the type back
// to programs; "Untitled" sets the shared diagram up from stored program 1.
TEST_F(DebugWindows, ObjectWindowsTypeBarAsksForEachTypeAndTheDiagramTestNamesTheBlocks) {
    ASSERT_TRUE(Commands::Run(N::DebugObjectIO));
    DebugIO& io = DebugIO::instance();
    EXPECT_EQ(io.size(), QSize(800, 464));
    EXPECT_EQ(io.ScrollBar1->minimum(), 10);
    EXPECT_EQ(io.ScrollBar1->maximum(), 200);
    EXPECT_EQ(io.ScrollBar1->value(), 100);
    io.EId->setText(QStringLiteral("3"));
    rig.loop.clearSent(out);
    QStringList notes; // the main window's status line is emptied before each request
    // The context object of the connection: when it goes at the end of the test, the lambda
    // holding a reference to notes is disconnected.
    QObject listening; // the connection goes with it
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &listening,
                     [&notes](const QString& text) { notes << text; });
    // Starts at 101 because the bar already stands at 100, and QScrollBar reports no change when
    // it is given the value it has.
    for (int v = 101; v <= 103; ++v)
        io.ScrollBar1->setValue(v);
    EXPECT_EQ(notes, QStringList({QString(), QString(), QString()}));
    ASSERT_EQ(rig.loop.sentTo(out).size(), 3u);
    // One request per step, carrying the bar's position as the type and the 3 from the id field.
    // Types up to 127 fit the low byte, so the next byte is 0.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rig.loop.sentTo(out)[size_t(k)],
                  B::bytes({0xF0, 7, 0x46, 3, 0, 0x5A, 0x20, 0, 101 + k, 0, 3, 0, 0xF7}));
    EXPECT_EQ(io.EType->currentText(), "103");
    QEvent activate(QEvent::WindowActivate);
    // The event is sent directly, so the activation is handled at once and without help from a
    // window manager.
    QApplication::sendEvent(&io, &activate);
    EXPECT_EQ(io.EType->currentText(), "138");
    EXPECT_EQ(io.ScrollBar1->value(), 103) << "the bar keeps its place";
    rig.loop.clearSent(out);
    notes.clear();
    io.BevelButton2->click(); // Dump Obj only empties the status line
    io.BevelButton3->click(); // Compare has no action
    EXPECT_TRUE(rig.loop.sentTo(out).empty());
    EXPECT_EQ(notes, QStringList({QString()}));

    // Each object received moves the one before it to the P view, so the two can be compared and searched.
    ReplyHooks::DebugObject(MemoryBlock::fromByteArray(B::bytes({0x10, 0x11, 0x12, 0x13})));
    EXPECT_TRUE(io.TextP->text().isEmpty()) << "the first object has nothing before it";
    ReplyHooks::DebugObject(MemoryBlock::fromByteArray(B::bytes({0x00, 0x12, 0x13, 0x14})));
    EXPECT_EQ(io.TextO->text(), "00  12  13  14  ");
    EXPECT_EQ(io.TextP->text(), "10  11  12  13  ");
    for (const QLineEdit* line : {io.TextO, io.TextO1, io.TextP, io.TextP1})
        EXPECT_EQ(line->cursorPosition(), 0) << "a long line shows from its offset, not its end";
    // The P view's bytes 10 11 12 13 do not occur as one run in 00 12 13 14, although 12 13 is in
    // both.
    EXPECT_EQ(io.Find(0, 50), -1);
    io.ScrollP->setValue(2); // the P view from its byte 2
    EXPECT_EQ(io.TextP->text(), "12  13  ");

    // Program 1: layer 0 uses algorithm 40 (two band passes), its first and
    // third blocks band-pass filters.
    auto& store = *Declaration_Module::NQ1OBJ;
    // Starts from a complete program, so that only the bytes the diagram depends on need to be
    // set.
    auto program = MappedProgram();
    const int64_t layer = ObjProgramClass::OF_Layer(0);
    program->DATA.setByte(layer + 158, 0);
    program->DATA.setByte(layer + 160, 40);
    // Clears all four block bytes first, so that the two set to 7 below are the only band passes.
    for (int64_t box : {163, 185, 229, 251})
        program->DATA.setByte(layer + box, 0);
    program->DATA.setByte(layer + 163, 7);
    program->DATA.setByte(layer + 229, 7);
    auto algorithm = std::make_shared<ObjAlgClass>();
    MemoryBlock image(ObjAlgClass::kRecordSize);
    image.setByte(1, 2);
    image.setByte(3, 2);
    algorithm->CopyFrom(image);
    // From here until the end of the test, the store's program 1 and algorithm 40 are the ones
    // built above.
    ScopedObject<ObjProgramClass> stored{store.Program[1], program};
    ScopedObject<ObjAlgClass> storedAlg{store.Alg[40], algorithm};
    // The algorithm type is shared by the whole program, so it is kept here and put back at the
    // end.
    const int64_t typeBefore = Alg_Fun_Module::AlgCnt->AlgTypeNo;
    io.BevelButton4->click();
    EXPECT_EQ(Alg_Fun_Module::AlgCnt->AlgTypeNo, 5);
    EXPECT_EQ(io.Cap[0]->text(), "BP Freq");
    EXPECT_EQ(io.Cap[2]->text(), "BP Freq");
    // Each caption has to be the first entry of its block's row in the shared table that the
    // button has just filled.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(io.Cap[i]->text(), Alg_Fun_Module::DSPType[i][0]);

    // A program 1 without data changes nothing and says why.
    ScopedObject<ObjProgramClass> empty{store.Program[1], std::make_shared<ObjProgramClass>()};
    // The captions from the first press must survive the second one, which finds an empty program;
    // the reason goes to the status line.
    io.BevelButton4->click();
    EXPECT_EQ(io.Cap[0]->text(), "BP Freq");
    EXPECT_TRUE(io.Stat1->text().contains("program 1 holds no data"));
    // Puts the shared type number back, then runs the configuration again so that the block table
    // no longer reflects this test's program.
    Alg_Fun_Module::AlgCnt->AlgTypeNo = typeBefore;
    Alg_Fun_Module::AlgCnt->ALGTYPECONFIG(0, 0, 0, 0);
}

} // namespace
