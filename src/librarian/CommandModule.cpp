#include "librarian/CommandModule.h"

#include "state/Declaration_Module.h"
#include "editors/effects/FXWin.h"
#include "editors/layer/LAYR.h"
#include "editors/multi/SetupWin.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/VP_Module.h"
#include "windows/main/VMAIN_Module.h"

#include <QString>
#include <QTimer>

#include <algorithm>

namespace CommandModule {

namespace {

QTimer* s_timers[2] = {nullptr, nullptr}; // live until the program ends

void arm(Deferred which, std::function<void()> fire) {
    if (Arm) {
        Arm(which, kDeferMs, std::move(fire));
        return;
    }
    QTimer*& t = s_timers[which == Deferred::Layer ? 0 : 1];
    if (!t) {
        t = new QTimer;
        t->setSingleShot(true);
    }
    t->disconnect();
    QObject::connect(t, &QTimer::timeout, std::move(fire));
    t->start(kDeferMs);
}

} // namespace

void CancelDeferred() {
    for (QTimer* t : s_timers)
        if (t)
            t->stop();
    A_CPL_ON = false;
    A_CSZ_ON = false;
}

namespace {

void askLayerAndAlgorithm() {
    namespace D = Declaration_Module;
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramLayer, 0, D::CUR_CHANNEL, D::CUR_LAYER);
    out.askPart(ModelOutbound::Part::Algorithm, 0, D::CUR_CHANNEL, D::CUR_LAYER);
}

// The first call asks at once; later ones wait until none came for 100 ms.
void deferred(Deferred which, bool& on, void (*ask)()) {
    if (on) {
        arm(which, [&on, ask] {
            ask();
            on = false;
        });
        return;
    }
    on = true;
    ask();
}

void askZone() {
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, Declaration_Module::CUR_CHANNEL);
}

} // namespace

void Select_Program(int channel, int number, bool organ) {
    if (number < 0 || channel < 0 || channel > 15)
        return;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::ProgramChange, channel, number);
    Loaded_PN = 1;
    const auto& store = Declaration_Module::NQ1OBJ;
    if (const ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
        stored && stored->Bring_Program_Obj(channel, number))
        VP_Module::Decode_EditProgram(channel);
    if (organ)
        out.askPart(ModelOutbound::Part::ProgramRQ8, 0, channel);
    else
        out.askPart(ModelOutbound::Part::ProgramSummary, number, 0);
}

void Edit_Program(int channel, bool show) {
    if (channel < 0 || channel > 15)
        return;
    namespace D = Declaration_Module;
    if (channel != D::CUR_CHANNEL)
        Select_ProgramChannel(channel);
    if (show && !RQ8Win::ShowForCurrentChannel())
        PrgCOMM::ShowForCurrentChannel();
    if (NQ1ProgClass* edit = EditObjects::Get().program(D::CUR_CHANNEL))
        edit->Bring_Program(D::CUR_CHANNEL);
}

void Edit_Setup(bool show) {
    if (!show)
        return;
    const bool inFront = SetupWin::ifOpen() && SetupWin::ifOpen()->isActiveWindow();
    SetupWin::ShowMe();
    // An activation asks by itself; a window already in front takes none.
    if (inFront) {
        ModelOutbound& out = ModelOutbound::current();
        out.askPart(ModelOutbound::Part::SetupBase, 0, 0);
        out.askPart(ModelOutbound::Part::SetupZone, 0, 0, Declaration_Module::CUR_CHANNEL);
    }
}

void Edit_Zone(int zone) {
    if (zone < 0 || zone > 15)
        return;
    Declaration_Module::CUR_CHANNEL = zone;
    emit ModelNotifications::instance().zoneSelected(zone);
    if (MultiClass* m = Program_Banks_Module::NQ1SET.get())
        m->Display_Zone(zone);
    if (SetupWin* w = SetupWin::ifOpen())
        w->Select_Zone(zone);
    deferred(Deferred::Zone, A_CSZ_ON, askZone);
}

void Edit_Layer(int channel, int layer, bool show) {
    namespace D = Declaration_Module;
    if (channel < 0 || channel > 15 || layer < 0 || layer >= NQ1ProgClass::kMaxLayers)
        return;
    if (D::CUR_CHANNEL >= 0 && D::CUR_CHANNEL <= 15 && D::RQ8_MODE[size_t(D::CUR_CHANNEL)]) {
        if (D::LAYR_Win && LAYR::exists())
            LAYR::instance().hide();
        return;
    }
    if (D::ALG_Win == 1)
        return;
    if (channel != D::CUR_CHANNEL)
        Select_ProgramChannel(channel);
    D::CUR_LAYER = layer;
    if (!show && !(D::LAYR_Win && LAYR::exists()))
        return;
    LAYR& editor = LAYR::instance();
    editor.Edit_Layer(layer, show);
    if (show) {
        // Its activation asks for the layer and its algorithm.
        editor.raise();
        editor.activateWindow();
        return;
    }
    deferred(Deferred::Layer, A_CPL_ON, askLayerAndAlgorithm);
}

void Request_PRG_COM(int) {
    const int ch = Declaration_Module::CUR_CHANNEL;
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, ch);
    out.askPart(ModelOutbound::Part::ProgramSummary, 0, ch);
}

void Edit_FXChains(int context, int number) {
    ModelOutbound::current().sendCommand(ModelOutbound::Command::EffectBoxEnter, context, number);
    FXWin::ShowFXEdit(context, number);
}

void Select_ProgramChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    NQ1_Program_Setup_Module::Select_Prg_Channel(channel);
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
}

void Select_Setup(int number) {
    if (number < 1)
        return;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::MultiChange, number);
    MarkEditMultiLoaded();
    out.askPart(ModelOutbound::Part::SetupBase, number, 0);
    out.askPart(ModelOutbound::Part::SetupSummary, number, 0);
}

void MarkEditMultiLoaded() {
    const auto edit = Program_Banks_Module::NQ1SET;
    EditMultiAsLoaded = edit ? edit->DATA : MemoryBlock();
}

bool EditMultiHasUnsavedChanges() {
    const auto edit = Program_Banks_Module::NQ1SET;
    return edit && !edit->DATA.isEmpty() && !(edit->DATA == EditMultiAsLoaded);
}

namespace {
constexpr int kListedTypes[] = {103, 112, 133, 138, 151, 155, 156, 163, 164, 168, 174};
} // namespace

bool ListsObjects(int type) {
    return std::find(std::begin(kListedTypes), std::end(kListedTypes), type) != std::end(kListedTypes);
}

int LastObjectNumber(int type) {
    return type == 103 ? 132 : 8191;
}

std::vector<int> FillList_Object(const NQ1Class& store, int type, int first, bool sorted) {
    if (!ListsObjects(type))
        return {};
    VMAIN_Module::View view = VMAIN_Module::StoredObjects(store, type, first, LastObjectNumber(type));
    if (sorted)
        VMAIN_Module::SortByNameIgnoringCase(view);
    return VMAIN_Module::Numbers(view);
}

} // namespace CommandModule
