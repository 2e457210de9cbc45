#include "model/NQ1_Program_Setup_Module.h"

#include "app/Declaration_Module.h"
#include "app/Win_Manage_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

namespace NQ1_Program_Setup_Module {

namespace {

struct CategoryRow {
    int main;
    const char* name;
    std::initializer_list<const char*> subs;
};

const CategoryRow kCategories[] = {
    {1, "PIANO", {"German", "Japanese", "Triple"}},
    {2, "E. PIANO", {"Tine Stage", "Tine Suitcase", "Reed"}},
    {3, "CLAV", {"Clavier", "Harpsichord", "Celeste"}},
    {4, "ORGAN", {"Tonewheel", "British Combo", "Italian Combo", "Pipe"}},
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
    // The edit effect chains and the object store are built here by their own
    // modules as they arrive.
    for (int j = 0; j < 16; ++j) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(j);
        Program_Banks_Module::NQ1EDIT[j] = program;
        CUR_Prg[j] = 1;
    }
    Program_Banks_Module::NQ1EDIT[16].reset();
    CUR_SetNo = 1;
    NQ1MASTER = std::make_shared<MasterClass>();
    Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
    // The stored multi 1 is offered to the edit multi once the object store exists.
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
    if (Win_Manage_Module::NQ1_Mode == 0) {
        // Hook: Master_Module::COM_ChangeChannel(channel).
    }
    if (channel == old)
        return;
    // Hooks: the main window's channel buttons (old 21/21/30 plain, new
    // 31/31/40 selected and bold) and the program grid heading "Channel: n".
    Select_Prg_Program(channel, Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)));
}

void Select_Prg_Program(int channel, int64_t program) {
    if (program < 0)
        return;
    // Hook behind VinfoP_Win: close the program-info window.
    Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)) = static_cast<int>(program);
    // Hooks: the program display panel's five lines, the channel button caption,
    // the mixer strip (MixerP_Win), the program grid row, the program
    // properties window (ProgProp_Win) and spoken feedback, all from the stored
    // program in the object store.
}

void Change_Mode(int mode) {
    // Hook: Win_Manage_Module::CleanUp closes the open editor windows.
    Win_Manage_Module::NQ1_Mode = mode;
    if (mode == 1)
        Declaration_Module::CUR_CHANNEL = zCUR_CHANNEL;
    else if (mode == 0)
        Declaration_Module::CUR_CHANNEL = pCUR_CHANNEL;
    // Hooks: note marking (NQ1_MIDI_Module::Accept_Note), the channel picker and
    // logo of the main window, the Edit menu state, and the mode, get-channel and
    // mixer-dump messages to the instrument.
}

QString BANKNOPROGNO(int64_t number) {
    return QString::number(number) + QStringLiteral("   ");
}

} // namespace NQ1_Program_Setup_Module
