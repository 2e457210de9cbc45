/*
 * Holds four rows of step values (note, velocity, duration, beat) and draws them as a scrolling
 * grid into m_buffer, which paintEvent copies to the screen. InitializeMe sets ranges and row
 * positions first, then ActivateMe and ResizeMe size the grid and create the buffer. Mouse edits
 * go through setValue, which clamps, stores, signals and redraws one cell; the set_ methods load
 * values without a signal. Step_Left ties the parts together: hit testing adds it to the column,
 * and setScroll keeps it within the steps.
 */
#include "editors/performance/SeqClass.h"

#include "editors/performance/Arp_Module.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kBack = 0x141618;

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

QFont arial(float size) {
    QFont f(QStringLiteral("Arial"));
    // Qt accepts only pixel sizes above 0, so a tiny scale still gets 1.
    f.setPixelSize(std::max(1, int(size)));
    return f;
}

// Text centred in a column of width w, its baseline at y.
void centred(QPainter& p, const QString& text, int x, int w, float y, float scale) {
    p.setFont(arial(11 * scale));
    const int tw = QFontMetrics(p.font()).horizontalAdvance(text);
    p.setPen(rgb(0xF5F5F5));
    p.drawText(QPointF(x + (w - int(float(tw) * scale)) / 2.0, y), text);
}

} // namespace

SeqClass::SeqClass(QWidget* parent) : Platform::Canvas(parent) {
    // Makes Qt report moves without a pressed button. Event_MouseWheel depends on this, because it
    // finds its cell from the last position stored by Event_MouseMove.
    setMouseTracking(true);
    // Qt won't clear the widget before painting, so paintEvent has to fill it in the inactive case
    // too.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SeqClass::~SeqClass() = default;

// Calling this again destroys the four earlier controls, so pointers taken from them must not be
// kept.
void SeqClass::InitializePar(int64_t domainType) {
    struct Lane {
        std::unique_ptr<VtXVirPRGCont>* field;
        const char* caption;
        int64_t min;
        int64_t code;
    };
    const Lane lanes[] = {{&SQN_PAR, "Seq Note", -127, 34},
                          {&SQV_PAR, "Seq Vel", 0, 35},
                          {&SQD_PAR, "Seq Dur", 0, 36},
                          {&SQB_PAR, "Seq Beat", 0, 37}};
    for (const Lane& lane : lanes) {
        *lane.field = std::make_unique<VtXVirPRGCont>();
        (*lane.field)
            ->SetCont(0, QString::fromLatin1(lane.caption), lane.min, 127, domainType, 470, 0, 0, lane.code,
                      0);
    }
}

std::array<int64_t, SeqClass::kMaxSteps + 1>& SeqClass::values(int row) {
    return row == kNote ? m_note : row == kVel ? m_vel : row == kDur ? m_dur : m_beat;
}

const std::array<int64_t, SeqClass::kMaxSteps + 1>& SeqClass::values(int row) const {
    return row == kNote ? m_note : row == kVel ? m_vel : row == kDur ? m_dur : m_beat;
}

// The row is checked here because values() falls back to the beat row for any number it doesn't
// know.
int64_t SeqClass::Value(int row, int step) const {
    if (step < 0 || step >= kMaxSteps || (row != kNote && row != kVel && row != kDur && row != kBeat))
        return 0;
    return values(row)[size_t(step)];
}

void SeqClass::InitializeMe(float scale, bool editOn, bool, bool activate) {
    ScaleX = scale;
    EditON = editOn;
    SpaceH = int(36 * ScaleX);
    CapHeight = int(14 * ScaleX);
    NumOfSteps = 1;
    m_min[kNote] = -127, m_max[kNote] = 127;
    m_min[kVel] = -128, m_max[kVel] = 127;
    m_min[kDur] = 0, m_max[kDur] = 100;
    m_min[kBeat] = 1, m_max[kBeat] = 64;
    // Row edges from top to bottom; a cell lies between two neighbouring entries, with a gap for
    // the label before the next. They depend on CapHeight and m_max, which must be set first. At
    // scale 1, t[3] is 28, t[4] is 30, t[5] is 30 + 254 + 14 + 1 = 299, and t[12] is 563, giving a
    // height of 581.
    auto& t = m_tops;
    t[0] = t[1] = t[2] = 0;
    t[3] = CapHeight + 14;
    t[4] = t[3] + 2;
    t[5] = t[4] + 2 * int(m_max[kNote]) + CapHeight + 1;
    t[6] = t[5] + 16;
    t[7] = t[6] + int(m_max[kVel]) + CapHeight + 1;
    t[8] = t[7] + 16;
    t[9] = t[8] + 2 * CapHeight + 1;
    t[10] = t[9] + 16;
    t[11] = t[10] + 2 * CapHeight + 1;
    t[12] = t[11] + 16;
    const int height = t[12] + 18;
    for (int k = 0; k <= 12; ++k)
        t[size_t(k)] = int(float(t[size_t(k)]) * ScaleX);
    // Beats start at 0, below their range of 1 to 64, which is why drawCell raises the value to 1
    // before dividing by it.
    m_note.fill(0), m_vel.fill(0), m_dur.fill(0), m_beat.fill(0);
    Step_Left = ScrollValue = 0;
    resize(width(), height);
    ActivateMe(activate, width(), height);
}

void SeqClass::ActivateMe(bool on, int w, int h) {
    Activated = on;
    if (!on)
        return;
    // ResizeMe expects a right edge and subtracts x() again, so x() is added to the width here.
    if (SpaceH > 0 && kMaxSteps * SpaceH + x() < w)
        ResizeMe(kMaxSteps * SpaceH + x(), h);
    else
        ResizeMe(w + x(), h);
}

void SeqClass::ResizeMe(int right, int) {
    if (SpaceH <= 0)
        return;
    // Only whole columns fit: a right edge of 500 with x() 20 and SpaceH 36 gives 480 / 36 = 13
    // columns, 468 pixels wide, if kMaxSteps allows that many.
    const int columns = std::min((right - x()) / SpaceH, kMaxSteps);
    if (columns < 0)
        return;
    m_width = columns * SpaceH;
    resize(m_width, height());
    Step_Left = 0;
    // The new buffer must exist before PaintBUFF, which draws nothing into a null image and would
    // otherwise use the old size.
    newBuffer();
    PaintBUFF();
    invalidate();
}

void SeqClass::newBuffer() {
    m_buffer = QImage(std::max(1, m_width), std::max(1, height()), QImage::Format_RGB32);
    m_buffer.fill(rgb(kBack));
}

int SeqClass::VisibleColumns() const {
    return SpaceH > 0 ? m_width / SpaceH : 0;
}

int SeqClass::LargestScroll() const {
    return std::max(0, NumOfSteps - VisibleColumns());
}

int SeqClass::ScrollThumbWidth() const {
    if (NumOfSteps <= 0 || SpaceH <= 0)
        return m_width;
    // The thumb's share of the track equals the visible share of the steps: 468 pixels showing 13
    // of 32 steps give 468 * 468 / 1152 = 190. With fewer steps than columns the result exceeds
    // the track, so callers use it only when there is something to scroll.
    return int(float(m_width) * (float(m_width) / float(NumOfSteps * SpaceH)));
}

void SeqClass::SetStepNum(int count) {
    NumOfSteps = std::clamp(count, 0, kMaxSteps);
    // The signal goes out before the scroll position is adjusted, so a directly connected slot
    // still sees the old Step_Left.
    emit Changed_StepNum(NumOfSteps);
    // The first visible step stays inside the steps.
    setScroll(std::min(Step_Left, LargestScroll()));
}

void SeqClass::setScroll(int position) {
    Step_Left = ScrollValue = std::clamp(position, 0, LargestScroll());
    PaintBUFF();
    invalidate();
}

int SeqClass::getCol(int x) const {
    if (SpaceH <= 0)
        return -1;
    // A pointer left of the grid counts as the first visible column. With SpaceH 36 and Step_Left
    // 5, x 80 gives 2 + 5 = step 7; past the last step the result is -1.
    const int c = std::max(0, int(std::floor(double(x) / SpaceH)));
    const int step = c + Step_Left;
    return step > NumOfSteps - 1 ? -1 : step;
}

int SeqClass::getRow(int y, int) const {
    for (int lane : {kNote, kVel, kDur, kBeat})
        if (y >= m_tops[size_t(lane)] && y <= m_tops[size_t(lane + 1)])
            return lane;
    if (y >= m_tops[kScroll] && y <= m_tops[kScroll] + 18)
        return kScroll;
    return kNone;
}

bool SeqClass::ValidateVal(int row, int step, int64_t value, bool report) {
    if (step < 0 || step >= kMaxSteps)
        return false;
    // The value is clamped before the comparison, so velocity 200 on a step holding 127 counts as
    // no change. The row must be one of the four value rows, since it indexes the limits directly.
    const int64_t v = std::clamp(value, m_min[size_t(row)], m_max[size_t(row)]);
    int64_t& held = values(row)[size_t(step)];
    if (v == held)
        return false;
    held = v;
    if (!report)
        return true;
    // The value is already stored at this point, so a slot that calls Value gets the new one.
    switch (row) {
    case kNote:
        emit Changed_Note(step, v);
        break;
    case kVel:
        emit Changed_Vel(step, v);
        break;
    case kDur:
        emit Changed_Dur(step, v);
        break;
    default:
        emit Changed_Beat(step, v);
        break;
    }
    return true;
}

void SeqClass::setValue(int row, int step, int64_t value) {
    if (Activated && ValidateVal(row, step, value, true))
        drawCell(row, step, true);
}

// Works while inactive as well: the value is stored, drawCell returns early, and the repaint on
// activation shows it.
void SeqClass::load(int row, int step, int64_t value) {
    if (ValidateVal(row, step, value, false))
        drawCell(row, step, true);
}

void SeqClass::set_NOTE(int step, int64_t value) {
    load(kNote, step, value);
}
void SeqClass::set_VEL(int step, int64_t value) {
    load(kVel, step, value);
}
void SeqClass::set_DUR(int step, int64_t value) {
    load(kDur, step, value);
}
void SeqClass::set_BEAT(int step, int64_t value) {
    load(kBeat, step, value);
}

bool SeqClass::Event_MouseDown(int x, int y) {
    if (!Activated)
        return false;
    if (!EditON) {
        emit EditClick();
        return false;
    }
    const int step = getCol(x), row = getRow(y, x);
    m_curX = x, m_curY = y;
    if (step < 0 || row < 1)
        return false;
    cStep = step, cTypeX = row;
    if (row == kScroll) {
        m_scrollAtPress = ScrollValue;
        return true;
    }
    // A press in the caption box at the foot of a velocity cell resets the step to 0 at once.
    if (row == kVel && y > m_tops[7] - CapHeight) {
        setValue(kVel, cStep, 0);
        return false;
    }
    // Note and velocity drags are relative to this starting value; duration and beat take theirs
    // from the pointer's x alone.
    if (row == kVel || row == kNote)
        m_bValue = values(row)[size_t(cStep)];
    drawColumn(cStep, true);
    return true;
}

void SeqClass::Event_MouseDrag(int x, int y) {
    if (!Activated || !EditON)
        return;
    switch (cTypeX) {
    case kNote:
    case kVel:
        if (Arp_Module::SeqDrawSteps) {
            const int c = getCol(x);
            if (c < 0)
                return;
            cStep = c;
        }
        // Two pixels make one unit: from 60, dragging up by 20 pixels gives 70. With SeqDrawSteps
        // on, other steps the pointer crosses are also set from the first step's starting value.
        setValue(cTypeX, cStep, int64_t(double(m_bValue) + double(m_curY - y) / 2.0));
        break;
    case kDur:
    case kBeat:
        // The pointer's offset within the step's column is the value: x 90 on the third visible
        // column of 36 pixels gives 90 - 72 = 18. ValidateVal limits it to the row's range.
        setValue(cTypeX, cStep, x - (cStep - Step_Left) * SpaceH);
        break;
    case kScroll:
        DragScroll(x);
        break;
    default:
        break;
    }
}

// The thumb moves by the pointer's travel from where it was at the press.
void SeqClass::DragScroll(int x) {
    const int largest = LargestScroll();
    if (largest <= 0) {
        if (ScrollValue != 0)
            setScroll(0);
        return;
    }
    // Pixels of thumb travel per step. A 190-pixel thumb on 468 pixels with 19 positions gives 278
    // / 19 = 14.6, so a 60-pixel drag moves 4 steps from m_scrollAtPress.
    const float unit = float(m_width - ScrollThumbWidth()) / float(largest);
    const int moved = unit > 0 ? int(float(x - m_curX) / unit) : 0;
    const int position = std::clamp(m_scrollAtPress + moved, 0, largest);
    if (position != ScrollValue)
        setScroll(position);
}

void SeqClass::Event_MouseMove(int x, int y) {
    m_msX = x, m_msY = y;
}

bool SeqClass::Event_MouseWheel(int, int, int, int dy) {
    if (!Activated)
        return false;
    if (!EditON)
        return true;
    const int step = getCol(m_msX), row = getRow(m_msY, m_msX);
    if (step < 0)
        return false;
    if (row < 1 || row == kScroll)
        return true;
    cStep = step, cTypeX = row;
    drawColumn(cStep, true);
    int64_t v = values(row)[size_t(cStep)];
    const int wheel = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    if (dy < 0)
        v -= wheel;
    else if (dy > 0)
        v += wheel;
    setValue(row, cStep, v);
    return true;
}

// ---------------------------------------------------------------- painting

void SeqClass::Event_Open() {
    if (m_buffer.isNull())
        newBuffer();
}

void SeqClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!Activated || m_buffer.isNull()) {
        p.fillRect(rect(), rgb(kBack));
        return;
    }
    // The buffer is current: every change drew into it.
    p.drawImage(0, 0, m_buffer);
}

void SeqClass::PaintBUFF() {
    if (!Activated || m_buffer.isNull())
        return;
    QPainter p(&m_buffer);
    p.fillRect(m_buffer.rect(), rgb(kBack));
    // QPainter allows one active painter per image, and drawColumn opens its own on m_buffer, so
    // this one has to end first.
    p.end();
    for (int s = Step_Left; s < NumOfSteps; ++s)
        drawColumn(s, false);
    drawScroll(false);
    // The labels come last because the fill of the step heads covers the area of the note label.
    QPainter labels(&m_buffer);
    labels.setFont(arial(10));
    labels.setPen(rgb(0xD7D7D7));
    const char* names[] = {"Note:", "Velocity:", "Duration:", "Beat:"};
    int k = 0;
    for (int lane : {kNote, kVel, kDur, kBeat}) {
        const int top = m_tops[size_t(lane)] - 15;
        labels.fillRect(2, top, 50, 12, rgb(kBack));
        labels.drawText(QPointF(4, top + 10), QString::fromLatin1(names[k++]));
    }
}

void SeqClass::drawColumn(int step, bool refresh) {
    drawHead(step, refresh);
    for (int lane : {kNote, kVel, kDur, kBeat})
        drawCell(lane, step, refresh);
}

void SeqClass::drawHead(int step, bool refresh) {
    if (!Activated || m_buffer.isNull())
        return;
    const int x = getLeft() + step * SpaceH;
    if (x < 0)
        return;
    QPainter p(&m_buffer);
    p.fillRect(x + 1, m_tops[2], SpaceH - 2, m_tops[3] - m_tops[2], rgb(kBack));
    centred(p, QString::number(step + 1), x, SpaceH, float(m_tops[2]) + 11 * ScaleX, ScaleX);
    if (refresh)
        invalidateRect(x + 1, m_tops[2], SpaceH - 2, m_tops[3] - m_tops[2]);
}

void SeqClass::drawCell(int lane, int step, bool refresh) {
    if (!Activated || m_buffer.isNull() || step < 0 || step >= kMaxSteps)
        return;
    const int x = getLeft() + step * SpaceH;
    if (x < 0)
        return;
    const int top = m_tops[size_t(lane)];
    const int H = m_tops[size_t(lane + 1)] - top;
    const int h = H - CapHeight;
    const int64_t v = values(lane)[size_t(step)];
    const QString text = lane == kBeat ? QStringLiteral("1/") + QString::number(v) : QString::number(v);
    QPainter p(&m_buffer);
    // The clip is set before the translation, so it is in buffer coordinates; everything drawn
    // after it is relative to the cell's corner.
    p.setClipRect(x, top, SpaceH, H);
    p.translate(x, top);
    p.fillRect(0, 0, SpaceH, H, rgb(0x000000));
    p.setPen(rgb(0x414141));
    p.drawRect(0, 0, SpaceH - 1, H - 1);
    // A line colour of 0 means no outline.
    const auto box = [&](int y0, QRgb fill, QRgb line) {
        p.fillRect(1, y0, SpaceH - 2, CapHeight, rgb(fill));
        if (line) {
            p.setPen(rgb(line));
            p.drawRect(1, y0, SpaceH - 3, CapHeight - 1);
        }
    };
    switch (lane) {
    case kNote: {
        // The box slides over the height above it, highest value on top. At scale 1 h is 255, so
        // note 127 lies at row 0 and note 0 at 127.
        const float r = float(m_max[kNote] - m_min[kNote]);
        const int y = int(float(float(h) / r) * float(r - float(v - m_min[kNote])));
        box(y, 0x404040, 0x8C8C8C);
        centred(p, text, 0, SpaceH, float(y) + 11 * ScaleX, ScaleX);
        break;
    }
    case kVel: {
        box(h, 0x404040, 0);
        centred(p, text, 0, SpaceH, float(h) + 11 * ScaleX, ScaleX);
        // The bar grows from the centre line, up for positive and down for negative values. With h
        // 128 the centre is 64: velocity 64 fills rows 31 to 64, velocity -64 fills 64 to 96.
        const float m = float(m_max[kVel]);
        const int y = int(float(float(h) / m) * (m - float(v)));
        const int yb = y / 2, c = h / 2;
        if (yb != c) {
            const int y0 = std::min(yb, c), y1 = std::max(yb, c);
            p.fillRect(5, y0, SpaceH - 10, y1 - y0, rgb(0x3E1F00));
            p.setPen(rgb(0x643200));
            p.drawRect(5, y0, SpaceH - 11, y1 - y0 - 1);
        }
        p.setPen(rgb(0x643200));
        p.drawLine(3, c, SpaceH - 4, c);
        break;
    }
    case kDur: {
        box(h, 0x404040, 0);
        centred(p, text, 0, SpaceH, float(h) + 11 * ScaleX, ScaleX);
        // With SpaceH 36, duration 50 gives 36 - 0.34 * 50 = 19 pixels. The limits keep a 2-pixel
        // mark at 0 and hold 100 to 32 pixels, inside the frame.
        const float m = float(m_max[kDur]);
        const float s = float(SpaceH - 2) / m;
        float w = float(SpaceH) - s * (m - float(v));
        w = std::min(std::max(w, 2.0f), float(SpaceH - 4));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(rgb(0x003E5B));
        p.setPen(rgb(0x006A9D));
        p.drawEllipse(QRectF(2, 3 * ScaleX, w, 9 * ScaleX));
        break;
    }
    default: {
        box(h, 0x404040, 0);
        centred(p, text, 0, SpaceH, float(h) + 11 * ScaleX, ScaleX);
        // The bar is the column width divided by the beat: 36 / 4 = 9 pixels, starting at 13.
        // Beats above SpaceH would divide to 0 and get 1 pixel.
        const int64_t b = std::max<int64_t>(1, v);
        const int w = std::max(1, int(SpaceH / b));
        const int x0 = (SpaceH - w) / 2;
        p.fillRect(QRectF(x0, 5 * ScaleX, w, 6 * ScaleX), rgb(0x00496C));
        p.setPen(rgb(0x0080C0));
        p.drawRect(QRectF(x0, 5 * ScaleX, std::max(0, w - 1), 6 * ScaleX - 1));
        break;
    }
    }
    if (refresh)
        invalidateRect(x, top, SpaceH, H);
}

void SeqClass::drawScroll(bool refresh) {
    if (!Activated || !EditON || m_buffer.isNull())
        return;
    const int top = m_tops[kScroll];
    QPainter p(&m_buffer);
    // Inside this branch LargestScroll is at least 1, so the division below can't be by zero.
    if (VisibleColumns() < NumOfSteps) {
        const int tw = ScrollThumbWidth();
        // ResizeMe resets only Step_Left; this brings ScrollValue back in line before the thumb is
        // placed.
        ScrollValue = Step_Left;
        p.fillRect(0, top, m_width, 18, rgb(0x000000));
        const float left = float(ScrollValue) * (float(m_width - tw) / float(LargestScroll())) + 2;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0x515151));
        p.drawRoundedRect(QRectF(left, top + 4, tw - 4, 10), 3, 3);
    } else {
        p.fillRect(0, top, m_width, 18, rgb(kBack));
    }
    if (refresh)
        invalidateRect(0, top, m_width, 18);
}
