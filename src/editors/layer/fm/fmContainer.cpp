/*
 * Builds and drives the FM page of one layer: a fixed main strip, a scrolled stack of section
 * panes, and envelope graphs with their group sliders. Display_FM decides whether the settings can
 * be shown, must be waited for, or give way to a notice; showPanes and ArrControls then bring that
 * on screen. Edits in a graph or slider go to the shared controls' PutValue with the page's
 * channel and layer. Changes reported by ModelNotifications come back through ParameterChanged,
 * which refreshes the panes and graphs concerned. SetRef only switches the layer, so Display_FM
 * has to follow it.
 */
#include "editors/layer/fm/fmContainer.h"

#include "windows/frame/OperationWindow.h"
#include "editors/layer/fm/FMC_Group.h"
#include "model/FM_Class.h"
#include "editors/layer/fm/FM_Module.h"
#include "model/FmFields.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "ui/widgets/canvas/EnvFMClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/SMSlidVClass.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"

#include <QLabel>

namespace {

constexpr int kGraphs = 7; // six operators, then the pitch envelope
constexpr int kPitchGraph = 6;
constexpr int kPitchPane = 13;

// The rate and level ids of an envelope's points 1..4.
constexpr int64_t kPitchRates[] = {83, 87, 91, 95};
constexpr int64_t kPitchLevels[] = {67, 71, 75, 79};
// These are the first operator's ids; envelopeId adds 128 for each further operator.
constexpr int64_t kOperatorRates[] = {243, 247, 251, 255};
constexpr int64_t kOperatorLevels[] = {227, 231, 235, 239};

Button_Class* operatorButton(QWidget* parent, int k) {
    auto* b = new Button_Class(parent);
    b->Style = 100;
    b->FontSize = 10;
    b->Bold = false;
    b->TextColor = k == 0 ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0xEE, 0xEE, 0xEE);
    b->RC = b->GC = b->BC = k == 0 ? 96 : 35;
    b->SetCaption(QStringLiteral("OP %1").arg(k + 1));
    // The buttons stand edge to edge, 80 pixels apart: OP 3 starts at 307 + 160 = 467.
    b->setGeometry(307 + 80 * k, 43, 80, 20);
    return b;
}

SMSlidVClass* groupSlider(QWidget* parent, bool horizontal, QRect r) {
    auto* s = new SMSlidVClass(parent);
    s->CntType = horizontal ? 1 : 0;
    s->GroupON = true;
    s->setGeometry(r);
    // The range is that of the envelope rates and levels, which the graph code mirrors with 99 -
    // x.
    s->SetMinMax(0, 99);
    s->setValue(0);
    return s;
}

} // namespace

fmContainer::fmContainer(LayerRef ref, QWidget* parent) : QWidget(parent), m_ref(ref) {
    setObjectName(QStringLiteral("FMLR"));
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run before the scroll bar and the panes exist.
    resize(kWidth, 628);
    // Reads m_ref at the time of the call, so after SetRef the panes follow the new layer without
    // being connected again.
    const auto context = [this] { return std::pair<int64_t, int64_t>{m_ref.channel, m_ref.layer}; };
    m_main = new FMC_Group(FMC_Group::kMain, this);
    m_main->move(4, 0);
    m_main->SetContextSource(context);
    m_main->Open();
    for (int k = 0; k < 6; ++k) {
        m_buttons[size_t(k)] = operatorButton(m_main, k);
        // m_scroll is created further down; the handler reads the member only at a click. Position
        // k brings operator k's first section to the top, as the scroll handler turns it into pane
        // 2k.
        connect(m_buttons[size_t(k)], &Button_Class::Click, this, [this, k] { m_scroll->SetPosition(k, true); });
    }
    for (int i = 0; i < kPanes; ++i) {
        auto* pane = new FMC_Group(i, this);
        pane->SetContextSource(context);
        pane->Open();
        m_panes[size_t(i)] = pane;
    }
    for (int g = 0; g < kGraphs; ++g) {
        const bool pitch = g == kPitchGraph;
        // An operator's graph sits on the first of its two panes and the pitch envelope's on pane
        // 13. Graph and sliders are children of the pane, so they scroll and hide with it.
        FMC_Group* pane = m_panes[size_t(pitch ? kPitchPane : 2 * g)];
        const int x = pitch ? 535 : 576, y = pitch ? 39 : 40;
        auto* env = new EnvFMClass(pane);
        env->setGeometry(x, y, 400, 100);
        env->Open();
        m_env[size_t(g)] = env;
        m_hs[size_t(g)] = groupSlider(pane, true, QRect(x, y + 102, 400, 10));
        m_vs[size_t(g)] = groupSlider(pane, false, QRect(x + 404, y, 10, 100));
        connect(env, &EnvFMClass::ValueChangedX, this, [this, g](int64_t point, int64_t x) {
            if (point >= 1 && point <= 4)
                if (VtXVirFMCont* c = FM_Module::Control(envelopeId(g, true, int(point)), false))
                    c->PutValue(m_ref.channel, m_ref.layer, 99 - x);
        });
        connect(env, &EnvFMClass::ValueChangedY, this, [this, g](int64_t point, int64_t y) {
            if (point >= 1 && point <= 4)
                if (VtXVirFMCont* c = FM_Module::Control(envelopeId(g, false, int(point)), false))
                    c->PutValue(m_ref.channel, m_ref.layer, y);
        });
        // The horizontal slider handles the four rates, the vertical one the four levels.
        // SetGroups has the present values noted in the slider; GroupChanged brings the new ones
        // to store.
        for (const bool rates : {true, false}) {
            SMSlidVClass* s = rates ? m_hs[size_t(g)] : m_vs[size_t(g)];
            connect(s, &SMSlidVClass::SetGroups, this, [this, s, g, rates] { snapshot(s, g, rates); });
            connect(s, &SMSlidVClass::GroupChanged, this,
                    [this, g, rates](const QVector<int64_t>& values) { applyGroup(g, rates, values); });
        }
    }
    m_scroll = new LscrollClass(this);
    m_scroll->setGeometry(1008, 0, LscrollClass::kThickness, 103);
    m_scroll->Orient = 0;
    m_scroll->Max = kMaxPosition;
    m_scroll->LargeChange = 1;
    connect(m_scroll, &LscrollClass::Changed, this, [this] {
        const int64_t v = m_scroll->Value;
        // One position moves by two panes, a whole operator: position 3 starts at pane 6. A value
        // out of range goes back to the top.
        ArrControls(v >= 0 && v <= kMaxPosition ? int(2 * v) : 0);
    });
    m_notice = new QLabel(this);
    m_notice->setGeometry(30, 110, 960, 80);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("QLabel { color: #F4F4F4; font-size: 14px; }"));
    m_notice->hide();
    m_partWait = new OperationLine(this, nullptr);
    connect(m_partWait, &OperationLine::ended, this, [this](const InstrumentOperation::Result& result) {
        // Only a time-out for the layer still waited for may write the notice. SetRef and an
        // arrived part reset m_waitingFor, so a late result cannot cover another layer's page.
        if (result.outcome != InstrumentOperation::Outcome::TimedOut || m_waitingFor != m_ref.layer)
            return;
        showPanes(false, QStringLiteral("The FM part of layer %1 did not come from the instrument in time, so "
                                        "its FM settings cannot be shown or edited. Choose the layer again once "
                                        "the instrument answers.")
                             .arg(m_ref.layer + 1));
    });
    // Gives the first layout, and must come after the panes and the scroll bar, since both are
    // used.
    ResizeMe();

    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::fmPartArrived, this, [this](int channel, int layer) {
        // The hub reports parts for other layers too, hence the test. This second call of
        // Display_FM is what replaces the waiting notice with the panes.
        if (LayerRef{channel, layer} == m_ref)
            Display_FM(layer);
    });
    connect(&hub, &ModelNotifications::fmParameterChanged, this,
            [this](int channel, int layer, int id, bool inLayerBlock) {
                if (LayerRef{channel, layer} == m_ref)
                    ParameterChanged(id, inLayerBlock);
            });
}

void fmContainer::SetRef(LayerRef ref) {
    if (ref == m_ref)
        return;
    m_ref = ref;
    // The wait belongs to the old layer; left running, it could end with a notice about a layer no
    // longer on the page.
    m_waitingFor = -1;
    m_partWait->Cancel();
}

FMC_Group* fmContainer::FMC_GR(int index) const {
    if (index == FMC_Group::kMain)
        return m_main;
    // An index without a pane, such as the -1 of PaneOfGroup, gives null, and ParameterChanged
    // then skips the repaint.
    return index >= 0 && index < kPanes ? m_panes[size_t(index)] : nullptr;
}

QString fmContainer::Notice() const {
    // isHidden tells whether the label itself was hidden, so the text is still returned while the
    // whole page is off screen.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

// Maps a parameter group to the pane that shows it. The third operator's groups (offset 2) give
// panes 4 and 5. A group without a pane gives -1.
int fmContainer::PaneOfGroup(int64_t group) {
    using namespace FmFields;
    if (group == kAlgorithmGroup)
        return FMC_Group::kMain;
    if (group >= kMainGroup && group < kMainGroup + kOperators)
        return int(2 * (group - kMainGroup));
    if (group >= kOperatorGroup && group < kOperatorGroup + kOperators)
        return int(2 * (group - kOperatorGroup) + 1);
    switch (group) {
    case kLayerGroup:
        return 12;
    case kPitchEnvelopeGroup:
        return 13;
    case kAmpGroup:
        return 17;
    case kOutputGroup:
        return 18;
    case 802:
        return 14;
    case 800:
        return 15;
    case 801:
        return 16;
    default:
        return -1;
    }
}

// Stacks the panes below the main strip so that pane number count comes first. The value is kept
// in m_count so that a resize or a change of notice can restack at the same position.
void fmContainer::ArrControls(int count) {
    m_count = count;
    const int H = height();
    const int top0 = m_main->y() + m_main->height() + 4;
    // The natural tops: an operator's second pane right under its first,
    // 4 pixels between sections.
    std::array<int, kPanes> natural{};
    natural[0] = top0;
    for (int j = 1; j < kPanes; ++j) {
        const int above = FMC_Group::HeightOf(j - 1);
        // Odd panes up to 11 are second sections: pane 3 touches pane 2, while pane 4 starts 4
        // pixels below pane 3.
        const bool sameOperator = j <= 11 && j % 2 == 1;
        natural[size_t(j)] = natural[size_t(j - 1)] + above + (sameOperator ? 0 : 4);
    }
    std::array<int, kPanes> top{};
    std::array<bool, kPanes> shown{};
    if (count > 16) {
        // The last position: amplifier and output on their own.
        top[17] = top0;
        top[18] = top0 + FMC_Group::HeightOf(17) + 4;
        shown[17] = top[17] <= H;
        shown[18] = top[18] <= H;
    } else {
        for (int j = 0; j <= 14; ++j) {
            // Pane j takes the natural place of pane j - count: with count 4, pane 4 stands where
            // pane 0 would and pane 5 where pane 1 would. An even count keeps an operator's two
            // sections together. Panes before count are hidden, so their top does not matter.
            top[size_t(j)] = j < count ? 0 : natural[size_t(j - count)];
            // Only the top edge is tested, so a pane cut off by the lower border still shows.
            shown[size_t(j)] = j >= count && top0 <= top[size_t(j)] && top[size_t(j)] <= H;
        }
        // The inputs follow the alternative input; amplifier and output follow them.
        for (int k = 15; k < kPanes; ++k) {
            top[size_t(k)] = top[size_t(k - 1)] + FMC_Group::HeightOf(k - 1) + 4;
            shown[size_t(k)] = top0 <= top[size_t(k)] && top[size_t(k)] <= H;
        }
    }
    for (int j = 0; j < kPanes; ++j) {
        FMC_Group* pane = m_panes[size_t(j)];
        pane->move(4, top[size_t(j)]);
        // While a notice stands in for the panes, they still get their places but stay hidden
        // whatever the scroll position.
        pane->setVisible(m_panesShown && shown[size_t(j)]);
    }
}

void fmContainer::ResizeMe() {
    // The bar follows the page height less 18 pixels, so 628 gives 610, and it never gets shorter
    // than 20.
    m_scroll->setGeometry(1008, 0, LscrollClass::kThickness, std::max(20, height() - 18));
    // Restacked at every size, so a pane never overlaps or hides where it should show.
    ArrControls(m_count);
}

void fmContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

// Also moves the page far to the left; ShowMe only makes it visible and leaves the position to its
// caller.
void fmContainer::HideMe() {
    hide();
    move(-2000, y());
}

void fmContainer::ShowMe() {
    show();
}

void fmContainer::showPanes(bool shown, const QString& notice) {
    // Must be set before ArrControls runs, which reads it to decide on the panes' visibility.
    m_panesShown = shown;
    // The main strip's algorithm is a value of the layer too.
    m_main->SetBlank(!shown);
    m_notice->setText(notice);
    m_notice->setVisible(!shown);
    ArrControls(m_count);
}

// May be called repeatedly for the same layer: first when it is chosen, then when its part
// arrives. A call for another layer, or one the program does not have, changes nothing.
void fmContainer::Display_FM(int layer) {
    if (layer != m_ref.layer)
        return;
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    if (!p || layer < 0 || layer >= p->ProgramLayerNo)
        return;
    // Tested before anything asks the block whether it was received, since there may be no block
    // to ask.
    if (layer >= 8 || !p->L_FM[size_t(layer)]) {
        m_partWait->Cancel();
        showPanes(false, QStringLiteral("Layer %1 is an FM layer, but FM settings are kept for layers 1 to 8 "
                                        "only: its FM settings cannot be shown or edited here.")
                             .arg(layer + 1));
        return;
    }
    if (!p->L_FM[size_t(layer)]->Received(layer) && OperationLine::NoInstrument()) {
        // No instrument answers: no wait, the notice says what is missing and why.
        m_partWait->Cancel();
        m_waitingFor = -1;
        showPanes(false, OperationLine::NotReceivedText(
                             QStringLiteral("The FM settings of layer %1 were not received.").arg(layer + 1),
                             QStringLiteral("They show here once the instrument answers.")));
        return;
    }
    if (!p->L_FM[size_t(layer)]->Received(layer)) {
        // The window has just asked for the part: the wait starts again. Asked
        // again after a time-out, the operation asks for it itself.
        m_waitingFor = layer;
        // Copied by value, so a running wait keeps asking for its own layer even if the page moves
        // to another.
        const LayerRef ref = m_ref;
        // Held by a shared pointer so that copies of the function count together. The first run
        // finds 0 and only waits; later runs find more and send the request as well.
        auto runs = std::make_shared<int>(0);
        m_partWait->Start([ref, runs] {
            InstrumentOperation::Step wait;
            if ((*runs)++ > 0)
                wait.send = [ref] {
                    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramFM, 0, ref.channel, ref.layer);
                    return true;
                };
            wait.await = OperationAwait::Fm(ref);
            wait.waitsFor = QStringLiteral("the FM part of layer %1").arg(ref.layer + 1);
            return std::vector<InstrumentOperation::Step>{wait};
        });
        showPanes(false,
                  QStringLiteral("Waiting for the FM settings of layer %1 from the instrument...").arg(layer + 1));
        return;
    }
    m_partWait->Cancel();
    m_waitingFor = -1;
    // The panes come back before they are filled. The graphs keep values of their own, so
    // refreshing the controls is not enough and the envelopes are loaded separately below.
    showPanes(true, QString());
    applyFrequencyModes();
    m_main->RefreshAll();
    m_main->update();
    for (FMC_Group* pane : m_panes)
        pane->RefreshAll();
    for (int g = 0; g < kGraphs; ++g)
        loadEnvelope(g);
}

void fmContainer::applyFrequencyModes() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    const int layer = m_ref.layer;
    if (!p || layer < 0 || layer >= 8 || !p->L_FM[size_t(layer)])
        return;
    for (int op = 0; op < FmFields::kOperators; ++op) {
        const bool fixed = p->L_FM[size_t(layer)]->FixedFrequency(layer, op);
        FMC_Group* pane = m_panes[size_t(2 * op)];
        // The fine part belongs to a ratio only, so it disappears in fixed mode. The frequency
        // control is repainted because its text and limits depend on the mode too.
        pane->Par_SetVisibleF(FM_Class::fm_main_RatioFine(op), !fixed);
        pane->Par_SetValueF(FM_Class::fm_main_Freq_ms(op));
    }
}

// The point must be 1 to 4, as it indexes the tables directly. Operator 3 (graph 2), rate of point
// 1: 2 * 128 + 243 = 499. For the pitch envelope, the level of point 2 is 71.
int64_t fmContainer::envelopeId(int graph, bool rate, int point) const {
    if (graph == kPitchGraph)
        return (rate ? kPitchRates : kPitchLevels)[point - 1];
    return 128 * graph + (rate ? kOperatorRates : kOperatorLevels)[point - 1];
}

void fmContainer::loadEnvelope(int graph) {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    const int layer = m_ref.layer;
    if (!p || layer < 0 || layer >= 8 || !p->L_FM[size_t(layer)])
        return;
    const FM_Class& fm = *p->L_FM[size_t(layer)];
    EnvFMClass* env = m_env[size_t(graph)];
    for (int k = 1; k <= 4; ++k)
        env->SetValueX(k, 99 - fm.FM_Value_get(layer, envelopeId(graph, true, k)));
    for (int k = 1; k <= 4; ++k)
        env->SetValueY(k, fm.FM_Value_get(layer, envelopeId(graph, false, k)));
    // Painted once, after all eight values are in, rather than after each of them.
    env->Paint_Me(true);
}

void fmContainer::ParameterChanged(int id, bool inLayerBlock) {
    // The two blocks number their parameters separately, so the flag decides how the id is read.
    // The FM inputs have no graph and need only their own repaint.
    if (inLayerBlock) {
        if (const LayerIntClass::FmInputField* field = LayerIntClass::FmInput(id))
            if (FMC_Group* pane = FMC_GR(PaneOfGroup(field->group)))
                pane->Par_SetValueF(id);
        return;
    }
    const auto field = FmFields::Of(id);
    if (!field)
        return;
    if (FMC_Group* pane = FMC_GR(PaneOfGroup(field->group)))
        pane->Par_SetValueF(id);
    if (field->param == FmFields::kModeFormat)
        applyFrequencyModes();
    if (field->flag == FmFields::kFineRatioFlag)
        m_panes[size_t(2 * field->op())]->Par_SetValueF(id - 4);
    // Flags 1 to 8 mark envelope points only within the pitch envelope and operator groups, so the
    // group is tested as well. One changed point reloads the whole graph.
    const bool envelopeGroup = field->group == FmFields::kPitchEnvelopeGroup || field->op() >= 0;
    if (envelopeGroup && field->flag >= 1 && field->flag <= 8)
        loadEnvelope(field->group == FmFields::kPitchEnvelopeGroup ? kPitchGraph : field->op());
}

void fmContainer::snapshot(SMSlidVClass* slider, int graph, bool rates) {
    slider->HSMem.resize(7);
    for (int k = 1; k <= 4; ++k) {
        VtXVirFMCont* c = FM_Module::Control(envelopeId(graph, rates, k), false);
        // The shared control may still hold another layer's value, so it is refreshed before
        // mValue is read. A missing control counts as 0.
        if (c)
            c->Refresh(m_ref.channel, m_ref.layer);
        slider->HSMem[k - 1] = c ? c->mValue : 0;
    }
    // Notes the slider's own position together with the four values, so both belong to the same
    // moment.
    slider->HSMemX = slider->Value();
}

void fmContainer::applyGroup(int graph, bool rates, const QVector<int64_t>& values) {
    // Entry 0 goes to point 1. A list shorter than four leaves the remaining points unchanged, and
    // entries past the fourth are ignored.
    for (int k = 1; k <= 4 && k <= values.size(); ++k)
        if (VtXVirFMCont* c = FM_Module::Control(envelopeId(graph, rates, k), false))
            c->PutValue(m_ref.channel, m_ref.layer, values[k - 1]);
}
