#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <vector>

class VtXVirPRGCont;

// The strip of effect allocation switches, one per channel (master) or per
// zone (multi): value boxes on a flat dark ground, "N " or "(Y)" under the
// channel or zone number. A click on a box's value flips it through the
// box's owner.
class CMN_MSTfxallocCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 944;
    static constexpr int kHeight = 48;

    explicit CMN_MSTfxallocCon(QWidget* parent = nullptr);

    // The switches shown, with the context their owner reads them in (the
    // multi's zone rows: 0 and the zone).
    void SetSwitches(std::vector<VtXVirPRGCont*> switches);
    // Redraws the switch of control c from the model.
    void Par_SetValueM(const VtXVirPRGCont* c);
};
