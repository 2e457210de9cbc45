#pragma once

#include "model/EditObjects.h"
#include "params/New_SetupModule.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QString>

#include <memory>
#include <vector>

class Graphics;

// One controller of the zone being edited, as a strip of the multi grid's
// shared controls (a wheel, slider, knob, pedal, switch, key trigger or pad).
// The block holds only its controls' indices; values come from the edit multi
// for its page's zone (context 0, zone) and edits travel the grid's change
// path. What is drawn under the controls (caption, lines, the captions of the
// continuous controllers) is the block's backdrop, rebuilt when its mode changes.
class ControllerBlock : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 860;
    static constexpr int kModeOffset = 7;

    explicit ControllerBlock(New_SetupModule::RowArray& rows, QWidget* parent = nullptr);
    ~ControllerBlock() override;

    // Places and describes the block once: its group, first index, caption, top and height.
    void Construct_Me(int group, int index, const QString& name, int top, int height);
    // Mode and whole picture from the edit multi.
    void Update_SW();
    // Redraws the control of that index; the mode control applies the mode first.
    virtual void Par_SetValueS(int index, bool refresh);
    // Per-key velocities arrived: the block shows them anew.
    void Update_ADDP();
    // The block keeps per-key velocities for its zone (chord velocity "PER NOTE").
    virtual bool is_PerKey() const { return false; }

    int SW_Group = 0;
    int SW_Index = 0;
    QString SW_Name;
    bool BottomLine = false;
    const std::vector<int>& CntP() const { return m_cntP; }
    // The index of the last parameter redrawn through Par_SetValueS, -1 before any.
    int LastParam() const { return m_lastParam; }
    // The control at offset from the block's first index.
    VtXVirPRGCont& At(int offset) const;
    // The zone the block shows: the current one when it is made, then the one its page hands it.
    int Zone() const;
    void SetZone(ZoneRef zone) { m_zone = zone; }
    // The mode the edit multi holds for this block's controller in that zone.
    int64_t Mode() const;

protected:
    // Describes the block's controls and returns their indices in drawing and hit-test order.
    virtual std::vector<int> describe() = 0;
    // Shows the controls that the current mode uses.
    virtual void applyMode() = 0;
    // What lies under the controls, besides the background, lines and caption.
    virtual void drawBackdrop(Graphics&) {}
    // Block caption baseline and font (the continuous controllers draw it the same way).
    void rebuildBackdrop();
    void paintEvent(QPaintEvent* event) override;
    void PaintGround(Graphics& g) override;

    bool Event_MouseDown(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    void showControls(std::initializer_list<int> offsets, bool shown);
    void showControlRange(int first, int last, bool shown);

private:
    New_SetupModule::RowArray& m_rows;
    std::vector<int> m_cntP;
    int m_msX = -1, m_msY = -1;
    int m_lastParam = -1;
    bool m_modeReported = false; // the mode control reported a value during the press
    // Whether the ground changed since the last paint.
    bool m_backdropStale = false;
    ZoneRef m_zone = EditObjects::CurrentZone();
};
