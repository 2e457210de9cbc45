/*
 * Paints a framed algorithm diagram and turns presses on it into block numbers for the host.
 * DisplayAlg, painting and a press each fetch the renderer anew through the Renderer callback and
 * hold it by shared pointer until the call ends, so a replaced renderer takes effect at the next
 * call.
 */
#include "ui/widgets/canvas/AlgClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Graphics_Module.h"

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
    Graphics_Module::DrawSunkenFrame(g, W, H, qRgb(0, 0, 0));
    if (const std::shared_ptr<AlgDiagramRenderer> renderer = Renderer ? Renderer() : nullptr)
        g.drawPicture(renderer->diagram(), kDiagramX, kDiagramY);
}

bool AlgClass::Event_MouseDown(int x, int y) {
    const std::shared_ptr<AlgDiagramRenderer> renderer = Renderer ? Renderer() : nullptr;
    if (!renderer)
        return false;
    // The renderer tests points of its own picture, which sits at (4, 3).
    const int block = renderer->GetBox(x - kDiagramX, y - kDiagramY);
    // GetBox gives -1 off the blocks. It gets diagram coordinates, but the signal carries the
    // view's own x.
    if (block >= 0)
        emit ShowMenu(x, block);
    return false;
}
