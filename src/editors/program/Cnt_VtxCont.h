#pragma once

#include "ui/widgets/popups/ValueEntryCombo.h"

#include <cstdint>

class VtXCont;

// The combo box of the pad value pop-up: the values of a pad note that have a
// text, in ascending order; each change of the typed text applies (and so
// sends) the first value whose text begins with it.
class Cnt_VtxCont : public ValueEntryCombo {
    Q_OBJECT
public:
    explicit Cnt_VtxCont(QWidget* parent = nullptr);

    // Binds the control and lists its values; false (nothing bound) for a
    // control that is not a pad note.
    bool Set_Cont(VtXCont& control, int64_t channel, int64_t layer, int64_t value);
    VtXCont* VTXC() const { return m_control; }

    int64_t xChan = 0;
    int64_t xLay = 0;

protected:
    void onUnbind() override { m_control = nullptr; }

private:
    void Make_PAD();

    VtXCont* m_control = nullptr;
};
