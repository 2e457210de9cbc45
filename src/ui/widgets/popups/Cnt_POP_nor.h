#pragma once

#include "ui/widgets/popups/ValueEntryCombo.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QPointer>

class Cnt_Combo;
class VtXVirPRGCont;

// The value-entry strip of the window-less parameter controls, opened at the
// pointer: a plain box (Cnt_POP_nor), or a modal one for the controls marked
// modal (Cnt_POP_mod). One of each exists at a time; a closed one is made
// anew by the next opening.
class Cnt_POP_nor : public ValueEntryWindow {
    Q_OBJECT
public:
    static Cnt_POP_nor& instance();
    static Cnt_POP_nor* ifOpen();

    Cnt_Combo* Combo() const;
    // Builds the control's list and shows the strip at (left, top), width
    // wide; shows nothing for a control without a list.
    void Show_Me(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int left, int top,
                 int width);

protected:
    explicit Cnt_POP_nor(bool modal);
};

class Cnt_POP_mod : public Cnt_POP_nor {
    Q_OBJECT
public:
    static Cnt_POP_mod& instance();
    static Cnt_POP_mod* ifOpen();

private:
    Cnt_POP_mod();
    friend class Cnt_POP_nor;
};

// The value entry the controls call (VtxOwners::ValueEntry), choosing the
// window by the control's modal flag.
class VirtualValueEntry : public VtxValueEntry {
public:
    void Show(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int x, int y, int width,
              bool modal) override;
    // Registers the one instance as the controls' value entry.
    static void Install();
    // Forgets a control that goes away while a strip is bound to it.
    void Forget(const VtXVirPRGCont& control) override;
};
