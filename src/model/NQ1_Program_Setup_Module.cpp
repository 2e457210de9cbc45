#include "model/NQ1_Program_Setup_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/ChannelPrograms.h"
#include "model/FXChainClass.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/StoredObjectLookup.h"
#include "platform/CommandNames.h"

namespace NQ1_Program_Setup_Module {

namespace {

struct CategoryRow {
    int main;
    const char* name;
    std::initializer_list<const char*> subs;
};

const CategoryRow kCategories[] = {
    {1, "PIANO", {"German", "Japanese", "Triple"}},
    {2, "E. PIANO", {"77 Rhodes", "73 Rhodes", "Wurly"}},
    {3, "CLAV", {"Clavier", "Harpsichord", "Celeste"}},
    {4, "ORGAN", {"B3", "British Combo", "Italian Combo", "Pipe"}},
    {5, "STRINGS / PAD", {"String", "Pad"}},
    {6, "BRASS / WIND", {}},
    {7, "SYNTH", {"Poly", "Lead", "Bass"}},
    {8, "GUITAR / BASS", {"Bass", "Guitar"}},
    {9, "DRUM / PERC", {"Drums", "Perc"}},
    {10, "MISC", {}},
};

} // namespace

void InitializeNQ1Class() {
    using namespace Declaration_Module;
    NQ1Chain.fill(nullptr);
    NQ1ChainOnDemand = true;
    NQ1OBJ = StoredObjectLookup::NewStore();
    for (int j = 0; j < 16; ++j) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(j);
        Program_Banks_Module::NQ1EDIT[j] = program;
        CUR_Prg[j] = 1;
    }
    Program_Banks_Module::NQ1EDIT[16].reset();
    ChannelPrograms::Reset();
    CUR_SetNo = 1;
    NQ1MASTER = std::make_shared<MasterClass>();
    Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
    // The store is still empty here; a stored multi 1 would be taken over.
    if (const ObjMultiClass* first = StoredObjectLookup::Multi(*NQ1OBJ, 1))
        first->Bring_Multi_Obj(1, *Program_Banks_Module::NQ1SET);
    Category_NQS_Load();
}

void Category_NQS_Load() {
    using namespace Program_Banks_Module;
    CategoryPrg_M[0] = QStringLiteral("-----------");
    for (const auto& row : kCategories) {
        CategoryPrg_M[row.main] = QString::fromLatin1(row.name);
        int sub = 1;
        for (const char* name : row.subs)
            CategoryPrg_S[row.main][sub++] = QString::fromLatin1(name);
    }
}

void Select_Prg_Channel(int channel) {
    const int old = Declaration_Module::CUR_CHANNEL;
    Declaration_Module::CUR_CHANNEL = channel;
    pCUR_CHANNEL = channel;
    if (Win_Manage_Module::NQ1_Mode == 0)
        ModelOutbound::current().sendCommand(ModelOutbound::Command::ChangeChannel, channel);
    if (channel == old)
        return;
    // The main window marks the channel's button and sets its list heading,
    // wherever the channel was chosen.
    emit ModelNotifications::instance().channelSelected(channel);
    Select_Prg_Program(channel, Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)));
}

void Select_Prg_Program(int channel, int64_t program) {
    if (program < 0)
        return;
    const int before = Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel));
    Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)) = static_cast<int>(program);
    // The edit program becomes the program selected, before anything shows it.
    ChannelPrograms::Changed(channel, before);
    // The control-map window closes: it shows the program selected before.
    emit ModelNotifications::instance().programSelected(channel, static_cast<int>(program));
    auto store = Declaration_Module::NQ1OBJ;
    const ObjProgramClass* stored = store ? StoredObjectLookup::Program(*store, program) : nullptr;
    if (stored == nullptr)
        return;
    auto& hub = ModelNotifications::instance();
    emit hub.programPanelChanged(program, ModelNotifications::PanelChange::Selected);
    emit hub.channelCaptionChanged(channel, {program, stored->Name(), stored->RQ8on()},
                                   ModelNotifications::CaptionChange::ProgramSelected);
    // Window hooks: the mixer strip (MixerP_Win), the program grid row and
    // spoken feedback.
    if (Declaration_Module::ProgProp_Win > 0)
        emit hub.programPropertiesChanged(static_cast<int>(program));
}

void Change_Mode(int mode) {
    // Leaving multi mode with unsaved multi edits asks first; the user may stay.
    if (mode == 0 && Win_Manage_Module::NQ1_Mode == 1 && Win_Manage_Module::SetupHasChanged &&
        !Win_Manage_Module::AskToSaveSetup())
        return;
    // The editors go first: none may stay open on the other mode's objects.
    Commands::Run(Commands::Names::CloseEditorWindows);
    Win_Manage_Module::NQ1_Mode = mode;
    Declaration_Module::Accept_Note = 0;
    if (mode == 1) {
        Declaration_Module::CUR_CHANNEL = zCUR_CHANNEL;
        Declaration_Module::Accept_Note = 3; // notes marked on the main window's zone strips
    } else if (mode == 0) {
        Declaration_Module::CUR_CHANNEL = pCUR_CHANNEL;
    }
    // Window hooks: the channel picker and logo of the main window, the Edit menu state.
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::Mode, mode);
    if (mode == 0)
        out.sendCommand(ModelOutbound::Command::GetChannel);
    out.askPart(ModelOutbound::Part::MasterVolp, 0, 0);
}

QString BANKNOPROGNO(int64_t number) {
    return QString::number(number) + QStringLiteral("   ");
}

} // namespace NQ1_Program_Setup_Module
