#include "editors/layer/LayerContainer.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "midi/ClockWin.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/LayerPageState.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>

#include <map>
#include <memory>
#include <optional>

using namespace New_ProgramModule;
using P = LayerContainer::Panel;

namespace {

constexpr int kChannel = 5;

void Hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

struct WindowGuard {
    ~WindowGuard() {
        if (LAYR::exists())
            delete &LAYR::instance();
    }
};

// Records the area each watched widget paints.
class PaintLog : public QObject {
public:
    void watch(QWidget* w, const QString& name) {
        w->installEventFilter(this);
        m_names[w] = name;
    }
    std::map<QString, QRegion> painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (auto it = m_names.find(o); it != m_names.end())
                painted[it->second] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    std::map<QObject*, QString> m_names;
};

// The page tables with their owners and an edit program of some layers on
// the channel, its last layer the one on display.
class LayerPage : public ::testing::Test {
protected:
    NQ1ProgClass& Bring(int layers) { return state.Bring(layers); }

    TestSupport::LayerPageState state{kChannel};
    TestSupport::OutboundRecorder& out = state.out;
};

class LayerWindowEdits : public LayerPage, public ::testing::WithParamInterface<int> {
protected:
    WindowGuard guard;
};

} // namespace

// A wheel notch over a control of any panel of the opened window reaches the
// instrument as that parameter's edit of the layer on display, and the edit
// program holds it; the panels are the page's own, on its section rectangles.
TEST_P(LayerWindowEdits, WheelOnAPanelLandsOnTheInstrumentAndInTheEditProgram) {
    const int layers = GetParam();
    NQ1ProgClass& program = Bring(layers);
    const int shown = layers - 1;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(shown, true);
    LayerContainer& page = *w.dral_L;

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    // The start-up may have read the user's wheel direction; the steps below go up.
    Win_Manage_Module::Pref_Control[0] = 1;

    struct Case {
        const char* name;
        QWidget* panel;
        int x, y;
        int parameter;
    };
    const Case cases[] = {
        {"keymap", page.panel(P::Key), -1, -1, 2},
        {"output", page.panel(P::Out), 170, 50, 79},
        {"asr", page.panel(P::ASRP), 600, 60, 93},
        {"amp envelope controls", page.panel(P::ECNT), 300, 320, 127},
        {"amp envelope mode", page.panel(P::ENV1P), 200, 20, 41},
        {"title bar", w.LRC_BAR, 900, 60, 11},
        {"dsp control", page.panel(P::DSP), -1, -1, 213},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.panel);
        // From the bottom of the range up one step, whatever the fixture holds.
        const VtXVirPRGCont& control = *VTXLAY[size_t(c.parameter)];
        PRG_LAY(kChannel, shown, c.parameter) = control.Min;
        page.DisplayLayer(kChannel, shown);
        w.LRC_BAR->update_Group();
        CanvasEvents::render(*c.panel);
        const int64_t first = program.LAY_X[0]->DAT_L[size_t(c.parameter)];
        const int applied = synth.editsApplied();
        // -1: the middle of the control.
        const int x = c.x >= 0 ? c.x : int(control.Left + control.width / 2);
        const int y = c.y >= 0 ? c.y : int(control.Top + control.Height / 2);
        Hover(*c.panel, x, y);
        CanvasEvents::wheel(*c.panel, true);
        const int64_t value = control.Min + 1;
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
        if (c.parameter == 11) {
            // The velocity range travels as one value at the address of its
            // low end: 8 x high + (7 - low) in its low six bits.
            const NRPN_Module::Address a = NRPN_Module::LayerAddress(10);
            const std::optional<int> wire = synth.editValue({kChannel, 2, shown, a.a2, a.a3, a.a4});
            ASSERT_TRUE(wire);
            EXPECT_EQ(*wire % 64, 8 * value + 7 - program.LAY_X[size_t(shown)]->DAT_L[10]);
        } else {
            const NRPN_Module::Address a = NRPN_Module::LayerAddress(c.parameter);
            EXPECT_EQ(synth.editValue({kChannel, 2, shown, a.a2, a.a3, a.a4}), value);
        }
        EXPECT_EQ(program.LAY_X[size_t(shown)]->DAT_L[size_t(c.parameter)], value);
        EXPECT_EQ(PRG_LAY(kChannel, shown, c.parameter), value);
        EXPECT_EQ(program.LAY_X[0]->DAT_L[size_t(c.parameter)], first);
    }
    // The user mode of the amp envelope took its time and level controls away.
    for (int id : {28, 34, 35, 40, 42, 43})
        EXPECT_FALSE(VTXLAY[size_t(id)]->Visible) << id;
}

INSTANTIATE_TEST_SUITE_P(ThreeAndThirtyTwoLayers, LayerWindowEdits, ::testing::Values(3, 32));

// A change the model announces for the layer on display repaints the one
// control on the panel its group names, and nothing else; changes of other
// layers, other channels and controls the page does not show repaint nothing.
TEST_F(LayerPage, AnnouncedChangesRepaintOneControlOnTheirPanel) {
    Bring(3);
    LayerContainer page{LayerRef{kChannel, 2}};
    page.resize(LayerContainer::kWidth, 3000); // every row on show
    page.show();
    PaintLog log;
    const std::pair<P, const char*> watched[] = {
        {P::Key, "keymap"}, {P::Com, "layer"},  {P::Out, "output"},    {P::FX, "fx"},    {P::ENV1P, "env1"},
        {P::ECNT, "ecnt"},  {P::ENV2P, "env2"}, {P::ENV3P, "env3"},    {P::ASRP, "asr"}, {P::LFO1, "lfo1"},
        {P::LFO2, "lfo2"},  {P::ALGP, "alg"},   {P::Fun, "functions"},
    };
    for (const auto& [p, name] : watched)
        log.watch(page.panel(p), QString::fromLatin1(name));
    auto settle = [&] {
        ASSERT_TRUE(MidiRig::waitFor([&] {
            QApplication::processEvents();
            return !page.panel(P::Key)->visibleRegion().isEmpty();
        }));
        QApplication::processEvents();
        log.painted.clear();
    };
    auto& hub = ModelNotifications::instance();
    struct Case {
        const char* what;
        int channel, layer, parameter;
        const char* panel; // nullptr: nothing repainted
        int control;       // the control whose rectangle is repainted
        bool beside;       // with the graph or slider that shows the same value beside it
    };
    const int l = 2;
    const Case cases[] = {
        {"key map", kChannel, l, 2, "keymap", 2, false},
        {"output pan", kChannel, l, 79, "output", 79, false},
        {"level: the output's second control", kChannel, l, 76, "output", 302, false},
        {"envelope 2 time", kChannel, l, 44, "env2", 44, true},
        {"envelope 3 level", kChannel, l, 73, "env3", 73, true},
        {"asr 2 delay", kChannel, l, 93, "asr", 93, true},
        {"lfo 1", kChannel, l, 100, "lfo1", 100, false},
        {"lfo 2", kChannel, l, 105, "lfo2", 105, false},
        {"amp envelope controls", kChannel, l, 140, "ecnt", 140, false},
        {"function input and its slider", kChannel, l, 112, "functions", 112, true},
        {"another layer", kChannel, 0, 79, nullptr, 0, false},
        {"another channel", kChannel + 1, l, 79, nullptr, 0, false},
        {"key zone: the window's strip", kChannel, l, 106, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        emit hub.layerParameterChanged(c.channel, c.layer, c.parameter);
        if (c.panel) {
            ASSERT_TRUE(MidiRig::waitFor([&] {
                QApplication::processEvents();
                return log.painted.count(QString::fromLatin1(c.panel)) > 0;
            }));
            const VtXVirPRGCont& control = *VTXLAY[size_t(c.control)];
            QRect r(int(control.Left), int(control.Top), int(control.width), int(control.Height));
            if (c.beside)
                for (const auto& [p, name] : watched)
                    if (QString::fromLatin1(name) == QString::fromLatin1(c.panel))
                        for (QWidget* child :
                             page.panel(p)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                            if (child->isVisible())
                                r |= child->geometry();
            const QRect painted = log.painted.at(QString::fromLatin1(c.panel)).boundingRect();
            EXPECT_TRUE(r.contains(painted)) << "painted " << painted.x() << "," << painted.y() << " "
                                             << painted.width() << "x" << painted.height();
        }
        QApplication::processEvents();
        for (const auto& [name, region] : log.painted)
            if (!c.panel || name != QString::fromLatin1(c.panel))
                ADD_FAILURE() << name.toStdString() << " repainted";
    }
}

// The mode parameters decide what is on show as soon as their change is
// announced, and the program's globals switch moves the ASR 2, LFO 2 and
// function rows to the program's own parameters.
TEST_F(LayerPage, ModeChangesShowAndHideTheirControls) {
    NQ1ProgClass& program = Bring(3);
    const int l = 2;
    LayerContainer page{LayerRef{kChannel, l}};
    page.DisplayLayer(kChannel, l);
    auto& hub = ModelNotifications::instance();
    auto announce = [&](int parameter, int64_t value) {
        PRG_LAY(kChannel, l, parameter) = value;
        emit hub.layerParameterChanged(kChannel, l, parameter);
    };
    struct Case {
        int parameter;
        int64_t value;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {41, 1, {}, {28, 33, 40, 42, 43}},
        {41, 7, {}, {28, 33, 40, 42, 43}}, // an unknown mode leaves them
        {41, 0, {28, 33, 40, 42, 43}, {}},
        {6, 0, {}, {1, 80}},
        {6, 1, {1, 80}, {}},
        {280, 1, {277, 275, 290, 323, 326}, {281}},
        {280, 2, {281}, {277, 275, 290, 323, 326}},
        {280, 0, {}, {281, 277, 275, 290, 323, 326}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << " = " << c.value);
        announce(c.parameter, c.value);
        for (int id : c.shown)
            EXPECT_TRUE(VTXLAY[size_t(id)]->Visible) << id;
        for (int id : c.hidden)
            EXPECT_FALSE(VTXLAY[size_t(id)]->Visible) << id;
    }

    // Globals on: the program's rows in place of the layer's, and back.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "globals on" : "globals off");
        program.GlobalsON = on;
        emit hub.commonParameterChanged(kChannel, 100);
        EXPECT_EQ(VTXCOM[63]->Visible, on);
        EXPECT_EQ(VTXCOM[71]->Visible, on);
        EXPECT_EQ(VTXLAY[93]->Visible, !on);
        EXPECT_EQ(VTXLAY[101]->Visible, !on);
        EXPECT_EQ(page.LRC_Fun()->ST(1)->text(), on ? "GLB FUN 2" : "FUNCTION 2");
    }
}

// A layer whose every value changed, drawn over what each panel showed
// (only the places that changed drawn again), is each panel drawn whole from
// its skin and its controls' faces, wherever no graph covers it.
TEST_F(LayerPage, AChangedLayerDrawnOverTheLastIsThePageDrawnWhole) {
    Bring(3);
    const int l = 2;
    LayerContainer page{LayerRef{kChannel, l}};
    page.resize(LayerContainer::kWidth, 3000); // every row on show
    page.DisplayLayer(kChannel, l);
    const auto panels = page.findChildren<LRC_Panel*>();
    ASSERT_GE(panels.size(), 12);
    // Each panel as its own paint shows it, without the widgets over it.
    const auto shown = [](LRC_Panel& panel) {
        QImage image(panel.size(), QImage::Format_RGB32);
        panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    std::vector<QImage> before;
    for (LRC_Panel* panel : panels)
        before.push_back(shown(*panel));
    // Every control's value moved inside its range, the three that decide
    // what is on show kept.
    for (const auto& c : VTXLAY)
        if (c && c->xIndex != 6 && c->xIndex != 41 && c->xIndex != 280 && c->Max > c->Min)
            PRG_LAY(kChannel, l, int(c->xIndex)) = c->Min + (c->Max - c->Min) / 3;
    for (const auto& c : VTXCOM)
        if (c && c->Max > c->Min)
            PRG_COM(kChannel, int(c->xIndex)) = c->Min + (c->Max - c->Min) / 3;
    page.DisplayLayer(kChannel, l);
    int changed = 0;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        LRC_Panel& panel = *panels[i];
        SCOPED_TRACE(panel.objectName().toStdString());
        const QImage over = shown(panel);
        changed += over != before[size_t(i)];
        QImage whole(panel.size(), QImage::Format_RGB32);
        QPainter painter(&whole);
        Graphics g(painter, whole.width(), whole.height());
        g.setForeColor(0xFF141618);
        g.fillRect(0, 0, whole.width(), whole.height());
        g.drawPicture(panel.Skin(), 0, 0);
        for (const VtXVirPRGCont* c : panel.Controls())
            if (c && c->Visible)
                g.drawPicture(c->ImageQ.get(), double(c->Left), double(c->Top));
        painter.end();
        EXPECT_EQ(over, whole);
    }
    EXPECT_GE(changed, 10);
}
