#include "editors/program/PadsCon.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/program/Cnt_STPOP_nor.h"
#include "editors/program/Cnt_VtxCont.h"
#include "editors/program/Pad_Cntrol.h"
#include "editors/program/Pad_CommonCon.h"
#include "editors/program/VtXCont.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Controller = NRPN_Module::Controller;
using TestSupport::SentMidi;
constexpr int kChannel = 2;

void moveTo(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A pad part as the instrument sends it: pads on, notes and velocities set.
MemoryBlock PadPart() {
    MemoryBlock part(292);
    part.setByte(19, 2); // Pads Control: notes and chords
    part.setByte(27, 0); // Pads Channel: auto
    part.setByte(22, 1); // Pads Program 300
    part.setByte(23, 44);
    part.setByte(287, 255); // Velocity Mode: per note
    part.setByte(291, 1);   // Single Pad Mode on
    for (int p = 0; p < 16; ++p)
        for (int k = 0; k < 8; ++k) {
            part.setByte(28 + 8 * p + k, 36 + p + k);
            part.setByte(156 + 8 * p + k, 100);
        }
    return part;
}

std::vector<Controller> Edit(int channel, std::vector<std::pair<int, int>> ccs) {
    std::vector<Controller> out;
    for (auto [cc, v] : ccs)
        out.push_back(
            {static_cast<uint8_t>(0xB0 + channel), static_cast<uint8_t>(cc), static_cast<uint8_t>(v)});
    return out;
}

// The pads editor of channel 2's edit program, with the program's pad part loaded.
class PadsEditor : public ::testing::Test {
protected:
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    std::shared_ptr<NQ1ProgClass> program = std::make_shared<NQ1ProgClass>();
    std::unique_ptr<PadsCon> panel;

    void SetUp() override {
        Win_Manage_Module::Pref_Control[0] = 1;
        NRPN_Module::Reset_NRPNs();
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        program->DAT_PAD = PadPart();
        panel = std::make_unique<PadsCon>(LayerRef{kChannel, 0});
        panel->resize(1100, 1250);
    }
    void load() { panel->set_AllPads(); }
    VtXCont& key(int pad, int slot) { return panel->Pad(pad).PadPar(slot); }
    VtXCont& common(int i) { return panel->PadCom().PadPar(i); }
};

} // namespace

TEST_F(PadsEditor, LoadingShowsThePartAndApplyingSettingsShowsWhatTheyAllow) {
    SentMidi sent;
    load();
    EXPECT_TRUE(sent.take().empty()); // loading never sends
    EXPECT_EQ(common(0).mValue, 2);
    EXPECT_EQ(common(2).mValue, 300);
    EXPECT_EQ(common(3).mValue, -1);
    EXPECT_EQ(common(3).ValueText(0, 0), QStringLiteral("PER NOTE"));
    EXPECT_EQ(key(3, 2).mValue, 36 + 3 + 2);
    EXPECT_TRUE(panel->PadsShown());
    EXPECT_TRUE(panel->ButP(0).isVisibleTo(panel.get()));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(common(i).Visible) << i;
    EXPECT_TRUE(key(0, 8).Visible); // per-note velocity shows the velocity column

    struct Case {
        const char* what;
        int offset, byte;
        bool padsShown, programShown, velocitiesShown;
    };
    const Case cases[] = {
        {"switches", 19, 255, false, true, true},
        {"arpeggiator", 19, 0, false, true, true},
        {"a byte out of range is not applied", 19, 128, false, true, true},
        {"notes again", 19, 2, true, true, true},
        {"current channel hides the program", 27, 255, true, false, true},
        {"auto velocity hides the velocities", 287, 0, true, false, false},
        {"fixed velocity", 287, 90, true, false, false},
        {"channel 5 shows the program", 27, 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->DAT_PAD.setByte(c.offset, c.byte);
        load();
        EXPECT_EQ(panel->PadsShown(), c.padsShown);
        EXPECT_EQ(common(1).Visible, c.padsShown);
        EXPECT_EQ(common(2).Visible, c.padsShown && c.programShown);
        EXPECT_EQ(key(7, 8).Visible, c.velocitiesShown);
        EXPECT_EQ(key(7, 0).Visible, true);
    }
    EXPECT_TRUE(sent.take().empty());

    // A short part leaves what it cannot hold as it was.
    program->DAT_PAD.resize(25);
    program->DAT_PAD.setByte(19, 0);
    load();
    EXPECT_EQ(common(0).mValue, 0);
    EXPECT_EQ(common(3).mValue, 90);
    EXPECT_EQ(key(15, 7).mValue, 36 + 15 + 7);
}

TEST_F(PadsEditor, AReceivedPadPartOfTheChannelReloadsThePanel) {
    load();
    program->DAT_PAD.setByte(28, 72);
    emit ModelNotifications::instance().programPartChanged(kChannel + 1,
                                                           ModelNotifications::ProgramPart::Pads);
    EXPECT_EQ(key(0, 0).mValue, 36);
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Common);
    EXPECT_EQ(key(0, 0).mValue, 36);
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Pads);
    EXPECT_EQ(key(0, 0).mValue, 72);
}

TEST_F(PadsEditor, EveryGestureSendsTheExactEditMessage) {
    SentMidi sent;
    load();
    Pad_Cntrol& pad3 = panel->Pad(3);
    VtXCont& k = key(3, 2); // Key 3 of pad 4, at 10, 92 on its pad
    k.set_Value(kChannel, 60);
    EXPECT_EQ(sent.take(),
              Edit(kChannel, {{110, 1}, {111, 0}, {112, 7}, {113, 3}, {114, 39}, {118, 64}, {119, 60}}));
    EXPECT_EQ(program->DAT_PAD.byteAt(54), 60); // the edit program keeps the edit

    // Drag from the value box: one step per pixel, limited to the range.
    CanvasEvents::press(pad3, 10 + 50, 92 + 5);
    CanvasEvents::drag(pad3, 10 + 55, 92 + 5);
    EXPECT_EQ(k.mValue, 65);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{114, 39}, {118, 64}, {119, 65}}));
    CanvasEvents::drag(pad3, 10 + 50 - 100, 92 + 5);
    EXPECT_EQ(k.mValue, -1);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{114, 39}, {118, 63}, {119, 127}}));
    CanvasEvents::release(pad3, 10 + 50 - 100, 92 + 5);
    EXPECT_EQ(program->DAT_PAD.byteAt(54), 255);

    // The velocity of the same note on another pad: only the pad and a4 change.
    key(5, 10).set_Value(kChannel, 100);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{113, 5}, {114, 47}, {118, 64}, {119, 100}}));
    EXPECT_EQ(program->DAT_PAD.byteAt(198), 100);

    // The wheel goes to the control under the last pointer position.
    Pad_Cntrol& pad0 = panel->Pad(0);
    VtXCont& vel = key(0, 8);
    vel.set_Value(kChannel, 127);
    sent.clear();
    EXPECT_FALSE(CanvasEvents::wheel(pad0, true)); // no pointer position yet: not handled
    moveTo(pad0, 94 + 60, 32 + 5);
    CanvasEvents::wheel(pad0, true); // down past the top: dropped
    EXPECT_EQ(vel.mValue, 127);
    EXPECT_TRUE(sent.take().empty());
    CanvasEvents::wheel(pad0, false);
    EXPECT_EQ(vel.mValue, 126);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{114, 45}, {118, 64}, {119, 126}}));
    Win_Manage_Module::Pref_Control[0] = -1; // "Scroll Up to Increase values"
    CanvasEvents::wheel(pad0, false);
    EXPECT_EQ(vel.mValue, 127);
    sent.clear();

    // Settings of all pads: Pads Program from the chooser, the others from their menus.
    panel->SelectProgram(4096);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{114, 33}, {118, 96}, {119, 0}}));
    EXPECT_EQ(program->DAT_PAD.byteAt(22), 16);
    EXPECT_EQ(program->DAT_PAD.byteAt(23), 0);
    panel->SelectProgram(8192); // beyond the range: refused
    EXPECT_TRUE(sent.take().empty());
    common(4).set_Value(kChannel, 0);
    EXPECT_EQ(sent.take(), Edit(kChannel, {{114, 36}, {118, 64}, {119, 0}}));
}

TEST_F(PadsEditor, EditsLandOnTheInstrument) {
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    rig.start(":NQ2 SE", ":NQ2 SE");
    load();
    struct Case {
        VtXCont* control;
        int value;
        DumpInstrument::EditKey at;
    };
    const Case cases[] = {
        {&key(0, 0), -1, {kChannel, 1, 0, 7, 0, 37}},   {&key(15, 7), 127, {kChannel, 1, 0, 7, 15, 44}},
        {&key(15, 15), 1, {kChannel, 1, 0, 7, 15, 52}}, {&common(0), 1, {kChannel, 1, 0, 7, 0, 32}},
        {&common(1), 16, {kChannel, 1, 0, 7, 0, 34}},   {&common(2), 8191, {kChannel, 1, 0, 7, 0, 33}},
        {&common(3), 0, {kChannel, 1, 0, 7, 0, 35}},    {&common(4), 1, {kChannel, 1, 0, 7, 0, 36}},
    };
    int applied = 0;
    for (const Case& c : cases) {
        c.control->set_Value(kChannel, c.value);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() == applied + 1; }));
        ++applied;
        EXPECT_EQ(synth.editValue(c.at), c.value) << c.at[5];
    }
}

TEST_F(PadsEditor, PressesOnPadControlsTakeTheValueBoxOnlyAndAClickAsksForThePopUp) {
    load();
    Pad_Cntrol& pad = panel->Pad(1);
    QSignalSpy pops(&pad, &Pad_Cntrol::Pop_Control);
    SentMidi sent;
    // Key 1 at 10, 32, 76 wide, its box from local x 36.
    CanvasEvents::press(pad, 10 + 36, 32 + 5);
    EXPECT_EQ(pad.CurrentControl(), -1);
    CanvasEvents::release(pad, 10 + 36, 32 + 5);
    CanvasEvents::press(pad, 10 + 37, 32 + 5);
    EXPECT_EQ(pad.CurrentControl(), 0);
    CanvasEvents::release(pad, 10 + 37, 32 + 5);
    ASSERT_EQ(pops.size(), 1);
    EXPECT_EQ(pops[0][1].toInt(), 0);
    // Moved and back before the release: a drag, no pop-up.
    CanvasEvents::press(pad, 10 + 50, 32 + 5);
    CanvasEvents::drag(pad, 10 + 51, 32 + 5);
    CanvasEvents::drag(pad, 10 + 50, 32 + 5);
    CanvasEvents::release(pad, 10 + 50, 32 + 5);
    EXPECT_EQ(pops.size(), 1);
    // Edges miss; a contextual click takes nothing.
    CanvasEvents::press(pad, 10, 33);
    EXPECT_EQ(pad.CurrentControl(), -1);
    CanvasEvents::press(pad, 10 + 50, 32 + 5, Qt::RightButton);
    EXPECT_EQ(pad.CurrentControl(), -1);
    CanvasEvents::release(pad, 10 + 50, 32 + 5, Qt::RightButton);
    EXPECT_EQ(pops.size(), 1);
    // The velocity column hidden: its place takes nothing.
    program->DAT_PAD.setByte(287, 0);
    load();
    sent.clear();
    CanvasEvents::press(pad, 94 + 60, 32 + 5);
    EXPECT_EQ(pad.CurrentControl(), -1);
    EXPECT_FALSE(CanvasEvents::wheel(pad, true));
    EXPECT_TRUE(sent.take().empty());
}

TEST_F(PadsEditor, CommonValueBoxesOpenTheirMenuAndPadsProgramTheChooser) {
    load();
    Pad_CommonCon& com = panel->PadCom();
    std::vector<MenuEntry> shown;
    QPoint shownAt;
    std::optional<int> answer;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint at) {
        shown = tree.entries;
        shownAt = at;
        return answer;
    });
    SentMidi sent;
    // Pads Control: box at the right end, 84 wide, of the control at 12, 32, 170 wide.
    answer = 2;
    CanvasEvents::click(com, 12 + 170 - 84 + 3, 32 + 5);
    ASSERT_EQ(shown.size(), 4u);
    const char* texts[] = {"Switch", "Arp", "CC Sequencer", "Note/Chords"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)].caption, QString::fromLatin1(texts[i]));
        EXPECT_EQ(shown[static_cast<size_t>(i)].tag, i - 1);
    }
    EXPECT_EQ(shownAt, com.mapToGlobal(QPoint(12 + 170 - 84, 32 + 20)));
    // The value already set is sent again.
    EXPECT_EQ(sent.take(),
              Edit(kChannel, {{110, 1}, {111, 0}, {112, 7}, {113, 0}, {114, 32}, {118, 64}, {119, 2}}));
    // Dismissed: nothing; on the caption: no menu.
    answer.reset();
    CanvasEvents::click(com, 12 + 170 - 84 + 3, 32 + 5);
    EXPECT_TRUE(sent.take().empty());
    shown.clear();
    CanvasEvents::click(com, 12 + 20, 32 + 5);
    EXPECT_TRUE(shown.empty());
    // Menus of the other settings hold every value.
    CanvasEvents::click(com, 12 + 170 - 40, 56 + 5);
    EXPECT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown.front().caption, QStringLiteral("Current"));
    CanvasEvents::click(com, 472 + 170 - 30, 32 + 5);
    EXPECT_EQ(shown.size(), 129u);
    // Choosing Switch hides the other settings and the pads.
    answer = -1;
    CanvasEvents::click(com, 12 + 170 - 40, 32 + 5);
    EXPECT_FALSE(panel->PadsShown());
    EXPECT_FALSE(common(3).Visible);
    // Pads Program asks for the chooser and shows no menu.
    answer = 2;
    CanvasEvents::click(com, 12 + 170 - 40, 32 + 5);
    QSignalSpy choose(panel.get(), &PadsCon::ChooseProgram);
    shown.clear();
    sent.clear();
    CanvasEvents::click(com, 202 + 250 - 80, 32 + 5);
    EXPECT_EQ(choose.size(), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(sent.take().empty());
}

TEST_F(PadsEditor, PageButtonsBringTheirRowOfPadsToTheTop) {
    load();
    const auto tops = [&] {
        std::vector<int> t;
        for (int row = 0; row < 4; ++row)
            t.push_back(panel->Pad(4 * row).y());
        return t;
    };
    // Right after creation the rows keep their form places, and "1 - 4" changes nothing.
    EXPECT_EQ(tops(), (std::vector<int>{87, 363, 639, 915}));
    emit panel->ButP(0).Click();
    EXPECT_EQ(tops(), (std::vector<int>{87, 363, 639, 915}));
    struct Case {
        int page;
        std::vector<int> tops;
    };
    const Case cases[] = {
        {2, {-1000, -600, 88, 364}},
        {3, {-1000, -600, -2060, 88}},
        {1, {-1000, 88, 364, 640}},
        {0, {88, 364, 640, 916}},
    };
    for (const Case& c : cases) {
        emit panel->ButP(c.page).Click();
        EXPECT_EQ(tops(), c.tops) << c.page;
        EXPECT_EQ(panel->Pad(4 * 2 + 3).y(), c.tops[2]); // a row moves as one
        EXPECT_EQ(panel->Pad(4 * 2 + 3).x(), 696);
    }
    panel->PadsPosition(7); // no such page: nothing moves
    EXPECT_EQ(tops(), (std::vector<int>{88, 364, 640, 916}));
}

TEST_F(PadsEditor, ValuePopUpAppliesWhatIsTypedAndSendsIt) {
    load();
    panel->show();
    struct Closer {
        ~Closer() { delete Cnt_STPOP_nor::ifOpen(); }
    } closer;
    panel->Pad_Pop_Control(&panel->Pad(0), 0);
    Cnt_STPOP_nor* popup = Cnt_STPOP_nor::ifOpen();
    ASSERT_NE(popup, nullptr);
    // Beside note 1 of pad 1 (control at 10, 32, box 40 wide, on the pad at 6, 87).
    const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(popup->geometry(), QRect(origin.x() - 28, origin.y() + 119, 80, 20));
    Cnt_VtxCont& combo = *popup->Combo();
    EXPECT_EQ(combo.count(), 129);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("None"));

    struct Case {
        int control;
        const char* typed;
        int64_t want;
    };
    const Case cases[] = {
        {8, "1", 1},
        {8, "12", 12},
        {8, "127", 127},
        {8, "9", 9},
        {8, " 12 ", 12},
        {0, "n", -1},
        // Each keystroke applies what the text begins so far: "C#4" stops at C# -1.
        {0, "c", 0},
        {0, "c# 4", 61},
        {0, "C#4", 1},
        {0, "   ", 1},
        {0, "zz", 1},
    };
    SentMidi sent;
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        VtXCont& control = panel->Pad(0).PadPar(c.control);
        if (c.control != opened) {
            panel->Pad_Pop_Control(&panel->Pad(0), c.control);
            opened = c.control;
        }
        combo.lineEdit()->clear();
        QTest::keyClicks(combo.lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(control.mValue, c.want);
    }
    // Every keystroke that began an entry sent its value at once (18 of them,
    // the first with its whole address); the others sent nothing.
    EXPECT_EQ(sent.take().size(), 18u * 3 + 4);

    // A setting of all pads has no pop-up.
    popup->hide();
    Cnt_STPOP_nor::instance().Show_Me(common(3), kChannel, 0, 0, 10, 10, 80);
    EXPECT_FALSE(Cnt_STPOP_nor::instance().isVisible());

    // Return applies once more and closes.
    panel->Pad_Pop_Control(&panel->Pad(0), 8);
    Cnt_STPOP_nor::instance().Combo()->lineEdit()->clear();
    QTest::keyClicks(Cnt_STPOP_nor::instance().Combo()->lineEdit(), QStringLiteral("50"));
    sent.clear();
    QPointer<Cnt_STPOP_nor> open = Cnt_STPOP_nor::ifOpen();
    CanvasEvents::key(*Cnt_STPOP_nor::instance().Combo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(sent.take().size(), 3u);
    EXPECT_EQ(key(0, 8).mValue, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull() || !open->isVisible());

    // A pad control that goes is no longer reached by the strip.
    panel->Pad_Pop_Control(&panel->Pad(2), 8);
    ASSERT_NE(Cnt_STPOP_nor::ifOpen(), nullptr);
    panel.reset();
    EXPECT_EQ(Cnt_STPOP_nor::instance().Combo()->VTXC(), nullptr);
    QTest::keyClicks(Cnt_STPOP_nor::instance().Combo()->lineEdit(), QStringLiteral("7")); // reaches nothing
}

TEST_F(PadsEditor, GalleryShowsThePadsWithTheirValues) {
    program->DAT_PAD.setByte(28, 60);
    load();
    panel->resize(1030, 900);
    const QImage image = Gallery::Render(*panel, QStringLiteral("PadsCon"));
    ExpectNoTextCut(panel.get());
    EXPECT_EQ(image.size(), QSize(1030, 900));
    EXPECT_EQ(panel->PadCom().geometry(), QRect(10, 0, 680, 86));
    EXPECT_EQ(panel->Pad(5).geometry(), QRect(236, 363, 224, 270));
    EXPECT_EQ(panel->ButP(3).geometry(), QRect(864, 56, 54, 20));
    EXPECT_EQ(key(0, 0).ValueText(0, 0), QStringLiteral("C 4"));
    EXPECT_EQ(key(0, 8).ValueText(0, 0), QStringLiteral("100"));
    EXPECT_EQ(common(0).ValueText(0, 0), QStringLiteral("Note/Chords"));
    // Key 1's value box on pad 1 is black with a light text, not the skin.
    const QPoint box = panel->Pad(0).pos() + QPoint(10 + 36 + 2, 32 + 2 + 1);
    EXPECT_EQ(qRed(image.pixel(box)), 0);
    // The title's light text lies on the pad's skin.
    bool titled = false;
    for (int x = 22; x < 70 && !titled; ++x)
        for (int y = 8; y < 21 && !titled; ++y)
            titled = qGray(image.pixel(panel->Pad(0).pos() + QPoint(x, y))) > 200;
    EXPECT_TRUE(titled);
    // Beside the common panel, above the page buttons: the window's ground.
    EXPECT_EQ(image.pixel(900, 20), qRgb(0x14, 0x16, 0x18));
}
