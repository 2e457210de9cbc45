#include "app/MenuBarAppTVO.h"

static MenuBarAppTVO* s_tvo = nullptr; // kept for the run, as the platform keeps a bar

MenuBarAppTVO& MenuBarAppTVO::instance() {
    if (!s_tvo) {
        auto* bar = new MenuBarAppTVO();
        bar->Constructor({{"FileSaveNQ1as", "Save Tarvo All Data As... "},
                          {"FileLoadNQ1", "Load Tarvo Data File"},
                          {"OptionsCC_Sliders", "CC Sliders"}});
        s_tvo = bar;
    }
    return *s_tvo;
}
