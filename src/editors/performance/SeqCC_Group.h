#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <vector>

class VtXVirCCSCont;

// A settings group of the CC-sequencer window on the group-panel skin: lane
// L's settings (index 0..3) or the settings the lanes share (index 4). The
// controls are the catalogue's (CCS_Module::VTX_CCS); the group lists their
// numbers and hosts them with the channel (or zone) it is handed as context.
class SeqCC_Group : public VtxPageHost {
    Q_OBJECT
public:
    SeqCC_Group(int index, int channel, QWidget* parent = nullptr);

    // The channel whose edit program's sequencer the controls edit (a zone's: the zone).
    void SetChannel(int channel) { m_channel = channel; }

    const int Index;
    std::vector<int> CntP;

    // Redraws the group's control of a parameter (lane parameters by lane 0's number).
    void Par_SetValbyOffs(int parameter);
    void Par_SetValueF(int control);
    // Shows or hides a control; a hidden control is neither drawn nor hit.
    void Par_SetVisibleF(int control, bool visible);
    VtXVirCCSCont* ControlOf(int parameter) const;

private:
    int m_channel = 0;
    void init_SEQ();
    void init_SEQ_M();
    void punch();
};
