/*
 * Gives the range strips their shared handle box, made on opening, and their wheel step. Mouse
 * tracking is on so that moves arrive with no button held.
 */
#include "ui/widgets/canvas/ZoneHandleCanvas.h"

#include "state/Win_Manage_Module.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

ZoneHandleCanvas::ZoneHandleCanvas(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
}

ZoneHandleCanvas::~ZoneHandleCanvas() = default;

void ZoneHandleCanvas::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ZoneHandleCanvas::Event_Open() {
    LabP = Visual_Par_Module::DrawBevelGlobal(32, 14);
}

void ZoneHandleCanvas::Event_MouseExit() {
    unsetCursor();
}

int ZoneHandleCanvas::wheelStep(int dy) {
    const int direction = Win_Manage_Module::Pref_Control[0];
    // The preference value is itself the step: at -1, a positive dy gives -1 and a negative one
    // gives 1.
    return dy < 0 ? -direction : dy > 0 ? direction : 0;
}
