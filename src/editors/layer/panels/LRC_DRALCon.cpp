/*
 * Lays out and refreshes the controls of four DSP blocks for one layer. The block controls come
 * from the shared layer table, while the twelve controller knobs belong to the panel. A decoded
 * algorithm, or DisplayLayer building the diagram from the layer itself, leads to DisplayFunction,
 * which sets ranges, values, visibility and finally the knobs. Single value changes take the
 * shorter way through Par_SetValueL and Par_SetValueALG. SetRef has to come before DisplayLayer,
 * which ignores a layer other than the one held.
 */
#include "editors/layer/panels/LRC_DRALCon.h"

#include "model/ModelNotifications.h"
#include "params/ALg_DSPModule.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"
#include "params/New_ProgramModule.h"
#include "params/ProgramPageRows.h"
#include "params/VP_Module_Names.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/virtual/VtXCCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace {

// Offsets from a block's base number, 400 + 100 * block: block 2 with slot 9 is parameter 609.
constexpr int kSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
// Slots 4, 6 and 9 are absent because they hold the source selectors, which show whenever the
// block has a function.
constexpr int kShownByFunction[] = {0, 1, 2, 3, 5, 7, 8, 10, 13};

// Null for a number outside the table as well as for an empty entry, so callers test the result
// before use.
VtXVirPRGCont* control(int id) {
    return id >= 0 && size_t(id) < New_ProgramModule::VTXLAY.size()
               ? New_ProgramModule::VTXLAY[size_t(id)].get()
               : nullptr;
}

// The index is also the knob's position: 506 is at index 5, the third knob of the second block. -1
// means the parameter is no selector.
int knobOf(int id) {
    for (size_t i = 0; i < LRC_DRALCon::kSelectors.size(); ++i)
        if (LRC_DRALCon::kSelectors[i] == id)
            return int(i);
    return -1;
}

// A block's title: the name of its function's first parameter.
class BlockTitle : public Platform::Canvas {
public:
    BlockTitle(int block, QWidget* parent) : Platform::Canvas(parent), m_block(block) {
        // Presses on the title go through to the panel beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void Event_Paint(Graphics& g) override {
        // Read at paint time, so an update() is enough after the block's function changes.
        const QString text = Alg_Fun_Module::DSPType[size_t(m_block)][0];
        if (text.isEmpty())
            return;
        g.setForeColor(qRgb(0xD8, 0xD8, 0xD8));
        g.setBold(true);
        g.setTextSize(12);
        g.drawString(text, (width() - g.stringWidth(text)) / 2, 12);
    }

private:
    int m_block;
};

} // namespace

std::vector<int> LRC_DRALCon::CntP() {
    std::vector<int> ids;
    for (int b = 0; b < 4; ++b)
        for (int slot : kSlots)
            ids.push_back(400 + 100 * b + slot);
    return ids;
}

LRC_DRALCon::LRC_DRALCon(LayerRef ref, QWidget* parent) : VtxPageHost(parent), m_ref(ref) {
    setObjectName(QStringLiteral("LRC_DRAL"));
    resize(kWidth, kHeight);
    MakeBackGround();
    // The lambda reads m_ref at each call, so a later SetRef takes effect without setting the
    // source again.
    SetContextSource([this] { return std::pair<int64_t, int64_t>{m_ref.channel, m_ref.layer}; });
    std::vector<VtXVirPRGCont*> hosted;
    for (int id : CntP())
        if (VtXVirPRGCont* c = control(id))
            hosted.push_back(c);
    const VtXVirPRGCont* pad = control(410);
    // The knobs sit 96 below the top of control 410, or at 406 when that control does not exist.
    const int64_t knobTop = (pad ? pad->Top : 310) + 96;
    for (int i = 0; i < 12; ++i) {
        auto knob = std::make_unique<VtXCCont>(0);
        // Blocks are 250 apart and knobs 70 apart: knob 4 is the second of block 1, at 20 + 250 +
        // 70 = 340.
        knob->InitBounds(20 + 250 * (i / 3) + 70 * (i % 3), knobTop, 70, 80, false, 2);
        knob->InitParams(0, 0);
        knob->InitApear(3, 100, 1, false, true, 0);
        knob->Visible = false;
        // The host gets a bare pointer while m_knobs owns the knob.
        hosted.push_back(knob.get());
        m_knobs[size_t(i)] = std::move(knob);
    }
    SetControls(std::move(hosted));
    for (int i = 0; i < 4; ++i) {
        auto* title = new BlockTitle(i, this);
        title->setObjectName(QStringLiteral("MLab%1").arg(i));
        title->setGeometry(10 + 250 * i, 5, 100, 15);
        title->Open();
        m_titles[size_t(i)] = title;
    }

    // Every decoded algorithm of the panel's layer lays the panel out again,
    // after the shared diagram has described its functions.
    AlgControl::FollowDecodedAlgorithms(this, [this] { return m_ref; });
    connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, this,
            [this](int channel, int layer) {
                if (LayerRef{channel, layer} == m_ref)
                    DisplayFunction(channel, layer);
            });
}

// Stores the layer only; the controls need a DisplayLayer or DisplayFunction call afterwards to
// show it.
void LRC_DRALCon::SetRef(LayerRef ref) {
    m_ref = ref;
}

LRC_DRALCon::~LRC_DRALCon() {
    // The knobs go with the panel: the host lets go of every control first.
    SetControls({});
}

void LRC_DRALCon::MakeBackGround() {
    m_pic = std::make_shared<Picture>(kWidth, kHeight);
    Graphics_Module::PunchGroupSkin(*m_pic);
    Graphics& g = m_pic->graphics();
    // The grooves between the rows of block controls, then the separators of the four blocks.
    for (int y : {110, 202, 294, 392}) {
        g.setForeColor(qRgb(0, 0, 0));
        g.drawLine(0, y, kWidth, y);
        g.setForeColor(qRgb(0x57, 0x5C, 0x63));
        g.drawLine(0, y + 1, kWidth, y + 1);
    }
    g.setForeColor(qRgb(0, 0, 0));
    for (int x : {251, 501, 751})
        g.drawLine(x, 2, x, 508);
    SetBackdrop(m_pic);
}

void LRC_DRALCon::DisplayFunction(int channel, int layer) {
    // Both numbers index the block store below without a further check.
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 || layer >= ModToVP_module::kLayers)
        return;
    for (QWidget* t : m_titles)
        t->update();
    // Empty entries stay in the list as null, so that a position in it is still the parameter
    // number.
    std::vector<VtXVirPRGCont*> table;
    table.reserve(New_ProgramModule::VTXLAY.size());
    for (const auto& c : New_ProgramModule::VTXLAY)
        table.push_back(c.get());
    using Fun = void (*)(int64_t, int64_t, std::span<VtXVirPRGCont* const>);
    constexpr Fun kRanges[4] = {&Alg_Fun_Module::Let_AlgModMinMax0, &Alg_Fun_Module::Let_AlgModMinMax1,
                                &Alg_Fun_Module::Let_AlgModMinMax2, &Alg_Fun_Module::Let_AlgModMinMax3};
    // The ranges of all four blocks are set before any value is written or any control is shown.
    for (int b = 0; b < 4; ++b)
        for (int slot : kSlots)
            kRanges[b](b, slot, table);
    for (int b = 0; b < 4; ++b) {
        const int base = 400 + 100 * b;
        const auto& store = ModToVP_module::Box(b)[size_t(channel)][size_t(layer)];
        auto& on = Alg_Fun_Module::DSPCntOn[size_t(b)];
        const bool hasFunction = !Alg_Fun_Module::DSPType[size_t(b)][0].isEmpty();
        for (int slot : kSlots) {
            // Every control of the block shows its value afresh, "Output" too.
            if (VtXVirPRGCont* c = control(base + slot))
                c->nValue = -999;
            // Clears the shared switches, so a block without a function gets no values written and
            // has its slots hidden below.
            if (!hasFunction)
                on[size_t(slot)] = false;
            if (on[size_t(slot)])
                New_ProgramModule::PRG_LAY_SET(channel, layer, base + slot, store[size_t(slot)]);
        }
        // The selectors follow the block's function rather than their own switch.
        for (int slot : {4, 6, 9})
            Par_SetVisibleL(base + slot, hasFunction);
        for (int slot : kShownByFunction)
            Par_SetVisibleL(base + slot, on[size_t(slot)]);
    }
    // This comes last because Display_CC looks at the Visible flag the selectors were given just
    // above.
    for (int id : kSelectors)
        Display_CC(channel, id, New_ProgramModule::PRG_LAY(channel, layer, id));
}

// A hidden control is left alone. For a number that is no selector, the Display_CC call returns
// without effect.
void LRC_DRALCon::Par_SetValueALG(int id) {
    VtXVirPRGCont* c = control(id);
    if (!c || !c->Visible)
        return;
    RefreshControl(c);
    Display_CC(m_ref.channel, id, New_ProgramModule::PRG_LAY(m_ref.channel, m_ref.layer, id));
}

void LRC_DRALCon::Par_SetVisibleL(int id, bool visible) {
    VtXVirPRGCont* c = control(id);
    if (!c)
        return;
    c->Visible = visible;
    RefreshControl(c);
}

void LRC_DRALCon::Display_CC(int channel, int id, int64_t source) {
    const int i = knobOf(id);
    if (i < 0)
        return;
    VtXCCont& knob = *m_knobs[size_t(i)];
    const VtXVirPRGCont* selector = control(id);
    // A hidden block's selector shows no knob, whatever source it last held.
    const bool shown = selector && selector->Visible && ALg_DSPModule::isMIDIModControl(source);
    if (shown) {
        knob.CC_CH = channel;
        knob.CC_NO = source;
        const QString name = VP_Module::get_ModControl(channel, source, false);
        if (knob.caption != name)
            knob.SetCaption(name);
    }
    // A shown knob is repainted each time, since its source may have changed; a hidden one only at
    // the moment it disappears.
    if (knob.Visible != shown || shown) {
        knob.Visible = shown;
        RefreshControl(&knob);
    }
}

void LRC_DRALCon::DisplayLayer(int channel, int layer) {
    // Without a reply (the instrument off) the layer's own algorithm tells
    // which functions its blocks run.
    if (LayerRef{channel, layer} != m_ref)
        return;
    if (auto diagram = AlgControl::FromLayer(channel, layer)) {
        // DisplayFunction takes no function numbers, so the shared diagram is replaced and
        // configured before it is called.
        Alg_Fun_Module::AlgCnt = diagram;
        const auto f = diagram->BlockFunction;
        diagram->ALGTYPECONFIG(f[0], f[1], f[2], f[3]);
        DisplayFunction(channel, layer);
    }
}

void LRC_DRALCon::Par_SetValueL(int id) {
    const VtXVirPRGCont* c = control(id);
    if (c && c->Group == ProgramPageRows::kBlockGroup)
        Par_SetValueALG(id);
}
