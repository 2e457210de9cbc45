#pragma once

#include <QRgb>

class Graphics;

// The flat bevelled faces the channel, layer and plain buttons share, both
// derived from one base colour. Captions are the buttons' own.
namespace FlatButtonFace {

// A base colour moved by n in every component; components leaving 0..255
// are clamped, the one rule for every face.
QRgb Offset(int r, int g, int b, int n);

// Raised: gradient rows 0..gradientLast from base + 32 down in steps of 3, a
// dark bevel at the bottom and right, a light one at the top and left. Rows
// below gradientLast are left as they were.
void PaintRaised(Graphics& g, int width, int height, int r, int gr, int b, int gradientLast = 20);

// Pressed: filled with base + 12 inside a frame, light at the bottom and
// right, dark at the top and left; the four corner pixels are left as they were.
void PaintPressed(Graphics& g, int width, int height, int r, int gr, int b);

} // namespace FlatButtonFace
