#pragma once

#include "platform/Canvas.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>

class VtXVirPRGCont;

// The arpeggiator's step grid: four lanes (note, velocity, duration, beat)
// of up to 48 steps, a row of step numbers above them and a scroll bar below
// when not all steps fit. A press and drag or a wheel turn over a cell edits
// it, and each changed value is reported with its step. Loading a pattern
// (SetStepNum, set_NOTE ...) shows it and reports nothing: only the user's
// gestures are edits.
class SeqClass : public Platform::Canvas {
    Q_OBJECT
public:
    // Lane indexes, which are also the row codes of the hit test.
    enum Row { kNone = 0, kNote = 4, kVel = 6, kDur = 8, kBeat = 10, kScroll = 12 };
    static constexpr int kMaxSteps = 48;

    explicit SeqClass(QWidget* parent = nullptr);
    ~SeqClass() override;

    // Scale, editing, caption bar (not offered: ignored), painting and input on.
    void InitializeMe(float scale, bool editOn, bool withBar, bool activate);
    void ActivateMe(bool on, int width, int height);
    // The lanes' parameter descriptors in the edit domain (701 program, 713
    // multi zone), numbered as the owner's step edits are sent (34 to 37).
    void InitializePar(int64_t domainType);
    // Whole columns from the left edge to x = right, at most 48.
    void ResizeMe(int right, int height);
    // 0..48 steps; the first visible step stays inside them.
    void SetStepNum(int count);
    void set_NOTE(int step, int64_t value);
    void set_VEL(int step, int64_t value);
    void set_DUR(int step, int64_t value);
    void set_BEAT(int step, int64_t value);

    // Hit testing in the grid's pixels.
    int getCol(int x) const;
    int getRow(int y, int x) const;
    int getLeft() const { return -(Step_Left * SpaceH); }
    int VisibleColumns() const;
    int LargestScroll() const;
    int ScrollThumbWidth() const;

    int64_t Value(int row, int step) const;
    int Tops(int k) const { return m_tops[size_t(k)]; }

    int SpaceH = 0;
    int CapHeight = 0;
    int Step_Left = 0;
    int NumOfSteps = 1;
    int ScrollValue = 0;
    int cStep = 0;
    int cTypeX = 0;
    float ScaleX = 1.0f;
    bool EditON = false;
    bool Activated = false;
    std::unique_ptr<VtXVirPRGCont> SQN_PAR, SQV_PAR, SQD_PAR, SQB_PAR;

    // The back buffer as last painted (for tests and pictures).
    const QImage& Buffer() const { return m_buffer; }
    void PaintBUFF();

signals:
    void EditClick();
    void Changed_Note(int step, int64_t value);
    void Changed_Vel(int step, int64_t value);
    void Changed_Dur(int step, int64_t value);
    void Changed_Beat(int step, int64_t value);
    void Changed_StepNum(int count);

protected:
    void Event_Open() override;
    void paintEvent(QPaintEvent* event) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;

private:
    std::array<int64_t, kMaxSteps + 1>& values(int row);
    const std::array<int64_t, kMaxSteps + 1>& values(int row) const;
    // Clamps into the lane's range and stores; true when the value changed.
    // A user's change is reported, a load's is not.
    bool ValidateVal(int row, int step, int64_t value, bool report);
    void setValue(int row, int step, int64_t value);
    void load(int row, int step, int64_t value);
    void setScroll(int position);
    void DragScroll(int x);
    void drawColumn(int step, bool refresh);
    void drawHead(int step, bool refresh);
    void drawCell(int row, int step, bool refresh);
    void drawScroll(bool refresh);
    void newBuffer();

    std::array<int, 17> m_tops{};
    std::array<int64_t, 13> m_min{};
    std::array<int64_t, 13> m_max{};
    std::array<int64_t, kMaxSteps + 1> m_note{}, m_vel{}, m_dur{}, m_beat{};
    int m_curX = 0;
    int m_curY = 0;
    int64_t m_bValue = 0;
    int m_scrollAtPress = 0;
    int m_msX = 0;
    int m_msY = 0;
    int m_width = 0;
    QImage m_buffer;
};
