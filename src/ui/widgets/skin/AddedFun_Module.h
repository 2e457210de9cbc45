#pragma once

#include <QRect>

class Graphics;

namespace AddedFun_Module {

// Draws the 46 x 46 knob frame for the angle (0 at the minimum, 290 at the
// maximum) with its top-left at (x, y): knob type below 2 the ordinary
// filmstrip, 2 the pan filmstrip, 3 and above nothing.
void Paint_Knob(Graphics& g, int knobType, int x, int y, float angle);
// The filmstrip frame (0 to 54) an angle shows.
int KnobFrame(float angle);
// Where Paint_Knob, drawing as a plain copy, hides all that lies under it;
// empty while its filmstrip is not known opaque.
QRect KnobHides(int knobType, int x, int y, float angle);

} // namespace AddedFun_Module
