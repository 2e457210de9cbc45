#include "editors/organ/RQC_Panel.h"

#include "app/Declaration_Module.h"
#include "params/New_ProgramModule.h"
#include "ui/widgets/VtXVirPRGCont.h"

#include <algorithm>

namespace {

bool hasCode(const std::vector<int64_t>& codes, int64_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

template <size_t N>
void collect(const std::array<std::shared_ptr<VtXVirPRGCont>, N>& table, size_t count,
             const std::vector<int64_t>& codes, std::vector<VtXVirPRGCont*>& into) {
    if (codes.empty())
        return;
    for (size_t i = 0; i < std::min(count, N); ++i)
        if (VtXVirPRGCont* c = table[i].get(); c && hasCode(codes, c->Group))
            into.push_back(c);
}

} // namespace

const std::vector<RQC_PanelSpec>& RQC_PanelSpecs() {
    // name, section rectangle, band, organ / common / layer section codes, deferred organ sends
    static const std::vector<RQC_PanelSpec> specs = {
        {"ToneWheel", 0, 0, {254}, {101, 111, 254}, {254}, true},
        {"EQ", 1, 0, {255}, {}, {}, true},
        {"ProgramFX", 2, 1, {}, {121, 122}, {}, false},
        {"Output", 3, 2, {}, {113}, {113}, false},
        {"DrawBar", 4, 2, {250}, {}, {}, false},
        {"Percussion", 10, 3, {253}, {}, {}, true},
        {"Misc", 11, 4, {323}, {}, {}, true},
        {"PitchAmp", 9, 5, {}, {}, {252}, false},
        {"ASR", 5, 6, {}, {115, 116}, {311, 313, 315}, false},
        {"LFO1", 6, 7, {}, {}, {357}, false},
        {"LFO2", 7, 7, {}, {123}, {361}, false},
        {"Functions", 8, 8, {}, {119}, {349}, false},
    };
    return specs;
}

RQC_Panel::RQC_Panel(const RQC_PanelSpec& spec, QWidget* parent) : VtxPageHost(parent), m_spec(spec) {
    setObjectName(QString::fromLatin1(spec.name));
    SetContextSource([] {
        return std::pair<int64_t, int64_t>(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
    });
    SetBackColor(0xFF2A2D31);
    Rebind();
}

RQC_Panel::~RQC_Panel() {
    releaseDefer();
}

void RQC_Panel::releaseDefer() {
    // The organ controls are shared with no other page, but a control must
    // not keep holding back sends once no organ section hosts it.
    for (VtXVirPRGCont* c : m_deferred)
        c->BlockDragSend = false;
    m_deferred.clear();
}

void RQC_Panel::Rebind() {
    releaseDefer();
    std::vector<VtXVirPRGCont*> controls;
    collect(New_ProgramModule::VTXRQ8, 101, m_spec.organCodes, controls);
    collect(New_ProgramModule::VTXCOM, 200, m_spec.commonCodes, controls);
    collect(New_ProgramModule::VTXLAY, 341, m_spec.layerCodes, controls);
    if (m_spec.deferOrgan)
        for (VtXVirPRGCont* c : controls)
            // Only organ controls: the layer and common handlers send every
            // step themselves, and a later send would repeat the last one.
            if (c->DomainType == 707 && !c->BlockDragSend) {
                c->BlockDragSend = true;
                m_deferred.push_back(c);
            }
    m_pressed = nullptr;
    SetControls(std::move(controls));
}

bool RQC_Panel::Hosts(const VtXVirPRGCont* control) const {
    const auto& list = Controls();
    return std::find(list.begin(), list.end(), control) != list.end();
}

VtXVirPRGCont* RQC_Panel::current() const {
    const int i = CurrentControl();
    return i >= 0 && size_t(i) < Controls().size() ? Controls()[size_t(i)] : nullptr;
}

void RQC_Panel::handOver(VtXVirPRGCont* control) {
    if (control && control->hasHeldSend() && SlowParChange)
        SlowParChange(control);
}

bool RQC_Panel::Event_MouseDown(int x, int y) {
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    m_pressed = current();
    handOver(m_pressed);
    return taken;
}

void RQC_Panel::Event_MouseDrag(int x, int y) {
    VtxPageHost::Event_MouseDrag(x, y);
    handOver(m_pressed);
}

void RQC_Panel::Event_MouseUp(int x, int y) {
    VtxPageHost::Event_MouseUp(x, y);
    handOver(m_pressed);
}

bool RQC_Panel::Event_MouseWheel(int x, int y, int dx, int dy) {
    const bool r = VtxPageHost::Event_MouseWheel(x, y, dx, dy);
    for (VtXVirPRGCont* c : Controls())
        handOver(c);
    return r;
}

bool RQC_Panel::Event_KeyDown(const QString& key) {
    const bool r = VtxPageHost::Event_KeyDown(key);
    handOver(New_ProgramModule::VTXACT);
    return r;
}
