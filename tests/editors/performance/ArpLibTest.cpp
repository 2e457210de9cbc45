/*
 * Checks the arpeggiator library window, which lists stored programs by their arpeggiator section
 * and copies a chosen section into the current edit program. The fixture stores programs 5 and
 * 4100 and puts an edit program on channel 3; the window finds them through globals, so these are
 * filled before it is created. A choice runs from the grid or SelectObject to the outbound
 * message, the edit program's DAT_ARP and a notification, while a change notice from the store
 * travels the other way and renews the list. The window is a shared instance, so the fixture
 * closes it after a test.
 */
#include "editors/performance/ArpLib.h"

#include "state/Declaration_Module.h"
#include "editors/performance/Arp_Module.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "support/WaitFor.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace D = Declaration_Module;

namespace {

// A stored program image holding the given arpeggiator section.
MemoryBlock StoredWith(const MemoryBlock& arp, const QByteArray& name) {
    NQ1ProgClass p;
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
    parts.name = name;
    ProgramFixtures::Receive(p, parts);
    p.DAT_ARP = arp;
    return p.Render_Obj();
}

class ArpLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        D::NQ1OBJ = std::make_shared<NQ1Class>();
        // The two programs sort differently by number (5, 4100) and by name (Arpy, Stepper), which
        // lets the first row tell list modes apart.
        D::NQ1OBJ->Program[5]->DATA = StoredWith(ProgramFixtures::StepArpeggiator(8), "Stepper");
        D::NQ1OBJ->Program[4100]->DATA = StoredWith(ProgramFixtures::ClassicArpeggiator(), "Arpy");
        auto edit = std::make_shared<NQ1ProgClass>();
        edit->SetChannel(3);
        ProgramFixtures::Receive(*edit, ProgramFixtures::LayerProgram(2));
        Program_Banks_Module::NQ1EDIT[3] = edit;
        D::CUR_CHANNEL = 3;
    }
    void TearDown() override {
        if (ArpLib* w = ArpLib::ifOpen())
            w->close();
        // No event loop runs between tests, so a deletion posted with deleteLater would stay
        // pending and the old window could reach into the next test. It is carried out here, while
        // the fixture's store and programs are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> channel{D::CUR_CHANNEL};
};

} // namespace

TEST_F(ArpLibrary, ListsStoredProgramsWithTheirArpeggiatorInFourModes) {
    ArpLib& w = ArpLib::instance();
    w.show();
    EXPECT_EQ(w.size(), QSize(360, 472));
    EXPECT_TRUE(Arp_Module::ArpLib_on);
    VtxGridControl& grid = *w.ABGrid();
    ASSERT_EQ(grid.getRows(), 2);
    EXPECT_EQ(grid.rowValue(0), 5);
    EXPECT_EQ(w.Caption(5, 1), QStringLiteral("Stepper"));
    EXPECT_EQ(w.Caption(5, 2), QStringLiteral("STEP SEQ  8"));
    EXPECT_EQ(w.Caption(4100, 2), QStringLiteral("CLASSIC"));
    EXPECT_EQ(w.Caption(9, 1), QString());
    Gallery::Render(w, QStringLiteral("ArpLib"));
    ExpectNoTextCut(&w);
    struct Case {
        int mode;
        int rows, first;
        const char* button;
    };
    // Mode 2 puts Arpy, 4100, before Stepper; mode 3 lists empty slots too, 8191 rows from number
    // 1; mode 4 drops program 5; mode 1 is back to number order.
    const Case cases[] = {{2, 2, 4100, "A...Z"}, {3, 8191, 1, "All"}, {4, 1, 4100, "User"}, {1, 2, 5, "Found"}};
    for (const Case& c : cases) {
        w.GridShow_Type(c.mode);
        EXPECT_EQ(grid.getRows(), c.rows) << c.mode;
        EXPECT_EQ(grid.rowValue(0), c.first) << c.mode;
        EXPECT_EQ(w.ButSEARCH()->Caption, QString::fromLatin1(c.button)) << c.mode;
    }
    // Resized to its minimum, the grid keeps whole rows and OK follows.
    w.resize(360, 428);
    EXPECT_EQ(w.ExitC()->pos(), QPoint(300, 388));
    w.close();
    EXPECT_FALSE(Arp_Module::ArpLib_on);
}

TEST_F(ArpLibrary, AChoiceSendsTheSectionAndTheEditProgramTakesItWithoutAsking) {
    TestSupport::SentMidi sent;
    TestSupport::RealOutbound real;
    ScopedValue<std::array<int64_t, 10001>> values{Arp_Module::ARP_VAL};
    Arp_Module::ARP_VAL[16] = 1; // a running arpeggiator stays on
    QSignalSpy shown(&ModelNotifications::instance(), &ModelNotifications::programPartChanged);
    ArpLib& w = ArpLib::instance();
    ASSERT_TRUE(w.SelectObject(4100));
    const std::vector<QByteArray> messages = sent.sysex();
    ASSERT_EQ(messages.size(), 1u);
    MemoryBlock section = ProgramFixtures::ClassicArpeggiator();
    // Byte 6 is the State: it takes the 1 from ARP_VAL[16], both in the message and in the edit
    // program's section.
    section.setByte(6, 1);
    MemoryBlock withHeader{0, 0, 0, 74};
    withHeader.append(section);
    const QByteArray packed = MIDI_codec_Module::Data_Pack(withHeader).toByteArray();
    EXPECT_EQ(messages[0], (QByteArray::fromHex("F0074603000200000306") + QByteArray::fromHex("0101") + packed)
                               .toHex(' ')
                               .toUpper());
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[3]->DAT_ARP, section);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.last().at(0).toInt(), 3);
    EXPECT_EQ(w.Cur_Obj, 4100);

    // An empty slot sends and changes nothing.
    EXPECT_FALSE(w.SelectObject(9));
    // sysex() hands over what was collected since the last call, so the message read above does
    // not count here. The selection itself still moves to 9.
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_EQ(w.Cur_Obj, 9);
}

// The view menu's loop closes the window: the chosen view reaches nothing of it.
TEST_F(ArpLibrary, AViewChosenAfterTheWindowWentReachesNothing) {
    QPointer<ArpLib> w = &ArpLib::instance();
    ScopedValue runner(MenuTree::Runner, [&w](const MenuTree&, QPoint) -> std::optional<int> {
        // Deletes the window while its own click handler waits for the menu, then returns a real
        // choice; a dismissal would give the handler nothing to apply and so test nothing.
        delete w.data();
        return 2;
    });
    emit w->ButSEARCH()->Click();
    EXPECT_TRUE(w.isNull());
}

TEST_F(ArpLibrary, AContextualClickAppliesNothing) {
    TestSupport::OutboundRecorder recorder;
    ModelOutbound::Scope scope(recorder);
    ArpLib& w = ArpLib::instance();
    w.show();
    CanvasEvents::press(*w.ABGrid(), 60, 24 + 10, Qt::RightButton);
    CanvasEvents::release(*w.ABGrid(), 60, 24 + 10, Qt::RightButton);
    EXPECT_TRUE(recorder.parts.empty());
    // The left click is the counter-check: it does apply a part, so the empty recorder before it
    // is due to the button and not to a dead grid.
    CanvasEvents::click(*w.ABGrid(), 60, 24 + 30);
    ASSERT_EQ(recorder.parts.size(), 1u);
    EXPECT_EQ(recorder.parts[0].channel, 3);
}

// A program that arrives or goes changes the list shown at once, in its view.
TEST_F(ArpLibrary, TheListFollowsTheStore) {
    ArpLib& w = ArpLib::instance();
    w.show();
    VtxGridControl& grid = *w.ABGrid();
    const auto listed = [&] {
        std::vector<int> v;
        for (int r = 0; r < grid.getRows(); ++r)
            v.push_back(grid.rowValue(r));
        return v;
    };
    ASSERT_EQ(listed(), (std::vector<int>{5, 4100}));
    D::NQ1OBJ->Program[4200]->DATA = StoredWith(ProgramFixtures::ClassicArpeggiator(), "Later");
    D::NQ1OBJ->Program[5]->DATA = MemoryBlock();
    // Neither 5 nor 4200 is named in the signal, so the list has to be read anew from the store;
    // one notice covers both writes.
    emit ModelNotifications::instance().storedObjectChanged(138, -1);
    // The list may be renewed a little later from the event loop; listed() reads the grid afresh
    // at each poll.
    EXPECT_TRUE(TestSupport::WaitFor([&] {
        return listed() == std::vector<int>{4100, 4200};
    })) << ::testing::PrintToString(listed());
}
