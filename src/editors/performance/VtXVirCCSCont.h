#pragma once

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QString>

#include <cstdint>

// The window-less control of the CC-sequencer window: a value box, LED switch
// or horizontal slider bound to one setting of the CC sequencer of the edit
// program being edited. It is the parameter control of the editor pages with
// its own domain (801): what the user chooses goes to the CC sequencer's
// owner (CCS_Module), which stores it in the block, announces and sends it;
// what it shows is read back from the block at every paint.
class VtXVirCCSCont : public VtXVirPRGCont {
public:
    static constexpr int64_t kDomainCode = 801;

    VtXVirCCSCont();

    int64_t pOffset = 0; // the parameter in the sequencer block (lane 0's number for lane parameters)
    int64_t SeqNo = 0;   // the lane 0..3, 4 for the settings the lanes share
    int64_t Instance = 0;

    // xIndex, caption, domain code, range, sub-domain, an ignored value,
    // instance, value-text family, parameter, lane.
    void InitParams(int64_t xIndex, const QString& caption, int64_t domainCode, int64_t min, int64_t max,
                    int64_t subDomain, int64_t unused, int64_t instance, int64_t param, int64_t pOffset,
                    int64_t seqNo) override;

    // A wheel notch steps by the preference's step, stopping at the range's
    // ends; false: the host may pass the wheel on.
    bool EH_MouseWheel(int64_t channel, int64_t layer, int64_t x, int64_t y, int64_t delta) override;
    // Steps within the range; a step past an end stops at the end.
    void Increment(int64_t channel, int64_t step);
    // A 0..1 control reports the other value; false (nothing reported) for other ranges.
    bool Toggle(int64_t channel, int64_t xIndex, int64_t value);
    // Enter and Return open the value pop-up, the arrows step; false for the
    // keys the control does not use, so they pass on.
    bool EH_KeyDown(int64_t channel, int64_t layer, const QString& key) override;
};
