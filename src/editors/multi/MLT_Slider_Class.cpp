/*
 * Sets up the seven controls of a continuous controller from one table and draws captions above
 * them. describe() takes content, bounds and look from kSettings, and drawBackdrop() walks the
 * same table for the captions. Both applyMode() and drawBackdrop() go by Mode(), so their
 * conditions have to be kept in step.
 */
#include "editors/multi/MLT_Slider_Class.h"

#include "platform/Graphics.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

namespace {
constexpr int kTop = 24;
constexpr int kHeight = 22;
constexpr int kMultiDomain = 713;
} // namespace

// In drawing order of their settings: destination, scale, offset, entry, exit, curve, mode.
const MLT_Slider_Class::Setting MLT_Slider_Class::kSettings[7] = {
    {0, "Destination", -1, 181, 188, 0, 204, 190, 0, 190, false, 0, "Destination"},
    {2, "Scale", -300, 300, 19, 1, 426, 50, 5, 50, true, 140, "Scale"},
    {3, "Offset", -128, 127, 0, 2, 500, 50, 5, 50, true, 140, "Offset"},
    {4, "Entry", -1, 127, 37, 5, 710, 50, 5, 50, true, 140, "Entry Position"},
    {5, "Exit", -1, 127, 37, 6, 790, 50, 5, 50, true, 140, "Exit Value"},
    {6, "Curve", 1, 9, 14, 7, 570, 100, 0, 100, false, 0, "Curve"},
    {7, "Mode", -1, 0, 67, 14, 104, 80, 0, 80, false, 0, "Mode"},
};

MLT_Slider_Class::MLT_Slider_Class(QWidget* parent) : ControllerBlock(New_SetupModule::MLT_CNT, parent) {}

std::vector<int> MLT_Slider_Class::describe() {
    // Ten indices share one number: a block at SW_Index 120 gives n = 12, and its mode control is
    // row 127.
    const int n = SW_Index / 10;
    for (const Setting& s : kSettings)
        At(s.offset).SetCont(SW_Index + s.offset, QString::fromLatin1(s.caption), s.min, s.max, kMultiDomain,
                             SW_Group, 2, n, s.nrpnP, s.param);
    for (const Setting& s : kSettings)
        At(s.offset).InitBounds(s.left, kTop, s.width, kHeight, true, 1);
    for (const Setting& s : kSettings)
        At(s.offset).InitApear(s.cntType, s.valueLabWidth, 1, s.bevel, false, s.sliderSize);
    // These are absolute indices, unlike the offsets showControls takes. Mode leads and the
    // destination closes.
    return {SW_Index + 7, SW_Index + 2, SW_Index + 3, SW_Index + 4, SW_Index + 5, SW_Index + 6, SW_Index};
}

// Offset 7 is in neither list, so the mode control stays reachable. Other mode values change
// nothing.
void MLT_Slider_Class::applyMode() {
    const int64_t m = Mode();
    // "Chord" cannot come from this block's menu; shown as the byte says, it hides the settings.
    if (m == -1 || m == 1)
        showControls({0, 2, 3, 4, 5, 6}, false);
    else if (m == 0)
        showControls({0, 2, 3, 4, 5, 6}, true);
}

// Takes an absolute row index and centres the caption on that control: at left 500 and width 50, a
// 30 wide caption starts at 510, and a 70 wide one at 490. The font is set first because the
// measured width depends on it.
void MLT_Slider_Class::DrawLabel(Graphics& g, const QString& caption, int index, int y) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(qRgb(0xCF, 0xCF, 0xCF));
    const int w = g.stringWidth(caption);
    const VtXVirPRGCont& c = New_SetupModule::Row(New_SetupModule::MLT_CNT, index);
    const int x = int(double(c.Left) + double(c.width - w) / 2.0);
    g.drawString(caption, x, y);
}

void MLT_Slider_Class::drawBackdrop(Graphics& g) {
    // One height serves all captions, since describe() gives the controls the same top.
    const int y = int(At(kModeOffset).Top) - 8;
    DrawLabel(g, QStringLiteral("Mode"), SW_Index + 7, y);
    if (Mode() != 0)
        return;
    for (const Setting& s : kSettings)
        if (s.offset != kModeOffset)
            DrawLabel(g, QString::fromLatin1(s.drawn), SW_Index + s.offset, y);
}
