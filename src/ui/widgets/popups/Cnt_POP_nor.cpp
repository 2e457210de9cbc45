#include "ui/widgets/popups/Cnt_POP_nor.h"

#include "ui/widgets/popups/Cnt_Combo.h"

#include <QApplication>

namespace {

QPointer<Cnt_POP_nor> s_normal;
QPointer<Cnt_POP_mod> s_modal;

} // namespace

Cnt_POP_nor::Cnt_POP_nor(bool modal) : ValueEntryWindow(modal, new Cnt_Combo) {}

Cnt_Combo* Cnt_POP_nor::Combo() const {
    return static_cast<Cnt_Combo*>(ValueEntryWindow::Combo());
}

Cnt_POP_nor& Cnt_POP_nor::instance() {
    if (!s_normal)
        s_normal = new Cnt_POP_nor(false);
    return *s_normal;
}

Cnt_POP_nor* Cnt_POP_nor::ifOpen() {
    return s_normal && s_normal->isVisible() ? s_normal.data() : nullptr;
}

Cnt_POP_mod::Cnt_POP_mod() : Cnt_POP_nor(true) {}

Cnt_POP_mod& Cnt_POP_mod::instance() {
    if (!s_modal)
        s_modal = new Cnt_POP_mod();
    return *s_modal;
}

Cnt_POP_mod* Cnt_POP_mod::ifOpen() {
    return s_modal && s_modal->isVisible() ? s_modal.data() : nullptr;
}

void Cnt_POP_nor::Show_Me(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int left,
                          int top, int width) {
    if (!Combo()->Set_Me(control, channel, layer, value))
        return;
    if (!isVisible())
        TheForm = QApplication::activeWindow();
    ShowAt(left, top, width);
}

void VirtualValueEntry::Show(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int x,
                             int y, int width, bool modal) {
    Cnt_POP_nor& window = modal ? Cnt_POP_mod::instance() : Cnt_POP_nor::instance();
    window.Show_Me(control, channel, layer, value, x, y, width);
}

void VirtualValueEntry::Install() {
    static VirtualValueEntry entry;
    VtxOwners::ValueEntry = &entry;
}

void VirtualValueEntry::Forget(const VtXVirPRGCont& control) {
    for (Cnt_POP_nor* w :
         {static_cast<Cnt_POP_nor*>(s_normal.data()), static_cast<Cnt_POP_nor*>(s_modal.data())})
        if (w && w->Combo()->VTXC() == &control) {
            w->Combo()->unbind();
            w->hide();
        }
}
