/*
 * Creates the widgets one kind of panel carries over its controls and keeps them in step with the
 * model. The constructor builds only the set for its kind and leaves the other pointers null,
 * which later methods use to tell what exists. Model notifications are filtered by m_ref and end
 * either in ApplyVisibility, when a mode or switch changed, or in a plain Refresh. The panel calls
 * the same two methods directly and passes on a new layer through SetRef.
 */
#include "editors/layer/panels/LRC_PanelGraphs.h"

#include "editors/algorithm/AlgDiagramPainter.h"
#include "editors/layer/panels/LRC_AsrGraph.h"
#include "editors/layer/panels/LRC_EnvGraph.h"
#include "editors/layer/panels/LRC_EnvGroupSlider.h"
#include "editors/layer/panels/LRC_EnvelopeRules.h"
#include "editors/layer/panels/LRC_PanelMark.h"
#include "model/ModelNotifications.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

using LRC_PanelTables::Graphs;
using namespace LRC_EnvelopeRules;

namespace {

constexpr QRgb kGlobalColour = qRgb(0x0D, 0xB7, 0xCA);
constexpr QRgb kAsrCaptionColour = qRgb(0xE5, 0xE5, 0xE5);
constexpr int kAmpMode = 41;
// A common parameter id. Layer parameter 100 is a different one, listed on the LFO 1 panel, so
// this is compared only in the common handler.
constexpr int kGlobalsSwitch = 100;

// Where an envelope panel's graph and sliders stand.
struct EnvelopePlace {
    QRect graph, times, levels;
};
// Indexed by the result of EnvelopeOf, so the order must stay amp envelope, envelope 2, envelope
// 3.
constexpr EnvelopePlace kEnvelopePlaces[] = {
    {{526, 47, 446, 100}, {540, 150, 424, 10}, {975, 47, 10, 100}},
    {{526, 49, 446, 100}, {540, 152, 424, 10}, {975, 49, 9, 100}},
    {{526, 47, 446, 100}, {540, 150, 424, 10}, {976, 47, 9, 100}},
};

// The -1 for other kinds is what sends the constructor on to its remaining branches.
int EnvelopeOf(Graphs kind) {
    switch (kind) {
    case Graphs::AmpEnvelope:
        return 0;
    case Graphs::Envelope2:
        return 1;
    case Graphs::Envelope3:
        return 2;
    default:
        return -1;
    }
}

// Sets the geometry before Open, so the widget has its final size when it opens, and returns the
// pointer with its own type for storing in a member.
template <typename T> T* Placed(T* w, const QRect& r) {
    w->setGeometry(r);
    w->Open();
    return w;
}

} // namespace

// This object and the widgets it makes get the panel as parent, so Qt deletes them with it and
// there is no destructor here.
LRC_PanelGraphs::LRC_PanelGraphs(Graphs kind, LayerRef ref, QWidget* panel)
    : QObject(panel), m_kind(kind), m_ref(ref) {
    setObjectName(QStringLiteral("Graphs"));
    if (const int e = EnvelopeOf(kind); e >= 0) {
        const EnvelopePlace& p = kEnvelopePlaces[e];
        m_env = Placed(new LRC_EnvGraph(e, ref, panel), p.graph);
        m_times = Placed(new LRC_EnvGroupSlider(e, false, ref, panel), p.times);
        m_levels = Placed(new LRC_EnvGroupSlider(e, true, ref, panel), p.levels);
    } else if (kind == Graphs::Asr) {
        // The second graph and caption repeat the first 500 pixels further right.
        m_asr[0] = Placed(new LRC_AsrGraph(0, ref, panel), {269, 61, 205, 48});
        m_asr[1] = Placed(new LRC_AsrGraph(1, ref, panel), {769, 61, 205, 48});
        Placed(new LRC_PanelMark(QStringLiteral("ASR 1"), kAsrCaptionColour, 12, true, panel),
               {22, 10, 44, 15});
        Placed(new LRC_PanelMark(QStringLiteral("ASR 2"), kAsrCaptionColour, 12, true, panel),
               {522, 10, 44, 15});
        m_global = Placed(new LRC_PanelMark(QStringLiteral("GLOBAL"), kGlobalColour, 11, false, panel),
                          {515, 40, 55, 15});
    } else if (kind == Graphs::Lfo2) {
        m_global = Placed(new LRC_PanelMark(QStringLiteral("GLOBAL"), kGlobalColour, 11, false, panel),
                          {10, 40, 55, 15});
    } else if (kind == Graphs::Algorithm) {
        m_alg = Placed(new AlgClass(panel), {217, 20, 440, 90});
        m_alg->setObjectName(QStringLiteral("AlgC"));
        connect(m_alg, &AlgClass::ShowMenu, this, [this](int x, int block) {
            // The menu needs screen coordinates: with the diagram's corner at (300, 200) and a
            // press at x 50, it opens at (350, 220).
            const QPoint origin = m_alg->mapToGlobal(QPoint(0, 0));
            Alg_Fun_Module::PopMenuAlgFun(block, origin.x() + x, origin.y() + 20);
        });
        m_alg->Renderer = &AlgDiagramPainter::Shared;
        // Every decoded algorithm of the page's layer becomes the shared diagram it shows.
        AlgControl::FollowDecodedAlgorithms(this, [this] { return m_ref; });
        // The channel and layer of the signal are ignored, so a change to any layer's algorithm
        // redraws the diagram.
        connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, this,
                [this](int, int) { m_alg->reDraw(false); });
        m_butAlg = Placed(new Button_Class(panel), {683, 55, 100, 20});
        m_butAlg->setObjectName(QStringLiteral("ButALG"));
        m_butAlg->Style = 100;
        m_butAlg->FontSize = 10;
        m_butAlg->Bold = false;
        m_butAlg->TextColor = qRgb(0xEE, 0xEE, 0xEE);
        m_butAlg->RC = m_butAlg->GC = m_butAlg->BC = 35;
        m_butAlg->SetCaption(QStringLiteral("Edit Alg Wiring"));
        connect(m_butAlg, &Button_Class::Click, this,
                [] { Commands::Run(Commands::Names::AlgorithmEditor); });
    }
    // Stays hidden until ApplyVisibility finds the program's globals on.
    if (m_global)
        m_global->setVisible(false);
    // Connected last, when the pointers the handlers read are all set.
    follow();
}

// Tells whether a layer parameter moves a point of one of the graphs, so that other changes cost
// no repaint. The ASR targets are asked for with globals off, which gives the layer's own
// parameters; follow handles the program's separately.
bool LRC_PanelGraphs::shows(int parameter) const {
    if (m_env) {
        const int e = m_env->Index();
        for (int n = 1; n <= kPoints; ++n)
            if (parameter == TimeId(e, n) || parameter == LevelId(e, n))
                return true;
    }
    for (const LRC_AsrGraph* asr : m_asr)
        if (asr)
            for (int n = 1; n <= 3; ++n)
                if (const Target t = AsrTime(asr->Index(), n, false);
                    t.table == ControlRows::Table::Layer && t.id == parameter)
                    return true;
    return false;
}

// Each connection has this object as its context, so Qt drops it when the object goes. The
// handlers compare with m_ref at the time of the signal and so follow SetRef without reconnecting.
void LRC_PanelGraphs::follow() {
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::layerParameterChanged, this, [this](int channel, int layer, int p) {
        if (LayerRef{channel, layer} != m_ref)
            return;
        // A new mode can show or hide the graph, and ApplyVisibility ends with a Refresh, so one
        // call is enough.
        if (p == kAmpMode && m_kind == Graphs::AmpEnvelope)
            ApplyVisibility(channel, layer);
        else if (shows(p))
            Refresh();
    });
    connect(&hub, &ModelNotifications::layerChanged, this, [this](int channel, int layer) {
        if (LayerRef{channel, layer} == m_ref)
            ApplyVisibility(channel, layer);
    });
    connect(&hub, &ModelNotifications::commonParameterChanged, this, [this](int channel, int p) {
        if (channel != m_ref.channel)
            return;
        // The switch changes the mark and which values ASR 2 shows. Common 63 to 65 matter only to
        // the ASR panel, whose second graph can stand for the program's values.
        if (p == kGlobalsSwitch)
            ApplyVisibility(channel, m_ref.layer);
        else if (m_asr[1] && p >= 63 && p <= 65)
            Refresh();
    });
}

void LRC_PanelGraphs::ApplyVisibility(int channel, int layer) {
    if (m_kind == Graphs::AmpEnvelope && m_env) {
        // A channel or layer out of range gives -1 instead of reading the cache. Like any mode
        // other than 0 and 1, that leaves the three widgets as they are.
        const int64_t mode = channel >= 0 && channel < ProgramPageCache::kChannels && layer >= 0 &&
                                     layer < ProgramPageCache::kLayers
                                 ? New_ProgramModule::PRG_LAY(channel, layer, kAmpMode)
                                 : -1;
        if (mode == 0 || mode == 1)
            for (QWidget* w : {static_cast<QWidget*>(m_env), static_cast<QWidget*>(m_times),
                               static_cast<QWidget*>(m_levels)})
                w->setVisible(mode == 0);
    }
    if (m_global)
        m_global->setVisible(GlobalsOn(channel));
    Refresh();
}

// Notifications for the former layer are ignored from here on. Visibility is not worked out again,
// so a call to ApplyVisibility has to follow.
void LRC_PanelGraphs::SetRef(LayerRef ref) {
    m_ref = ref;
    if (m_env) {
        m_env->SetRef(ref);
        m_times->SetRef(ref);
        m_levels->SetRef(ref);
    }
    for (LRC_AsrGraph* asr : m_asr)
        if (asr)
            asr->SetRef(ref);
}

// QWidget::update only queues a paint, so several calls in a row end in one repaint.
void LRC_PanelGraphs::Refresh() {
    if (m_env)
        m_env->update();
    for (LRC_AsrGraph* asr : m_asr)
        if (asr)
            asr->update();
    if (m_alg)
        m_alg->update();
}
