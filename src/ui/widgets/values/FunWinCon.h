#pragma once

#include "platform/Canvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class Graphics;
class HSlider;
class Picture;
class QLabel;
class VtXVirPRGCont;

// The FUNCTIONS panel of the layer page: the four layer functions as rows of
// input a, input b and function cells, each cell a parameter control of the
// layer table (or, while the program's global functions are on, rows 2 and 4
// from the common table). The panel composes the controls' pictures over its
// skin, hit-tests their rectangles and hands them the mouse; a slider under
// each input cell edits the parameter that cell shows.
class FunWinCon : public Platform::Canvas {
    Q_OBJECT
public:
    explicit FunWinCon(QWidget* parent = nullptr);
    ~FunWinCon() override;

    // The page tables the cells come from, by parameter number; null for a
    // number the table lacks.
    using ControlTable = std::function<VtXVirPRGCont*(int64_t parameter)>;
    ControlTable LayerTable;
    ControlTable CommonTable;
    // Whether the edited program's global functions are on; unset, the
    // edit program of the panel's channel is asked.
    std::function<bool()> GlobalsOn;

    std::array<int64_t, 21> CntP{};
    int CntPCount = 11;
    int64_t Cur_Cnt = -1;
    std::unique_ptr<Picture> Pic;
    std::unique_ptr<Picture> BUFF;
    int msX = 0;
    int msY = 0;

    QLabel* ST(int i) const { return m_labels.at(size_t(i)); }
    HSlider* SliD(int i) const;

    // The channel and layer the cells edit, handed by whoever holds the panel.
    void SetContext(int64_t channel, int64_t layer);
    std::pair<int64_t, int64_t> Context() const { return {m_channel, m_layer}; }

    void Initialize();
    void InitializeL();
    void InitializeC();
    // Switches the mode and the captions of rows 2 and 4, then repaints.
    void ShowMode(bool global);
    void Par_SetValueL(int64_t parameter);
    void Par_SetValueC(int64_t parameter);
    void SliD_Change(int slider, int64_t value);
    void MakeBackGround();
    void PaintBUFF();
    // The panel's ground and the faces over it.
    void PaintOn(Graphics& g);
    int64_t FindControl(int x, int y) const;
    void update_Group();
    void reDrawRect(int left, int top, int width, int height, bool eraseBackground);

    static bool IsCommonParameter(int64_t n);
    // The input cell of the slider under it in global mode: 113 -> 68, and so on;
    // -1 for the sliders that always edit their own layer parameter.
    static int64_t GlobalInputOfSlider(int slider);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;

private:
    bool globalMode() const;
    int64_t m_channel = 0;
    int64_t m_layer = 0;
    // The control drawn and hit-tested for n: common numbers come from the
    // common table only while the global functions are on.
    VtXVirPRGCont* shownControl(int64_t n, bool global) const;
    // The control the mouse events of n go to.
    VtXVirPRGCont* eventControl(int64_t n) const;
    // Shows on each input slider the value of the parameter it edits now.
    void syncSliders();
    void setSlider(int slider, int64_t value);

    std::array<QLabel*, 7> m_labels{};
    std::map<int, HSlider*> m_sliders;
    bool m_globalCells = false;
};
