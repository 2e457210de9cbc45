#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>

// The common parameters page of the program common window: it hosts the
// common table's controls for the output, pitch bend, mono and portamento
// settings, "Globals" and the program's intonation map and key. Edits go
// through the controls' owners; the window brings changed values back here.
class CMN_ComCon : public VtxPageHost {
    Q_OBJECT
public:
    // Common table indices, in hit-test and painting order.
    static constexpr std::array<int, 15> kHosted = {37,  38,  40,  53,  55,  57,  58, 100,
                                                    102, 103, 104, 105, 199, 400, 401};

    // ref: the program (its channel) the page edits.
    explicit CMN_ComCon(LayerRef ref, QWidget* parent = nullptr);
    void SetRef(LayerRef ref) { m_ref = ref; }

    // Takes the table's controls again (after the table was rebuilt).
    void Rebind();
    // Redraws entry i with its current value; nothing while it is hidden.
    void Par_SetValue(int i);
    // Draws or erases entry i after its visibility was set.
    void Par_SetVisible(int i, bool show);

private:
    LayerRef m_ref;
};
