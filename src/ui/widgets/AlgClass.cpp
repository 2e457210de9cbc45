/*
 * Shows an algorithm diagram in a bevelled frame and turns clicks on its blocks into menu
 * requests. The diagram, the hit test and the block starts all come from the object that the
 * Renderer callback returns, asked afresh at each use, so nothing is cached here. DisplayAlg both
 * requests a repaint and announces where blocks 1 to 3 begin.
 */
#include "ui/widgets/AlgClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

AlgClass::AlgClass(QWidget* parent) : Platform::Canvas(parent) {}

void AlgClass::DisplayAlg() {
    reDraw(false);
    const std::shared_ptr<AlgDiagramRenderer> renderer = Renderer ? Renderer() : nullptr;
    if (renderer)
        emit SetEvent(renderer->blockBeginsAt(1), renderer->blockBeginsAt(2), renderer->blockBeginsAt(3));
}

void AlgClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void AlgClass::Event_Paint(Graphics& g) {
    Repaint(g);
}

void AlgClass::Repaint(Graphics& g) {
    const int W = width(), H = height();
    g.setForeColor(qRgb(0x0B, 0x0B, 0x0B));
    g.fillRect(0, 0, W, H);
    g.setForeColor(qRgb(0x30, 0x31, 0x33));
    g.drawLine(1, H - 1, W - 2, H - 1);
    g.drawLine(W - 1, 0, W - 1, H - 1);
    g.setForeColor(qRgb(0x41, 0x42, 0x44));
    g.drawLine(0, H - 2, W - 2, H - 2);
    g.drawLine(W - 2, 0, W - 2, H - 2);
    g.setForeColor(qRgb(0x38, 0x39, 0x36));
    g.drawLine(0, H - 3, W - 3, H - 3);
    g.drawLine(W - 3, 0, W - 3, H - 3);
    g.setForeColor(qRgb(0x13, 0x14, 0x15));
    g.drawLine(0, 0, W, 0);
    g.drawLine(0, 0, 0, H - 1);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(1, 1, W - 2, 1);
    g.drawLine(1, 1, 1, H - 2);
    g.drawLine(2, 2, W - 3, 2);
    g.drawLine(2, 2, 2, H - 3);
    // The frame takes rows and columns 0 to 2 and the diagram starts beyond them; with no renderer
    // the empty frame remains.
    if (const std::shared_ptr<AlgDiagramRenderer> renderer = Renderer ? Renderer() : nullptr)
        g.drawPicture(renderer->diagram(), kDiagramX, kDiagramY);
}

bool AlgClass::Event_MouseDown(int x, int y) {
    const std::shared_ptr<AlgDiagramRenderer> renderer = Renderer ? Renderer() : nullptr;
    if (!renderer)
        return false;
    // The renderer tests points of its own picture, which sits at (4, 3).
    const int block = renderer->GetBox(x - kDiagramX, y - kDiagramY);
    // A negative block means the click hit none. The x sent out is in widget coordinates, not the
    // picture's.
    if (block >= 0)
        emit ShowMenu(x, block);
    return false;
}
