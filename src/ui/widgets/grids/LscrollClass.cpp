/*
 * Maps a position to a thumb offset and back, and draws the bar from pictures. Presses, drags and
 * the wheel all end in SetPosition, which limits the value, emits Changed and scrolls the linked
 * list if there is one. SetMax derives the range from that list, so a press calls it before
 * testing where the thumb lies. Painting and hit testing share thumbOffset, which keeps the drawn
 * thumb and the pressed one in the same place.
 */
#include "ui/widgets/grids/LscrollClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFixed = 2 * LscrollClass::kThickness + LscrollClass::kThumbLength; // 74
}

LscrollClass::LscrollClass(QWidget* parent) : Platform::Canvas(parent) {}

LscrollClass::~LscrollClass() = default;

int LscrollClass::length() const {
    return Orient == 0 ? height() : width();
}

float LscrollClass::step() const {
    // No range or a bar too short for its thumb: the thumb stays at the start.
    if (Max <= 0 || length() <= kFixed)
        return 0.0f;
    // A length of 274 leaves 200 pixels of travel, so a Max of 100 gives 2 pixels per position.
    return float(double(length() - kFixed) / double(Max));
}

int LscrollClass::thumbOffset() const {
    // Value and Max are public and may disagree, so Value is limited here too. At 2 pixels per
    // position, Value 25 gives offset 50.
    return std::max(0, int(std::trunc(double(std::clamp<int64_t>(Value, 0, std::max<int64_t>(Max, 0))) *
                                      double(step()))));
}

void LscrollClass::SetPosition(int64_t position, bool redraw) {
    if (position == Value)
        return;
    if (position < 0)
        position = 0;
    if (position > Max)
        position = Max;
    // Compared again after limiting, so pushing past an end where the bar already stands emits
    // nothing.
    if (position == Value)
        return;
    Value = position;
    // Emitted before the linked list scrolls: a directly connected handler sees the new Value but
    // the list's old position.
    emit Changed();
    if (LSB) {
        SetMax(false);
        // The list may hold no item at this position; then it is left where it is.
        if (QListWidgetItem* item = LSB->item(int(Value)))
            LSB->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
    if (redraw)
        reDraw(false);
}

void LscrollClass::SetMax(bool redraw) {
    if (LSB) {
        Max = LSB->count() - 1;
        // An empty list, or one without a usable size hint, falls back to the font height.
        int rowHeight = LSB->count() > 0 ? LSB->sizeHintForRow(0) : 0;
        if (rowHeight <= 0)
            rowHeight = LSB->fontMetrics().height();
        const int64_t rows = LSB->height() / std::max(1, rowHeight);
        // At this point Max is still the last row index, so the bar shows only when there are more
        // items than rows. With 50 items and 10 rows it shows, and Max then becomes 49 - 10 + 2 =
        // 41.
        setVisible(Max >= rows);
        Max = Max - rows + 2;
        resize(width(), LSB->height());
    }
    if (redraw)
        reDraw(false);
}

int64_t LscrollClass::CalculateTop() const {
    // Adds the leading end button, turning the track offset into a canvas coordinate for hit
    // tests.
    return thumbOffset() + kThickness;
}

void LscrollClass::Increase(int64_t delta) {
    SetPosition(std::clamp<int64_t>(Value + delta, 0, std::max<int64_t>(Max, 0)), true);
}

void LscrollClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

bool LscrollClass::Event_MouseDown(int x, int y) {
    if (LSB)
        SetMax(true);
    const int64_t top = CalculateTop();
    const int w = width(), h = height();
    // The end buttons are squares as wide as the bar and are tested before the track. Here they
    // move by LargeChange, while the horizontal ones below move by 1. Only a press on the thumb
    // returns true.
    if (Orient == 0) {
        if (y < w)
            Increase(-LargeChange);
        else if (y > h - w)
            Increase(LargeChange);
        else if (y < top)
            Increase(-LargeChange);
        else if (y <= top + kThumbLength)
            return true;
        else
            Increase(LargeChange);
        return false;
    }
    if (x < h)
        Increase(-1);
    else if (x > w - h)
        Increase(1);
    else if (x < top)
        Increase(-LargeChange);
    else if (x <= top + kThumbLength)
        return true;
    else
        Increase(LargeChange);
    return false;
}

void LscrollClass::Event_MouseDrag(int x, int y) {
    const int p = Orient == 0 ? y : x;
    // Half the thumb and the end button are taken off: pointer 87 gives 87 - 21 - 16 = 50, which
    // is position 25 at 2 pixels per position.
    const float a = float(p - kThumbLength / 2 - kThickness);
    const float s = step();
    // The thumb's centre follows the pointer; without travel it stays at 0.
    const float q = s > 0 ? a / s : 0.0f;
    // Limited while still a float, so that a far pointer cannot overflow the conversion;
    // SetPosition then removes the one-position margin.
    const float limited = std::clamp(q, -1.0f, float(std::max<int64_t>(Max, 0)) + 1.0f);
    SetPosition(int64_t(std::trunc(limited)), true);
}

bool LscrollClass::Event_MouseWheel(int, int, int, int dy) {
    if (dy < 0)
        Increase(-1);
    else if (dy > 0)
        Increase(1);
    return false;
}

void LscrollClass::Event_Paint(Graphics& g) {
    DrawMe(g);
}

void LscrollClass::DrawMe(Graphics& g) {
    if (Orient == 0) {
        g.drawPicture(Pictures::Top_Ver().get(), 0, 0);
        g.drawPicture(Pictures::Bottom_Ver().get(), 0, height() - kThickness);
        const int h = height() - 2 * kThickness;
        const auto thumb = Pictures::Thumb_Ver();
        if (h < 0 || (thumb && thumbOffset() + thumb->height() > h)) {
            // The thumb is cut at the track's end.
            const auto track = Scroll_Ver();
            g.drawPicture(track.get(), 0, kThickness);
        } else {
            // The track drawn in place: a bar as tall as the page paints no
            // picture of its height first.
            g.setForeColor(qRgb(0x53, 0x53, 0x53));
            g.fillRect(0, kThickness, kThickness, h);
            g.drawPicture(thumb.get(), 0, kThickness + thumbOffset());
        }
    } else {
        g.drawPicture(Pictures::Left_Hor().get(), 0, 0);
        g.drawPicture(Pictures::right_Hor().get(), width() - kThickness, 0);
        const auto track = Scroll_Hor();
        g.drawPicture(track.get(), kThickness, 0);
    }
}

std::unique_ptr<Picture> LscrollClass::Scroll_Ver() {
    int h = height() - 2 * kThickness;
    // A bar shorter than its two buttons would give a negative picture height: at height 20 the
    // result is -12, so 10 is used.
    if (h < 0)
        h = 10;
    auto track = std::make_unique<Picture>(kThickness, h);
    Graphics& t = track->graphics();
    t.setForeColor(qRgb(0x53, 0x53, 0x53));
    t.fillRect(0, 0, kThickness, h);
    t.drawPicture(Pictures::Thumb_Ver().get(), 0, thumbOffset());
    return track;
}

std::unique_ptr<Picture> LscrollClass::Scroll_Hor() {
    const int w = width() - 2 * kThickness;
    if (w <= 0)
        return nullptr; // no room for a track between the end buttons
    auto track = std::make_unique<Picture>(w, kThickness);
    Graphics& t = track->graphics();
    t.setForeColor(qRgb(0x40, 0x40, 0x40));
    t.drawRect(0, 0, w, kThickness);
    const int offset = thumbOffset();
    t.drawPicture(Pictures::Thumb_Hor().get(), offset, 0);
    // Asked for at each paint, so the caption can follow the current position.
    const QString caption = GetCaption ? GetCaption() : QString();
    t.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    t.setTextFont(QStringLiteral("Arial"));
    t.setTextSize(11);
    t.setBold(false);
    // Centred on the thumb, not on the track: at offset 50, a text 20 pixels wide starts at 61.
    t.drawString(caption, offset + (kThumbLength - t.stringWidth(caption)) / 2, 12);
    return track;
}
