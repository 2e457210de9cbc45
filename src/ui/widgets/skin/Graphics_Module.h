#pragma once

#include <QRgb>
#include <QString>

#include <memory>

class Graphics;
class Picture;

namespace Graphics_Module {

// Covers the picture with the brushed-metal tile and a one-pixel bevel frame.
void PunchGroupSkin(Picture& pic);
// The same skin for the effect rack panel.
void PunchFxcSkin(Picture& pic);
// A width x 14 heading label: bold 12-point text on the editor background.
std::shared_ptr<Picture> DrawMltLabelLg(const QString& text, int width);
// A width x 13 caption label with the text centred.
std::shared_ptr<Picture> DrawMltLabelSmCnt(const QString& text, int width);
// The sunken frame of a w x h display (envelope, diagram, layer graph): light
// bottom and right edges, dark top and left, and two inner lines of `inner`.
void DrawSunkenFrame(Graphics& g, int w, int h, QRgb inner);
// The w x h plate behind a parameter's value text: a dark gradient that is
// darkest at its middle, a bevelled edge and masked-off corners.
std::shared_ptr<Picture> DrawValuePlate(int w, int h);

} // namespace Graphics_Module
