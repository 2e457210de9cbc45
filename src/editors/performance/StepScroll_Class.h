#pragma once

#include "platform/Canvas.h"

#include <memory>

class Picture;

// The step scroller under the CC-sequencer lanes: a bar with "-" and "+" ends
// and a thumb that picks the step shown in the lanes' leftmost slot.
class StepScroll_Class : public Platform::Canvas {
    Q_OBJECT
public:
    explicit StepScroll_Class(QWidget* parent = nullptr);
    ~StepScroll_Class() override;

    int Step_Left = 0;
    int Scroll_Max = 0; // 0 or less hides the bar
    int SeqLen = 0;
    bool Scroll_Visible = false;
    bool ScrollDown = false;

    // A new length or maximum redraws the bar (either is enough).
    void setSeq_Length(int length, int maximum);
    void ResizeMe(int width);
    float scUnit() const;
    void ScrollSetLeft(int position);

signals:
    void Scroll_SetLeft(int position);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    void ScrollDraw(Graphics& g);
};

// The run indicator beside a lane: a 4-pixel bar lit from the bottom to the
// last value of the lane's controller.
class ccIndClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ccIndClass(QWidget* parent = nullptr);
    int Value = 0;
    void setValue(int value);

protected:
    void Event_Paint(Graphics& g) override;
};
