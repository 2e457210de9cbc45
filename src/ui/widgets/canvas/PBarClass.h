#pragma once

#include "platform/Canvas.h"
#include "platform/Progress.h"

#include <QRgb>

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// The thin progress bar: each step shows as a 2 x 6 segment at step x Multip.
// Engines step it through StepProgress.
class PBarClass : public Platform::Canvas, public Platform::StepProgress {
    Q_OBJECT
public:
    explicit PBarClass(QWidget* parent = nullptr);
    ~PBarClass() override;

    int64_t VAlue = 0;
    QRgb Forecolor = 0xFF000000;
    QRgb BAckColor = 0xFF000000;
    int64_t Multip = 0;

    // Stores and repaints a new step; a hidden bar or the same step does nothing.
    void SetValue(int64_t step);
    void Reset();
    void reDraw(bool eraseBackground);

    void showProgress(bool shown) override { setVisible(shown); }
    void stepTo(int64_t step) override { SetValue(step); }

protected:
    void Event_Paint(Graphics& g) override;
    void showEvent(QShowEvent* event) override;

private:
    // Segments drawn so far in this run: a paint adds one and never erases.
    std::unique_ptr<Picture> m_trail;
};
