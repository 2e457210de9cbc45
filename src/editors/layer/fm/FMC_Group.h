#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Picture;
class VtXVirFMCont;

// One section pane of the FM page: a page host over the FM controls its
// layout lists, on a brushed group skin with its caption. The pane's index
// picks its layout: 100 the main strip (with the algorithm diagram), 2k and
// 2k + 1 operator k's two sections, 12 layer, 13 pitch envelope, 14 to 16
// the inputs, 17 amplifier, 18 output. The controls are shared by every
// channel and layer and read the layer of the pane's context when drawn.
class FMC_Group : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kMain = 100;
    static constexpr int kWidth = 1000;

    explicit FMC_Group(int index, QWidget* parent = nullptr);

    int Index() const { return m_index; }
    QString Caption;
    // The ids listed, in walking order; LYP: they are layer-block numbers.
    std::vector<int64_t> CntP;
    bool LYP = false;
    int64_t FAlgNo = 1;

    // The listed control of id, or null.
    VtXVirFMCont* control(int64_t id) const;
    // The id of the first visible listed control strictly around (x, y), or -1.
    int64_t FindControl(int x, int y) const;
    // Repaints the control of id when this pane lists it and it is on show.
    void Par_SetValueF(int64_t id);
    void Par_SetVisibleF(int64_t id, bool visible);
    // The algorithm diagram of n (1..32) at (145, 5) of the main strip.
    void Set_Alg(int64_t n, bool redraw);
    // A blank pane shows its skin only: no control, no diagram, nothing to press.
    void SetBlank(bool blank);
    bool Blank() const { return m_blank; }
    // The section height the pane's layout gives (0 for an index without one).
    static int HeightOf(int index);

    Picture* Skin() const { return m_skin.get(); }

protected:
    void Event_Open() override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();
    void Punch();

    std::vector<VtXVirPRGCont*> listed() const;

    int m_index;
    bool m_blank = false;
    std::shared_ptr<Picture> m_skin;
};
