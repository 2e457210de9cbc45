/*
 * Turns pointer positions, wheel ticks and keys into a value within Min..Max and paints the thumb
 * from it. Range ties both directions together: offsetOf goes from value to pixels, GetValueV and
 * GetValueH go back. It depends on the track length, so SetMinMax has to run again after a resize.
 * In a group, the press raises SetGroups for the owner's snapshot, and each drag step then goes
 * through GroupChange.
 */
#include "ui/widgets/values/SMSlidVClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <cmath>

namespace {

constexpr QRgb kThumb = qRgb(0x9D, 0x9D, 0x9D);

} // namespace

SMSlidVClass::SMSlidVClass(QWidget* parent) : Platform::Canvas(parent) {}

void SMSlidVClass::Event_Open() {
    SetMinMax(Min, Max);
    // Read with the window, not when a page first shows the slider: the
    // first layer that shows an envelope then draws it as quickly as the next.
    for (const auto picture : {Pictures::EnvSuvVM, Pictures::EnvSuvVT, Pictures::EnvSuvVB, Pictures::EnvSuvHM,
                               Pictures::EnvSuvHL, Pictures::EnvSuvHR})
        picture();
}

void SMSlidVClass::SetMinMax(int64_t min, int64_t max) {
    Min = min;
    Max = max;
    // The thumb is 6 pixels long and keeps 1 pixel free at each end, hence the 8: a track of 108
    // pixels with 0..100 gives a Range of 1.
    const int track = vertical() ? height() : width();
    // A track of 8 pixels or less has no travel: every position reads one end.
    Range = track > 8 ? static_cast<float>(static_cast<double>(Max - Min) / (track - 8)) : 0.0f;
}

void SMSlidVClass::setValue(int64_t v) {
    if (v < Min)
        v = Min;
    if (v > Max)
        v = Max;
    mValue = v;
    reDraw(false);
}

void SMSlidVClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

double SMSlidVClass::offsetOf(int64_t v) const {
    // Range is 0 for a short track or when Min equals Max; the thumb then rests at the start
    // instead of dividing by zero.
    if (Range == 0)
        return 0;
    return vertical() ? (Max - v) / static_cast<double>(Range) : (v - Min) / static_cast<double>(Range);
}

int64_t SMSlidVClass::GetValueV(int y) const {
    // With Max 100 and Range 1, y = 23 gives 80, whose thumb is painted from 21 to 27, around the
    // pointer. The result can lie outside Min..Max; the drag clamps it.
    return Max - static_cast<int64_t>(std::floor(static_cast<double>(y - 3) * static_cast<double>(Range)));
}

int64_t SMSlidVClass::GetValueH(int x) const {
    return Min + static_cast<int64_t>(std::floor(static_cast<double>(x - 3) * static_cast<double>(Range)));
}

void SMSlidVClass::Increment(int64_t step) {
    const int64_t v = mValue + step;
    // A step that would leave the range is dropped, so no Change is raised at the ends.
    if (v < Min || v > Max || v == mValue)
        return;
    setValue(v);
    emit Change(mValue);
}

void SMSlidVClass::GroupChange() {
    QVector<int64_t> values(HSMem.size());
    for (qsizetype i = 0; i < HSMem.size(); ++i) {
        // With a snapshot of 10 and 60 taken at 50, moving to 70 gives 30 and 80. HSMem itself
        // stays untouched, so values clamped at an end regain their spacing when the slider moves
        // back.
        int64_t r = HSMem[i] + mValue - HSMemX;
        if (r > Max)
            r = Max;
        if (r < Min)
            r = Min;
        values[i] = r;
    }
    emit GroupChanged(values);
}

bool SMSlidVClass::Event_MouseDown(int x, int y) {
    // Raised before the value can move, so that the snapshot belongs to the position at the press.
    if (GroupON)
        emit SetGroups();
    const int k = static_cast<int>(offsetOf(mValue) + 1);
    const int c = vertical() ? y : x;
    // A press on the thumb is taken for dragging; one beside it moves the value by a single step
    // and is declined.
    if (c >= k && c <= k + 6)
        return true;
    const bool beyond = c >= k + 3;
    // Down a vertical track lowers the value; right along a horizontal one raises it.
    Increment(vertical() ? (beyond ? -1 : 1) : (beyond ? 1 : -1));
    return false;
}

void SMSlidVClass::Event_MouseDrag(int x, int y) {
    int64_t v = vertical() ? GetValueV(y) : GetValueH(x);
    if (v > Max)
        v = Max;
    if (v < Min)
        v = Min;
    if (v == nValue)
        return;
    nValue = v;
    setValue(v);
    emit Change(v);
    if (GroupON)
        GroupChange();
}

bool SMSlidVClass::Event_MouseWheel(int, int, int, int dy) {
    if (Index == -1)
        return false;
    if (dy < 0)
        Increment(-1);
    else if (dy > 0)
        Increment(1);
    return false;
}

bool SMSlidVClass::Event_KeyDown(const QString& key) {
    if (key.isEmpty())
        return false;
    const ushort code = key.at(0).unicode();
    if (code == 28 || code == 30)
        Increment(-1);
    else if (code == 29 || code == 31)
        Increment(1);
    return false;
}

void SMSlidVClass::Event_Paint(Graphics& g) {
    if (vertical())
        PaintSlidV(g);
    else
        PaintSlidH(g);
}

void SMSlidVClass::PaintSlidV(Graphics& g) {
    const int W = width(), H = height();
    Picture buffer(W, H);
    Graphics& b = buffer.graphics();
    for (int y = 0; y <= H; y += 40)
        b.drawPicture(Pictures::EnvSuvVM().get(), 0, y);
    // The end pieces go over the tiled middle, so they have to be drawn after it.
    b.drawPicture(Pictures::EnvSuvVT().get(), 0, 0);
    b.drawPicture(Pictures::EnvSuvVB().get(), 0, H - 10);
    b.setForeColor(kThumb);
    b.fillRect(1, offsetOf(mValue) + 1, W - 3, 6);
    g.drawPicture(&buffer, 0, 0);
}

void SMSlidVClass::PaintSlidH(Graphics& g) {
    const int W = width(), H = height();
    Picture buffer(W, H);
    Graphics& b = buffer.graphics();
    for (int x = 0; x <= W; x += 40)
        b.drawPicture(Pictures::EnvSuvHM().get(), x, 0);
    b.drawPicture(Pictures::EnvSuvHL().get(), 0, 0);
    b.drawPicture(Pictures::EnvSuvHR().get(), W - 10, 0);
    b.setForeColor(kThumb);
    b.fillRect(offsetOf(mValue) + 1, 1, 6, H - 3);
    g.drawPicture(&buffer, 0, 0);
}
