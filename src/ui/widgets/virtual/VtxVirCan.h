#pragma once

#include "platform/Canvas.h"

#include <cstdint>

class VtXVirPRGCont;

// The canvas of the effect pages that hosts exactly one parameter control.
// It is as large as the control, draws its face at (0, 0) while the control is
// visible, and hands it the pointer in the control's page coordinates (its own
// position plus the control's Left and Top) with the channel and layer given
// to Initialize. The control must outlive the canvas, or be replaced first.
class VtxVirCan : public Platform::Canvas {
    Q_OBJECT
public:
    explicit VtxVirCan(QWidget* parent = nullptr);

    // Keeps the control and the context it gets with every event, and takes
    // the control's size. A null control leaves an empty canvas that draws
    // nothing and takes no pointer, wheel or key input.
    void Initialize(VtXVirPRGCont* control, int64_t channel, int64_t layer);
    VtXVirPRGCont* control() const { return m_control; }
    int64_t channel() const { return m_channel; }
    int64_t layer() const { return m_layer; }

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseExit() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_GotFocus() override;
    void Event_LostFocus() override;

private:
    VtXVirPRGCont* m_control = nullptr;
    int64_t m_channel = 0;
    int64_t m_layer = 0;
    int m_lastX = 0;
    int m_lastY = 0;
};
