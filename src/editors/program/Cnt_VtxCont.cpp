/*
 * Lists a pad note's values under their labels and passes the chosen one to the control.
 */
#include "editors/program/Cnt_VtxCont.h"

#include "editors/program/VtXCont.h"

Cnt_VtxCont::Cnt_VtxCont(QWidget* parent) : ValueEntryCombo(parent) {
    applyWhileTyping = true;
}

bool Cnt_VtxCont::Set_Cont(VtXCont& control, int64_t channel, int64_t layer, int64_t value) {
    // The former control goes first, so a refused one leaves an empty list and nothing bound.
    unbind();
    list().clear();
    if (control.Group != 457) {
        showList();
        return false;
    }
    m_control = &control;
    xChan = channel;
    xLay = layer;
    Make_PAD();
    bind(
        [this](int64_t v) {
            // onUnbind sets m_control to null.
            if (m_control)
                m_control->set_Value(xChan, v);
        },
        value);
    showList();
    return true;
}

void Cnt_VtxCont::Make_PAD() {
    for (int64_t v = m_control->Min; v <= m_control->Max; ++v)
        list().add(m_control->getLabel(v), v);
}
