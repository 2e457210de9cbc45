#include "editors/organ/RQ8Win.h"

#include "OrganEditorFixture.h"

#include "editors/organ/RQ8_Module.h"
#include "editors/organ/RQC_Panel.h"
#include "editors/program/PrgCOMM.h"
#include "windows/frame/RenWin.h"
#include "midi/NRPN_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_SetupModule.h"
#include "params/VP_Module.h"
#include "platform/Fonts.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "ui/widgets/canvas/EnvASRClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/values/HSlider.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

using namespace OrganTest;

QRect rectOf(const VtXVirPRGCont& c) {
    return {int(c.Left), int(c.Top), int(c.width), int(c.Height)};
}

// Every control a section hosts lies inside it, where it can be pressed:
// nothing is cut by the section's edge or by its neighbour.
TEST_F(OrganEditor, EveryHostedControlLiesInsideItsSection) {
    RQ8Win& w = open();
    for (bool globals : {true, false}) {
        SCOPED_TRACE(globals ? "globals on" : "globals off");
        program->GlobalsON = globals;
        w.DisplayAll();
        for (RQC_Panel* p : w.Panels()) {
            const QRect inside(0, 0, p->width(), p->height());
            ASSERT_FALSE(p->Controls().empty()) << p->objectName().toStdString();
            for (size_t i = 0; i < p->Controls().size(); ++i) {
                const VtXVirPRGCont& c = *p->Controls()[i];
                SCOPED_TRACE(p->objectName().toStdString() + " " + c.caption.toStdString());
                // A hidden control is only there to take its updates; "Leak
                // Mode" stands past the section's right edge, never seen.
                if (!c.Visible || c.Left >= p->width())
                    continue;
                EXPECT_TRUE(inside.contains(rectOf(c))) << rectOf(c).x() << "," << rectOf(c).y();
                const QPoint centre = rectOf(c).center();
                EXPECT_EQ(p->HitTest(centre.x(), centre.y()), int(i));
            }
        }
        // The ASR 2 knobs in force are the program's while its globals are on.
        RQC_Panel& asr = *w.Panel("ASR");
        for (int point = 1; point <= 3; ++point) {
            EXPECT_TRUE(asr.Hosts(VTXCOM[size_t(62 + point)].get()));
            EXPECT_EQ(VTXCOM[size_t(62 + point)]->Visible, globals) << point;
            EXPECT_EQ(VTXLAY[size_t(92 + point)]->Visible, !globals) << point;
        }
    }
    // Sections of one band do not overlap, and each stays on the page.
    const QRect page(0, 0, RQ8Win::kWidth - 20, 4000);
    for (RQC_Panel* a : w.Panels()) {
        EXPECT_TRUE(page.contains(a->geometry())) << a->objectName().toStdString();
        for (RQC_Panel* b : w.Panels())
            if (a != b && a->Spec().band == b->Spec().band) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
    }
    // The functions: every cell of both sets inside the section.
    FunWinCon& fun = *w.Functions();
    for (int n = 112; n <= 123; ++n)
        EXPECT_TRUE(QRect(0, 0, fun.width(), fun.height()).contains(rectOf(*VTXLAY[size_t(n)]))) << n;
    for (int n : {67, 68, 69, 77, 78, 79})
        EXPECT_TRUE(QRect(0, 0, fun.width(), fun.height()).contains(rectOf(*VTXCOM[size_t(n)]))) << n;
    // The ASR graphs lie inside their section, clear of its controls.
    RQC_Panel& asr = *w.Panel("ASR");
    for (int k = 0; k < 2; ++k) {
        const QRect graph = w.EnvASR(k)->geometry();
        EXPECT_TRUE(QRect(0, 0, asr.width(), asr.height()).contains(graph)) << k;
        for (const VtXVirPRGCont* c : asr.Controls())
            EXPECT_FALSE(c->Visible && graph.intersects(rectOf(*c))) << k << " " << c->caption.toStdString();
    }
    // Controls the layout parks off the page are not hosted.
    EXPECT_FALSE(w.Panel("ToneWheel")->Hosts(VTXRQ8[3].get()));
    EXPECT_FALSE(w.Panel("ProgramFX")->Hosts(VTXCOM[83].get()));
}

// Each value box of the "Misc." section shows its caption left of its value.
TEST_F(OrganEditor, MiscValueBoxesShowTheirCaptions) {
    RQ8Win& w = open();
    w.DisplayAll();
    RQC_Panel& misc = *w.Panel("Misc");
    QImage shown(misc.size(), QImage::Format_ARGB32);
    shown.fill(Qt::black);
    misc.render(&shown);
    // The captions' light grey: no part of the dark skin comes near it.
    const auto captionInk = [](QRgb p) {
        const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
        const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
        return lo > 0x90 && hi - lo < 0x18;
    };
    for (const int organ : {68, 70, 87}) {
        const VtXVirPRGCont& c = *VTXRQ8[size_t(organ)];
        SCOPED_TRACE(c.caption.toStdString());
        ASSERT_TRUE(misc.Hosts(&c));
        const QRect captionArea =
            QRect(int(c.Left), int(c.Top), int(c.width - c.ValueLabWidth), int(c.Height)) & shown.rect();
        int ink = 0;
        for (int y = captionArea.top(); y <= captionArea.bottom(); ++y)
            for (int x = captionArea.left(); x <= captionArea.right(); ++x)
                ink += captionInk(shown.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(ink, 20) << "no caption drawn at " << c.Left << "," << c.Top;
    }
}

// One drag on a knob of each section: the edit reaches the instrument once
// the gesture is over (at once or through the deferred send), with the value
// the cache holds, on the current channel.
TEST_F(OrganEditor, EachSectionEditsItsProgramEndToEnd) {
    RQ8Win& w = open();
    using S = ModelOutbound::Sender;
    struct Case {
        const char* panel;
        S sender;
        int number;
    };
    const Case cases[] = {
        {"ToneWheel", S::RQ8, 25},      {"EQ", S::RQ8, 36},       {"Percussion", S::RQ8, 52},
        {"Misc", S::RQ8, 12},           {"DrawBar", S::RQ8, 14},  {"Output", S::Program, 55},
        {"PitchAmp", S::LayerRQ8, 213}, {"LFO1", S::LayerRQ8, 0}, {"ProgramFX", S::Program, 0},
    };
    const auto cached = [](S sender, int n) -> int64_t {
        switch (sender) {
        case S::RQ8:
            return PRG_RQ8(kChannel, n);
        case S::Program:
            return PRG_COM(kChannel, n);
        default:
            return PRG_LAY(kChannel, 0, n);
        }
    };
    // The index of a control in the table its sender edits; -1 when not there.
    const auto indexIn = [](S sender, const VtXVirPRGCont* control) {
        const auto find = [control](const auto& table) {
            for (size_t i = 0; i < table.size(); ++i)
                if (table[i].get() == control)
                    return int(i);
            return -1;
        };
        return sender == S::RQ8 ? find(VTXRQ8) : sender == S::Program ? find(VTXCOM) : find(VTXLAY);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        RQC_Panel& panel = *w.Panel(c.panel);
        w.ArrControls(panel.Spec().band);
        // The case's knob, or the first the section hosts when the case names none.
        VtXVirPRGCont* knob = nullptr;
        for (VtXVirPRGCont* k : panel.Controls())
            if (k->CntType == ControlRows::kKnob && k->Visible &&
                (c.number == 0 || indexIn(c.sender, k) == c.number)) {
                knob = k;
                break;
            }
        ASSERT_NE(knob, nullptr);
        const int n = indexIn(c.sender, knob);
        ASSERT_GE(n, 0) << "hosted from the table of its sender";
        const int64_t before = cached(c.sender, n);
        const QPoint at = rectOf(*knob).center();
        out.edits.clear();
        CanvasEvents::press(panel, at.x(), at.y());
        // Towards the end of the range with room to move: up from the bottom, down from the top.
        const int dir = before >= knob->Max ? 1 : -1;
        for (int step = 1; step <= 6; ++step)
            CanvasEvents::drag(panel, at.x(), at.y() + dir * 4 * step);
        CanvasEvents::release(panel, at.x(), at.y() + dir * 24);
        const int64_t after = cached(c.sender, n);
        EXPECT_NE(after, before);
        const auto last = [&]() -> const ModelOutbound::EditMessage* {
            for (auto it = out.edits.rbegin(); it != out.edits.rend(); ++it)
                if (it->sender == c.sender && it->number == n)
                    return &*it;
            return nullptr;
        };
        ASSERT_TRUE(WaitFor([&] { return last() && last()->value == after; })) << "parameter " << n;
        EXPECT_EQ(last()->channel, kChannel);
        CanvasEvents::leave(panel);
    }
}

// A drawbar drag through the control-map rows' owner as the program
// registers it at start-up: each step is the row's edit message with the
// drawbar's value, the channel's control map keeps it and the organ segment
// keeps the drawbar's byte.
TEST_F(OrganEditor, DrawbarDragGoesOutThroughTheControlMapRows) {
    New_SetupModule::Initialize_VTXSTP();
    ASSERT_NE(VtxOwners::Peek({VtxOwners::Domain::ControlMap, VtxOwners::kAnyGroup}), nullptr);
    RQ8Win& w = open();
    // The program's control map: the 8' drawbar (control 22) in its second row;
    // the program keeps its copy, the channel's table is the one the rows edit.
    const MemoryBlock map{0, 3, 0, 3, 1, 6, 0, 20, 1, 22, 64, 21, 1, 90, 0, 22};
    program->DAT_VPS = map;
    program->Display_VPT(kChannel);
    VP_Module::INFOVP[kChannel].Decode_VP(map);
    ASSERT_EQ(RQ8_Module::VP_RQ8_Map(kChannel, 74), std::optional<int>(1));

    // Continuous drawbars: the row carries the drawbar's value as it is.
    PRG_RQ8(kChannel, 8) = 0;
    VTXRQ8[74]->ImageX(kChannel, 0); // takes the channel's range as it is drawn
    RQC_Panel& bars = *w.Panel("DrawBar");
    const VtXVirPRGCont& bar = *VTXRQ8[74];
    const QPoint centre = rectOf(bar).center();
    ASSERT_EQ(bars.Controls()[size_t(bars.HitTest(centre.x(), centre.y()))], &bar);
    out.edits.clear();
    // Every value the drawbar takes during the gesture, in order.
    std::vector<int64_t> values;
    int64_t shown = PRG_RQ8(kChannel, 74);
    const auto note = [&] {
        if (PRG_RQ8(kChannel, 74) != shown)
            values.push_back(shown = PRG_RQ8(kChannel, 74));
    };
    const int down = shown > bar.Max / 2 ? 1 : -1;
    CanvasEvents::press(bars, centre.x(), centre.y());
    note();
    for (int dy = 6; dy < int(bar.Height) / 2 - 6; dy += 6) {
        CanvasEvents::drag(bars, centre.x(), centre.y() + down * dy);
        note();
    }
    CanvasEvents::release(bars, centre.x(), centre.y() + down * (int(bar.Height) / 2 - 6));
    note();
    ASSERT_GE(values.size(), 2u);
    // One row message per step, each with that step's value.
    std::vector<int64_t> sent;
    for (const auto& m : out.edits) {
        EXPECT_EQ(std::tuple(m.channel, m.cls, m.a1, m.a2, m.a3, m.a4), std::tuple(kChannel, 1, 1, 9, 1, 1))
            << "class 1, the row's subsystem, row 1";
        sent.push_back(m.value);
    }
    EXPECT_EQ(sent, values);
    EXPECT_EQ(VP_Module::INFOVP[kChannel].Collect_VP().byteAt(4 + 4 * 1 + 2), values.back());
    EXPECT_EQ(program->DAT_K.byteAt(74), int(127 - values.back()))
        << "the segment holds the number the drawbar shows";
}

TEST_F(OrganEditor, FunctionsFollowTheGlobalsAndTheirSlidersSend) {
    RQ8Win& w = open();
    FunWinCon& fun = *w.Functions();
    using S = ModelOutbound::Sender;
    struct Case {
        bool globals;
        const char* row2;
        int slider;
        S sender;
        int number;
    };
    const Case cases[] = {
        {false, "FUNCTION 2", 113, S::LayerRQ8, 113},
        {true, "GLB FUN 2", 113, S::Program, 68},
        {true, "GLB FUN 2", 112, S::LayerRQ8, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row2 + std::to_string(c.slider));
        program->GlobalsON = c.globals;
        w.DisplayAll();
        w.ArrControls(8);
        EXPECT_EQ(fun.ST(1)->text(), c.row2);
        EXPECT_EQ(fun.y(), 62);
        out.edits.clear();
        emit fun.SliD(c.slider)->Change(200);
        ASSERT_FALSE(out.edits.empty());
        EXPECT_EQ(out.edits.back().sender, c.sender);
        EXPECT_EQ(out.edits.back().number, c.number);
        EXPECT_EQ(out.edits.back().value, 200);
    }
    // A change from elsewhere moves the slider and sends nothing back.
    program->GlobalsON = false;
    w.DisplayAll();
    out.edits.clear();
    PRG_LAY(kChannel, 0, 114) = 150;
    w.Par_SetValueL(114);
    EXPECT_EQ(fun.SliD(114)->Value(), 150);
    EXPECT_TRUE(out.edits.empty());
}

// The ASR graphs: a dragged point edits the parameter it shows, and a change
// of that parameter moves the point; ASR 2 is the program's global ASR while
// its globals are on, with the markers saying so.
TEST_F(OrganEditor, AsrGraphsEditTheirTimesAndFollowTheGlobals) {
    RQ8Win& w = open();
    using S = ModelOutbound::Sender;
    struct Case {
        bool globals;
        int graph, point;
        S sender;
        int number;
    };
    const Case cases[] = {
        {false, 0, 2, S::LayerRQ8, 89},
        {false, 1, 3, S::LayerRQ8, 95},
        {true, 1, 1, S::Program, 63},
        {true, 0, 1, S::LayerRQ8, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.globals << " " << c.graph << " " << c.point);
        program->GlobalsON = c.globals;
        w.DisplayAll();
        EXPECT_EQ(w.GLASR()->isVisibleTo(&w), c.globals);
        EXPECT_EQ(w.GLLFO()->isVisibleTo(&w), c.globals);
        EXPECT_EQ(w.ASRCap(2)->isVisibleTo(&w), !c.globals);
        EXPECT_TRUE(w.ASRCap(1)->isVisibleTo(&w));
        EXPECT_EQ(w.EnvASR(1)->AltCol, c.globals);
        out.edits.clear();
        emit w.EnvASR(c.graph)->ValueChangedX(c.point, 77);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].sender, c.sender);
        EXPECT_EQ(out.edits[0].number, c.number);
        EXPECT_EQ(out.edits[0].value, 77);
        EXPECT_EQ(w.EnvASR(c.graph)->ValueX[size_t(c.point)], 77) << "the point follows the stored value";
    }
    // While the globals are on, the layer's own ASR 2 does not move the graph.
    const int64_t shown = w.EnvASR(1)->ValueX[2];
    PRG_LAY(kChannel, 0, 94) = shown + 5;
    w.Par_SetValueL(94);
    EXPECT_EQ(w.EnvASR(1)->ValueX[2], shown);
}

TEST_F(OrganEditor, HeaderCommandsOpenTheirMenusBelowTheButtons) {
    RQ8Win& w = open();
    w.move(120, 80);
    std::vector<std::pair<QStringList, QPoint>> shown;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [&](const MenuTree& menu, QPoint at) -> std::optional<int> {
            QStringList captions;
            for (const MenuEntry& e : menu.entries)
                if (!e.separator && !e.caption.isEmpty())
                    captions << e.caption;
            shown.push_back({captions, at});
            return std::nullopt; // dismissed
        }};
    w.NoDump = false;
    CanvasEvents::click(*w.ButF(1), 5, 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first,
              (QStringList{"Save RQ8 Program: " + QString::fromLatin1(program->ProgramName()).trimmed(),
                           "Load RQ8 Program "}));
    EXPECT_EQ(shown[0].second, w.ButF(1)->mapToGlobal(QPoint(0, w.ButF(1)->height())));
    EXPECT_TRUE(w.NoDump) << "a dismissed file menu still skips the next request";

    out.edits.clear();
    CanvasEvents::click(*w.ButF(0), 5, 5);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first, (QStringList{"Copy RQ8 Program", "Add to Program Library"}));
    EXPECT_EQ(shown[1].second, w.ButF(0)->mapToGlobal(QPoint(0, w.ButF(0)->height())));
    EXPECT_TRUE(out.edits.empty() && out.dumps.empty());

    // Write, Params and Arp open the program windows' own windows: nothing
    // (a log line) while those do not exist, the window once one is there.
    EXPECT_EQ(w.ButF(6)->toolTip(), "Program Virtual Parameters ");
    QStringList opened;
    ScopedValue bound(Commands::Bound, decltype(Commands::Bound){});
    const std::pair<Button_Class*, QString> commands[] = {
        {w.ButF(5), "write"}, {w.ButF(6), "control map"}, {w.ButARP(), "arpeggiator"}};
    for (const auto& [button, window] : commands)
        CanvasEvents::click(*button, 5, 5);
    EXPECT_TRUE(opened.isEmpty());
    ScopedCommand write(Commands::Names::ProgramWrite, [&] { opened << "write"; });
    ScopedCommand map(Commands::Names::ProgramControlMap, [&] { opened << "control map"; });
    ScopedCommand arp(Commands::Names::ProgramArpeggiator, [&] { opened << "arpeggiator"; });
    for (const auto& [button, window] : commands) {
        CanvasEvents::click(*button, 5, 5);
        EXPECT_EQ(opened.value(opened.size() - 1), window);
    }
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(shown.size(), 2u) << "no menu for them";
}

TEST_F(OrganEditor, TheNameLineRenamesTheEditProgram) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    RQ8Win& w = open();
    RecordingPrompt prompt;
    RenWin& pop = RenWin::instance();
    QLineEdit& field = *pop.RenText;

    w.LCD_Click(1);
    EXPECT_FALSE(field.isVisible()) << "only the name line renames";

    w.LCD_Click(0);
    ASSERT_TRUE(field.isVisible());
    EXPECT_EQ(pop.geometry(), QRect(w.LCD()->mapToGlobal(QPoint(0, 0)), QSize(w.LCD()->width(), 25)));
    EXPECT_EQ(pop.FunctionX, QStringLiteral("ProgComEdit"));
    EXPECT_EQ(pop.PrNo, kChannel);
    EXPECT_EQ(field.text(), QString::fromLatin1(program->ProgramName()).trimmed())
        << "the name without the number";

    // The common part the instrument holds for the channel's edit buffer, read as a name.
    const auto sentName = [&]() -> std::optional<QByteArray> {
        const auto part = synth.part(DumpInstrument::Key(0, 2, kChannel, 0, 0));
        NQ1ProgClass p;
        if (!part || !p.Unpack_Common(part->chopped(1)))
            return std::nullopt;
        return p.ProgramName();
    };
    struct Case {
        QString typed;
        QByteArray name; // the program's name after Return; empty: unchanged
        bool refused;
        bool emptied = false; // renamed to 20 NUL bytes
    };
    const QByteArray original = program->ProgramName();
    const Case cases[] = {
        {QString::fromLatin1(original).trimmed(), {}, false},
        {"", {}, false, true},
        {QStringLiteral("Jazz Organ \u00e9 Extra Long Name"), "Jazz Organ  Extr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int told = int(prompt.messages.size());
        w.LCD_Click(0);
        field.setText(c.typed);
        CanvasEvents::key(field, Qt::Key_Return);
        EXPECT_FALSE(field.isVisible());
        EXPECT_EQ(int(prompt.messages.size()) - told, c.refused ? 1 : 0);
        if (c.emptied) {
            EXPECT_EQ(program->ProgramName(), QByteArray()) << "an emptied name renames";
            ASSERT_TRUE(InstrumentRig::WaitFor([&] { return sentName() == QByteArray(); }));
            continue;
        }
        EXPECT_EQ(program->ProgramName().trimmed(), (c.name.isEmpty() ? original : c.name).trimmed());
        if (c.name.isEmpty()) {
            EXPECT_FALSE(sentName().has_value()) << "nothing sent";
        }
    }
    ASSERT_TRUE(
        InstrumentRig::WaitFor([&] { return sentName() && sentName()->trimmed() == "Jazz Organ  Extr"; }));
    EXPECT_TRUE(w.LCD()->Caption[0].contains("Jazz Organ  Extr"));

    // Escape is typing: the field stays open and the name is kept.
    w.LCD_Click(0);
    field.setText("Other");
    CanvasEvents::key(field, Qt::Key_Escape);
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.text(), "Other");
    EXPECT_EQ(program->ProgramName().trimmed(), "Jazz Organ  Extr");
    pop.HideMe();
}

} // namespace

namespace {

// The pixels of an image that carry the footage captions' blue.
std::vector<bool> FootageInk(const QImage& image, int rows) {
    std::vector<bool> ink;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink.push_back(qBlue(p) - qRed(p) > 80 && qGreen(p) - qRed(p) > 50);
        }
    return ink;
}

} // namespace

// The footage captions over the drawbars are drawn in Arial 10, bold and
// italic: the panel's strip above the bars matches a bold italic rendering
// of them more closely than an upright one.
TEST_F(OrganEditor, DrawbarFootageCaptionsAreBoldItalic) {
    RQ8Win& w = open();
    RQC_Panel& bars = *w.Panel("DrawBar");
    constexpr int kStrip = 21; // the captions stand on the baseline 17, above the bars' backdrop
    QImage shown(bars.size(), QImage::Format_ARGB32);
    shown.fill(Qt::black);
    bars.render(&shown);
    const std::vector<bool> seen = FootageInk(shown, kStrip);
    ASSERT_GT(std::count(seen.begin(), seen.end(), true), 50) << "no captions drawn";

    const char* const footages[] = {"16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'"};
    const auto differing = [&](bool italic) {
        QImage drawn(bars.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::black);
        QPainter p(&drawn);
        QFont f = Platform::TextFont(QStringLiteral("Arial"));
        f.setPixelSize(10);
        f.setBold(true);
        f.setItalic(italic);
        p.setFont(f);
        p.setPen(QColor(0x00, 0xAB, 0xDF));
        for (int i = 0; i < 9; ++i) {
            const QString text = QString::fromLatin1(footages[i]);
            const int left = int(VTXRQ8[size_t(72 + i)]->Left);
            p.drawText(QPointF(left + (40 - QFontMetrics(f).horizontalAdvance(text)) / 2, 17), text);
        }
        p.end();
        const std::vector<bool> ink = FootageInk(drawn, kStrip);
        int n = 0;
        for (size_t i = 0; i < ink.size(); ++i)
            n += ink[i] != seen[i];
        return n;
    };
    const int italic = differing(true);
    const int upright = differing(false);
    EXPECT_LT(italic * 4, upright) << italic << " pixels differ from italic, " << upright << " from upright";
}
