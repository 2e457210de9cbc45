#pragma once

#include "ui/widgets/popups/ValueEntryCombo.h"

#include <cstdint>

class Cnt_VtxCont;
class VtXCont;

// The pad value pop-up: the value-entry strip with a pad note's values;
// typing applies and sends them at once. One exists at a time; a closed one
// is made anew by the next opening.
class Cnt_STPOP_nor : public ValueEntryWindow {
    Q_OBJECT
public:
    static Cnt_STPOP_nor& instance();
    // The pop-up while it shows; null otherwise.
    static Cnt_STPOP_nor* ifOpen();

    Cnt_VtxCont* Combo() const;
    // Lists the control's values and shows the strip at the screen position;
    // nothing for a control that is not a pad note. returnTo: the window
    // brought back to the front after the strip loses the activation.
    void Show_Me(VtXCont& control, int64_t channel, int64_t layer, int64_t value, int left, int top,
                 int width, QWidget* returnTo = nullptr);
    // A control that goes: the strip no longer reaches it.
    static void Forget(const VtXCont& control);

private:
    Cnt_STPOP_nor();
};
