#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <vector>

// One section of the ribbon page: its three base settings (configuration,
// spring, centre) and its destination row, which lives in the first zone's
// controller entry 10 + section whatever zone is being edited. The pane draws
// its title and the captions under the multi grid's shared controls.
class MultiRibCon : public VtxPageHost {
    Q_OBJECT
public:
    // section: 1, 2 or 3.
    explicit MultiRibCon(int section, QWidget* parent = nullptr);

    int Section() const { return m_section; }
    // The hosted indices, in hit-test and drawing order.
    const std::vector<int>& CntP() const { return m_cntP; }
    void Par_SetValueS(int index);
    void UpdateFROMbase();
    void UpdateFROMZone();

    int BaseIndex() const { return 999 + 4 * m_section; }
    int ZoneIndex() const { return 100 + 10 * m_section; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildBackdrop();

    int m_section;
    std::vector<int> m_cntP;
};
