#pragma once

#include "ui/widgets/popups/ValueEntryCombo.h"
#include "ui/widgets/popups/ValueLists.h"

class VtXVirPRGCont;

// The value-entry combo box of the window-less parameter controls: builds the
// control's list by its domain and gives every change of the text to the
// control's PutValue at once.
class Cnt_Combo : public ValueEntryCombo {
    Q_OBJECT
public:
    explicit Cnt_Combo(QWidget* parent = nullptr);

    int64_t xChan = 0;
    int64_t xLay = 0;
    int64_t xIndex = 0;
    QString Caption;

    // Binds the control and builds its list; false (nothing bound, list
    // emptied) for a control without a list.
    bool Set_Me(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value);
    VtXVirPRGCont* VTXC() const { return m_control; }

    // What the list builders read of a control.
    static ValueLists::Control Describe(VtXVirPRGCont& control, int64_t channel);

protected:
    void onUnbind() override { m_control = nullptr; }

private:
    VtXVirPRGCont* m_control = nullptr;
};
