#pragma once

#include "platform/Canvas.h"
#include "platform/MemoryBlock.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Picture;

// The step editor of one CC-sequencer lane: up to 64 step sliders of 28-pixel
// columns, each showing its value 0..127 (or "SKIP" above 127) with the step
// number under it. Drags and the wheel set values, a click on a number skips
// the step; each change is shown at once and handed to Changed (the window
// stores and sends it). The lane scrolls by the shared step scroller.
class SeqCC_Class : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kSlot = 28;
    static constexpr int kHeight = 170;
    static constexpr int kStripTop = 157;
    // Snapshots the undo history keeps; the oldest go first.
    static constexpr int kUndoLevels = 100;

    explicit SeqCC_Class(int lane, QWidget* parent = nullptr);
    ~SeqCC_Class() override;

    const int Lane;
    MemoryBlock xValue = MemoryBlock(65); // steps 0..63 (255 skipped), byte 64 the last step's index
    std::array<bool, 65> Selected{};
    int Step_Left = 0;
    int Scroll_Max = 0;
    int CurrentCnt = 0;
    bool SlidDown = false;

    // Fills the lane's values (setMemValues); the window reads the block.
    std::function<void(MemoryBlock& values)> get_MemValues;
    // A step the user set: the window stores and sends it (value -1: skipped).
    std::function<void(int step, int value)> Changed;

    void InitializeCCS();
    void ResizeMe(int windowWidth);
    void setMemValues();
    void SetValueS(const MemoryBlock& values);
    void SetValue(int step, int value, bool send);
    void setSeq_Length(int lastStep);
    void setSeq_Scroller();
    void ScrollSetLeft(int step);
    void ChangeDrawMode(int mode);
    void SelectSliders(int first, int last, bool flag);
    // The step under x, -1 for none.
    int FindIndex(int x) const;

    // Undo: a snapshot before an edit, recorded when the edit changed
    // something; Apply goes back one snapshot, Redo forward again.
    void undo_Pre();
    void undo_Add();
    void undo_Apply();
    void undo_Redo();
    void undo_Reset();
    int undoDepth() const { return int(m_undo.size()); }

    // The step's picture (for tests and the gallery).
    Picture* StepPicture(int step) const { return m_steps[size_t(step)].get(); }

signals:
    void set_Seq_Scroller(int lastStep, int scrollMax);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    void draw_Step(int step, bool refresh);
    void draw_All(bool refresh);
    void set_Scroll_Max();
    void composeBuffer();
    void restore(const MemoryBlock& snapshot);

    std::array<std::unique_ptr<Picture>, 64> m_steps;
    std::unique_ptr<Picture> m_buffer;
    std::vector<MemoryBlock> m_undo; // snapshots, oldest first
    std::vector<MemoryBlock> m_redo;
    MemoryBlock m_pre;
    bool m_hasPre = false;
};
