#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>

class MultiRibCon;

// The multi's ribbon page: the number of ribbon sections (a base value) over
// the three section panes. Section 1 always shows; sections 2 and 3 only while
// the multi has three sections. The section panes are refreshed whether they
// show or not, so a section that appears already holds the last values.
class Multi_RibbonCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kSections = 1015;
    static constexpr int kWidth = 744;
    static constexpr int kHeight = 472;

    explicit Multi_RibbonCon(QWidget* parent = nullptr);
    ~Multi_RibbonCon() override;

    int ZIndex = 0; // the zone the page's sections address, handed by the window

    MultiRibCon* Rib(int section) const;
    // The sections control again, then the section visibility from the edit multi.
    void Par_SetValueS(int index);
    void UpdateRBN_FROMBase();
    void UpdateRBN_FROMzone();
    void RestoreMe();
    void HideMe();

private:
    std::array<MultiRibCon*, 3> m_rib{};
};
