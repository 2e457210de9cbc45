/*
 * Keeps one pad value strip and points it at a control: Show_Me binds the combo first and places
 * the window only if that succeeds.
 */
#include "editors/program/Cnt_STPOP_nor.h"

#include "editors/program/Cnt_VtxCont.h"

#include <QPointer>

namespace {

// Becomes null when the window is deleted, which makes instance() build a new one.
QPointer<Cnt_STPOP_nor> s_popup;

} // namespace

Cnt_STPOP_nor::Cnt_STPOP_nor() : ValueEntryWindow(false, new Cnt_VtxCont) {}

Cnt_STPOP_nor& Cnt_STPOP_nor::instance() {
    if (!s_popup)
        s_popup = new Cnt_STPOP_nor();
    return *s_popup;
}

Cnt_STPOP_nor* Cnt_STPOP_nor::ifOpen() {
    return s_popup && s_popup->isVisible() ? s_popup.data() : nullptr;
}

Cnt_VtxCont* Cnt_STPOP_nor::Combo() const {
    // Valid because the constructor hands the base a Cnt_VtxCont.
    return static_cast<Cnt_VtxCont*>(ValueEntryWindow::Combo());
}

void Cnt_STPOP_nor::Show_Me(VtXCont& control, int64_t channel, int64_t layer, int64_t value, int left,
                            int top, int width, QWidget* returnTo) {
    if (!Combo()->Set_Cont(control, channel, layer, value))
        return;
    // A strip already open keeps its first return window.
    if (!isVisible())
        TheForm = returnTo;
    ShowAt(left, top, width);
}

void Cnt_STPOP_nor::Forget(const VtXCont& control) {
    if (s_popup && s_popup->Combo()->VTXC() == &control) {
        s_popup->Combo()->unbind();
        s_popup->hide();
    }
}
