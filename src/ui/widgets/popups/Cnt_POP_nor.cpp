#include "ui/widgets/popups/Cnt_POP_nor.h"

#include "platform/UserPrompt.h"
#include "ui/widgets/popups/Cnt_Combo.h"

namespace {

// Never destroyed: the page tables' controls forget themselves here from
// their destructors during static destruction, in an order against this
// file's statics that nothing fixes.
struct OpenStrips {
    QPointer<Cnt_POP_nor> normal;
    QPointer<Cnt_POP_mod> modal;
};
OpenStrips& open() {
    static OpenStrips* const strips = new OpenStrips;
    return *strips;
}

} // namespace

Cnt_POP_nor::Cnt_POP_nor(bool modal) : ValueEntryWindow(modal, new Cnt_Combo) {}

Cnt_Combo* Cnt_POP_nor::Combo() const {
    return static_cast<Cnt_Combo*>(ValueEntryWindow::Combo());
}

Cnt_POP_nor& Cnt_POP_nor::instance() {
    QPointer<Cnt_POP_nor>& normal = open().normal;
    if (!normal)
        normal = new Cnt_POP_nor(false);
    return *normal;
}

Cnt_POP_nor* Cnt_POP_nor::ifOpen() {
    const QPointer<Cnt_POP_nor>& normal = open().normal;
    return normal && normal->isVisible() ? normal.data() : nullptr;
}

Cnt_POP_mod::Cnt_POP_mod() : Cnt_POP_nor(true) {}

Cnt_POP_mod& Cnt_POP_mod::instance() {
    QPointer<Cnt_POP_mod>& modal = open().modal;
    if (!modal)
        modal = new Cnt_POP_mod();
    return *modal;
}

Cnt_POP_mod* Cnt_POP_mod::ifOpen() {
    const QPointer<Cnt_POP_mod>& modal = open().modal;
    return modal && modal->isVisible() ? modal.data() : nullptr;
}

void Cnt_POP_nor::Show_Me(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int left,
                          int top, int width) {
    if (!Combo()->Set_Me(control, channel, layer, value))
        return;
    if (!isVisible()) {
        // The window that asked, by the one rule: the one the control was pressed or typed in.
        QWidget* active = Platform::PromptWindow(Platform::NoWindow);
        // A strip still counted active is no window to go back to: the one it returns to is.
        if (auto* strip = qobject_cast<ValueEntryWindow*>(active))
            active = strip->TheForm.data();
        TheForm = active;
    }
    ShowAt(left, top, width);
}

void VirtualValueEntry::Show(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int x,
                             int y, int width, bool modal) {
    Cnt_POP_nor& window = modal ? Cnt_POP_mod::instance() : Cnt_POP_nor::instance();
    window.Show_Me(control, channel, layer, value, x, y, width);
}

void VirtualValueEntry::Install() {
    // Never destroyed either: controls call it while static destruction runs.
    static VirtualValueEntry* const entry = new VirtualValueEntry;
    VtxOwners::ValueEntry = entry;
}

void VirtualValueEntry::Forget(const VtXVirPRGCont& control) {
    for (Cnt_POP_nor* w :
         {static_cast<Cnt_POP_nor*>(open().normal.data()), static_cast<Cnt_POP_nor*>(open().modal.data())})
        if (w && w->Combo()->VTXC() == &control) {
            w->Combo()->unbind();
            w->hide();
        }
}
