/*
 * Keeps one sequencer value inside its range and reports each change the user makes. Wheel and
 * arrow keys go through Increment, which stores the new value before reporting it, while Toggle
 * only reports.
 */
#include "editors/performance/VtXVirCCSCont.h"

#include "state/Win_Manage_Module.h"

#include <algorithm>

VtXVirCCSCont::VtXVirCCSCont() = default;

void VtXVirCCSCont::InitParams(int64_t xIndex_, const QString& caption_, int64_t domainCode, int64_t min,
                               int64_t max, int64_t subDomain, int64_t unused, int64_t instance, int64_t param,
                               int64_t pOffset_, int64_t seqNo) {
    // The base gets lane and parameter in the opposite order from this method's own arguments, and
    // 0 in place of the instance, which is kept only here.
    VtXVirPRGCont::InitParams(xIndex_, caption_, domainCode, min, max, subDomain, unused, 0, param, seqNo,
                              pOffset_);
    pOffset = pOffset_;
    SeqNo = seqNo;
    Instance = instance;
}

void VtXVirCCSCont::Increment(int64_t channel, int64_t step) {
    // The inner max keeps std::clamp valid when Max is below Min. In a range of 0..63, 62 plus 4
    // stops at 63; another step there changes nothing and reports nothing.
    const int64_t v = std::clamp(mValue + step, Min, std::max(Min, Max));
    if (v == mValue || step == 0)
        return;
    mValue = v;
    report(channel, 0, v);
}

bool VtXVirCCSCont::EH_MouseWheel(int64_t channel, int64_t, int64_t, int64_t, int64_t delta) {
    if (delta == 0)
        return false;
    const int64_t p = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    Increment(channel, delta < 0 ? -p : p);
    return false;
}

bool VtXVirCCSCont::Toggle(int64_t channel, int64_t, int64_t value) {
    if (Min != 0 || Max != 1)
        return false;
    report(channel, 0, value == Min ? 1 : 0);
    return true;
}

bool VtXVirCCSCont::EH_KeyDown(int64_t channel, int64_t layer, const QString& key) {
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    case 3:
    case 13:
        CEXE_PopCnt(channel, layer, xIndex, mValue);
        return true;
    case 28:
    case 31:
        Increment(channel, -1);
        return true;
    case 29:
    case 30:
        Increment(channel, 1);
        return true;
    default:
        return false;
    }
}
