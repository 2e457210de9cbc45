#pragma once

#include "platform/Canvas.h"

#include <functional>
#include <memory>

class Graphics;
class Picture;

// What the diagram view needs of the editor-size algorithm renderer.
class AlgDiagramRenderer {
public:
    virtual ~AlgDiagramRenderer() = default;
    // The drawn diagram, 440 x 82; null while there is none.
    virtual Picture* diagram() = 0;
    // Whether a DSP block begins at slot 0..3 in the current layout.
    virtual bool blockBeginsAt(int slot) const = 0;
    // The slot at which the block under a point of the diagram begins, or -1.
    virtual int GetBox(int x, int y) const = 0;
};

// The current layer's algorithm diagram in a sunken frame. A press on a DSP
// block asks the host for that block's function menu. The view keeps no
// state: it shows what the renderer the host gives it holds at paint time,
// and only its frame while there is no renderer.
class AlgClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit AlgClass(QWidget* parent = nullptr);

    // The shared renderer, asked at every paint and press.
    std::function<std::shared_ptr<AlgDiagramRenderer>()> Renderer;

    // Repaints, then tells the host which of the slots 1..3 begin a block.
    void DisplayAlg();
    void Repaint(Graphics& g);
    void reDraw(bool eraseBackground);

    // Where the diagram sits in the view.
    static constexpr int kDiagramX = 4;
    static constexpr int kDiagramY = 3;

signals:
    void ShowMenu(int x, int block);
    void SetEvent(bool slot1, bool slot2, bool slot3);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
};
