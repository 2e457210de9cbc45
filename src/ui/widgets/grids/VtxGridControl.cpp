/*
 * Runs a list with a header, a scroll strip, selection of one row or a range, and dragging of the
 * selection out of the control. Inside, rows are indexes; the host sees the values rowValue maps
 * them to, index + 1 in mode 0 and the UAU entry otherwise. Row and RowSel are the two ends of the
 * selection, equal for a single row. Scrolling goes through TopIndex, which moves IndexTop and the
 * thumb's Value together and needs Max refreshed first. Changes ask for a paint through PaintMe,
 * and Event_Paint then renders header, body and strip into BUFF and copies it out.
 */
#include "ui/widgets/grids/VtxGridControl.h"

#include "platform/Graphics.h"
#include "platform/NestedLoop.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QDrag>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QRgb offsetColor(const std::array<int, 3>& base, int d) {
    return qRgb(std::clamp(base[0] + d, 0, 255), std::clamp(base[1] + d, 0, 255),
                std::clamp(base[2] + d, 0, 255));
}

// The gradient both faces start with, lines 0..last from the top.
void faceGradient(Graphics& g, const std::array<int, 3>& base, int x, int y, int w, int last) {
    for (int i = 0; i <= last; ++i) {
        g.setForeColor(offsetColor(base, 32 - 3 * i));
        g.drawLine(x, y + i, x + w, y + i);
    }
}

} // namespace

VtxGridControl::VtxGridControl(QWidget* parent) : Platform::Canvas(parent) {
    // Tracking delivers moves with no button held; mouseMoveEvent needs them to know where the
    // pointer is when the wheel turns.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_doubleClickTimer.setSingleShot(true);
    m_doubleClickTimer.setInterval(kDoubleClickMs);
    connect(&m_doubleClickTimer, &Platform::WaitTimer::timeout, this, [this] { m_doubleClickArmed = false; });
}

VtxGridControl::~VtxGridControl() = default;

// ---- content and selection ----

void VtxGridControl::Initialize(int colWidth0, int colWidth1, int colWidth2, int cols, QRgb background) {
    // The next paint makes the back buffer at the control's size.
    BUFF.reset();
    gWidth = gHeight = 0;
    BackCokor = background;
    setRow(-1);
    Cols = std::clamp(cols, 0, kMaxCols);
    ColWidth[0] = colWidth0;
    ColWidth[1] = colWidth1;
    ColWidth[2] = colWidth2;
}

int VtxGridControl::rowValue(int index) const {
    if (ModeX == 0)
        return index + 1;
    return index >= 0 && index < int(UAU.size()) ? UAU[size_t(index)] : -1;
}

void VtxGridControl::ChangeMode(int mode, const std::vector<int>& values, int count, const QString& heading) {
    ModeX = mode;
    count = std::max(0, count);
    if (mode == 1) {
        count = std::min(count, int(values.size()));
        UAU.assign(values.begin(), values.begin() + count);
    }
    Heading = heading;
    Rows = count;
    setRow(-1);
    IndexTop = 0;
    Value = 0; // the thumb goes back to the top with the list
    PaintMe();
}

// In the value modes the first match wins when a value occurs twice, and a value not found clears
// the selection. In mode 0 the value 7 is row 6, and 0 or anything above Rows clears it.
void VtxGridControl::SetValue(int value, bool scroll) {
    if (ModeX != 0) {
        const int n = std::min(Rows, int(UAU.size()));
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i)
            if (UAU[size_t(i)] == value)
                found = i;
        setRow(found);
    } else {
        setRow(value >= 1 && value <= Rows ? value - 1 : -1);
    }
    if (scroll)
        TopIndex(CalculateTopInd(), true);
    else
        PaintMe();
}

int VtxGridControl::GetValue() const {
    // A row the host's row count no longer reaches is no selection.
    if (Row < 0 || Row >= Rows)
        return -1;
    return rowValue(Row);
}

void VtxGridControl::ResizeMe(int height, int) {
    // Only whole rows are kept: a height of 300 with a 20-pixel header and 18-pixel rows gives 275
    // / 18 = 15 rows, so 290 pixels.
    const int rows = std::max(0, int(std::trunc(double(height - HeadHeight - 5) / rh())));
    resize(width(), HeadHeight + rh() * rows);
    PaintMe();
}

// The ends may stand in either order: a range dragged up from row 5 to row 2 covers 2 to 5. With
// nothing selected both are -1, which no real row matches.
bool VtxGridControl::isSelected(int index) const {
    return std::min(Row, RowSel) <= index && index <= std::max(Row, RowSel);
}

// The selection is dropped whole if either end is cut off, and the list scrolls back when its top
// row would leave blank space below. Otherwise selection and position stay, unlike after
// ChangeMode.
void VtxGridControl::setRows(int n) {
    Rows = std::max(0, n);
    if (Row >= Rows || RowSel >= Rows)
        setRow(-1);
    if (IndexTop > lastTop())
        TopIndex(lastTop(), false);
    PaintMe();
}

void VtxGridControl::setRow(int index) {
    Row = index;
    RowSel = index;
}

std::vector<int> VtxGridControl::Selected() const {
    std::vector<int> values;
    const int first = std::max(0, std::min(Row, RowSel));
    const int last = std::min(Rows - 1, std::max(Row, RowSel));
    for (int i = first; i <= last; ++i)
        values.push_back(rowValue(i));
    return values;
}

void VtxGridControl::SelectAll() {
    if (Rows <= 0)
        return;
    Row = 0;
    RowSel = Rows - 1;
    MultiSelectON = true;
    PaintMe();
}

// ---- hit tests ----

int VtxGridControl::GetCurRow(int y) const {
    int r = int((y - HeadHeight) / rh()) + IndexTop;
    if (r < 0)
        r = 0;
    if (r > Rows - 1)
        r = Rows - 1;
    return r;
}

int VtxGridControl::GetCurCol(int x) const {
    // The body is drawn 3 pixels in: column k covers the widths before it up
    // to its own last pixel, and nothing beyond the last column is a column.
    const int bx = x - 3;
    if (bx < 0)
        return -1;
    int left = 0;
    for (int k = 0; k < std::clamp(Cols, 0, kMaxCols); ++k) {
        if (bx < left + ColWidth[size_t(k)])
            return ColWidth[size_t(k)] > 0 ? k : -1;
        left += std::max(0, ColWidth[size_t(k)]);
    }
    return -1;
}

int VtxGridControl::pageRows() const {
    return std::max(1, (height() - HeadHeight) / rh());
}

void VtxGridControl::ShowFromRow(int index) {
    TopIndex(std::clamp(index, 0, lastTop()), true);
}

// Takes new values without losing the user's place. An unchanged list is only repainted; sizes are
// compared first, so std::equal cannot read past UAU. Otherwise ChangeMode resets position and
// selection, which is why both are read before it and put back after: the position limited to the
// new length, the selection looked up by value because its row may have moved. A range comes back
// as its Row end alone.
void VtxGridControl::FollowList(const std::vector<int>& values) {
    const int shown = std::min<int>(getRows(), int(UAU.size()));
    if (int(values.size()) == shown && std::equal(values.begin(), values.end(), UAU.begin())) {
        reDraw(false);
        return;
    }
    const int top = indexTop();
    const int picked = GetValue();
    ChangeMode(1, values, int(values.size()), Heading);
    ShowFromRow(top);
    if (picked > 0)
        SetValue(picked, false);
}

int VtxGridControl::lastTop() const {
    return std::max(0, Rows - pageRows());
}

// ---- mouse and keys ----

void VtxGridControl::mousePressEvent(QMouseEvent* event) {
    m_shift = event->modifiers() & Qt::ShiftModifier;
    Platform::Canvas::mousePressEvent(event);
}

void VtxGridControl::mouseMoveEvent(QMouseEvent* event) {
    m_shift = event->modifiers() & Qt::ShiftModifier;
    // msX is where the pointer rests, which Event_MouseWheel uses to tell the strip from the rows;
    // moves with a button held leave it alone.
    if (event->buttons() == Qt::NoButton)
        msX = event->position().toPoint().x();
    Platform::Canvas::mouseMoveEvent(event);
}

void VtxGridControl::keyPressEvent(QKeyEvent* event) {
    m_shift = event->modifiers() & Qt::ShiftModifier;
    Platform::Canvas::keyPressEvent(event);
}

void VtxGridControl::focusInEvent(QFocusEvent* event) {
    Platform::Canvas::focusInEvent(event);
    Speech_Module::Talk(iTalk);
}

bool VtxGridControl::Event_MouseDown(int x, int y) {
    DragON = false;
    if (y < HeadHeight) {
        emit PopHeader(Row);
        return false;
    }
    const bool inList = x < width() - kStripWidth;
    const bool contextual = isContextualClick();
    // Only presses on the rows make double clicks: two quick presses on the
    // scroll strip are no order to open the selection. A close press after
    // the time is a first press again.
    if (inList && !contextual && m_doubleClickArmed && xD - 5 < x && x < xD + 5 && yD - 5 < y && y < yD + 5) {
        // The pair is used up before the signal goes out, so a third quick press counts as a first
        // one again.
        xD = -1;
        m_doubleClickArmed = false;
        m_doubleClickTimer.stop();
        emit Double_Click();
        return false;
    }
    if (MultiSelect && MultiSelCom(x, y))
        return false;
    TryOnce = false;
    if (!inList) {
        DragON = true;
        // Every thumb drag applies its first step, whatever the last drag computed.
        mV = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    m_doubleClickArmed = true;
    m_doubleClickTimer.start();
    xD = x;
    yD = y;
    setRow(GetCurRow(y));
    PaintMe();
    // With Shift held, the pressed row has just become both ends of a new range. The drag that
    // follows moves RowSel, and no ValueChanged is sent.
    if (MultiSelectON)
        return true;
    // A receiver may run a menu under which the grid's window goes.
    const QPointer<VtxGridControl> alive(this);
    emit ValueChanged(GetValue(), GetCurCol(x));
    if (alive && contextual)
        emit Pop(GetValue(), GetCurCol(x), x, y);
    return false;
}

// Returns true when the press is dealt with here. A context press reports the selection without
// moving it, so a range survives its menu. A press on a selected row starts a drag, and TryOnce
// then lets the next such press through to plain selection, so a range can still be reduced to one
// row.
bool VtxGridControl::MultiSelCom(int x, int y) {
    MultiSelectON = m_shift;
    if (m_shift)
        return false;
    if (isContextualClick()) {
        emit Pop(GetValue(), GetCurCol(x), x, y);
        return true;
    }
    if (x >= width() - kStripWidth || !isSelected(GetCurRow(y)) || TryOnce)
        return false;
    TryOnce = true;
    StartDrag(x, y);
    return true;
}

void VtxGridControl::StartDrag(int x, int y) {
    Q_UNUSED(x);
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    // One row high and centred on the pointer, in window coordinates: with 18-pixel rows, y = 100
    // puts its top 91 pixels below the control's top edge.
    const QRect band(origin.x(), int(y + origin.y() - rh() / 2.0), width(), rh());
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kDragType), (GetDragType ? GetDragType() : QString()).toUtf8());
    runDrag(std::move(data), band);
}

void VtxGridControl::runDrag(std::unique_ptr<QMimeData> data, const QRect&) {
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, so the unique_ptr has to let go of it.
    drag->setMimeData(data.release());
    Platform::RunDrag(*drag, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void VtxGridControl::Event_MouseDrag(int, int y) {
    // Shift is read again at each step: letting it go stops the range from following the pointer,
    // while Row, the pressed end, stays put.
    if (MultiSelect)
        MultiSelectON = m_shift;
    if (MultiSelectON) {
        RowSel = GetCurRow(y);
        PaintMe();
        return;
    }
    thumbDrag(y);
}

bool VtxGridControl::Event_MouseWheel(int, int, int, int dy) {
    if (!i_ScrollON() || dy == 0)
        return true;
    // Over the strip and over the rows the wheel moves the list the same way,
    // and stops where the last row is in view.
    if (msX > width() - 20) {
        Increase_n(dy > 0 ? 1 : -1);
    } else {
        if (dy < 0)
            TopIndex(IndexTop - 1, false);
        else if (IndexTop < lastTop())
            TopIndex(IndexTop + 1, false);
        PaintMe();
    }
    // The rows moved under the pointer: the next press starts afresh.
    xD = -999;
    return true;
}

bool VtxGridControl::Event_KeyDown(const QString& key) {
    // With MultiSelect on, keys neither move the selection nor reach Key_Down; they only bring the
    // range mode in line with Shift.
    if (MultiSelect) {
        MultiSelectON = m_shift;
        return true;
    }
    const int code = key.at(0).unicode();
    if (code == 28 || code == 30) {
        Increment(-1);
        return true;
    }
    if (code == 29 || code == 31) {
        Increment(1);
        return true;
    }
    return Key_Down ? Key_Down(key) : false;
}

// A step one past the last row is pulled back to it and reported again, while a step before row 0
// does nothing. The signal goes out before the scrolling, and its receiver may delete the grid,
// hence the check.
void VtxGridControl::Increment(int n) {
    const int r = Row + n;
    if (r < 0 || r > Rows)
        return;
    setRow(std::min(r, Rows - 1));
    const QPointer<VtxGridControl> alive(this);
    emit ValueChanged(GetValue(), 1);
    if (!alive)
        return;
    TopIndex(CalculateTopInd(), false);
    PaintMe();
}

int VtxGridControl::CalculateTopInd() const {
    const int n = pageRows();
    return Row < 0 ? 0 : n * (Row / n);
}

// IndexTop has no upper limit here, but Value does: with 25 rows, 10 in view and row 23 selected,
// CalculateTopInd gives 20, so IndexTop becomes 20 while Value stops at Max = 15.
void VtxGridControl::TopIndex(int index, bool repaint) {
    if (index < 0)
        return;
    IndexTop = index;
    // The thumb shows where the list is, whichever way it moved.
    SetMax(false);
    Value = std::clamp(index, 0, std::max(0, Max));
    if (repaint)
        PaintMe();
}

// ---- scroll thumb ----

bool VtxGridControl::i_ScrollON() const {
    return height() - HeadHeight < Rows * rh();
}

float VtxGridControl::i_GetRatio() const {
    const int content = Rows * rh();
    return content > 0 ? float(height() - HeadHeight - thumbHeight()) / float(content) : 0.0f;
}

int VtxGridControl::thumbHeight() const {
    const auto thumb = Pictures::SuvTmb();
    return thumb ? thumb->height() : 0;
}

void VtxGridControl::SetMax(bool repaint) {
    // The last row can always be scrolled into view, and no further.
    Max = lastTop();
    if (repaint)
        PaintMe();
}

void VtxGridControl::SetPosition(int position, bool repaint) {
    if (position == Value)
        return;
    const int p = std::clamp(position, 0, std::max(0, Max));
    if (p == Value)
        return;
    Value = p;
    TopIndex(p, false);
    if (repaint)
        PaintMe();
}

void VtxGridControl::Increase_n(int n) {
    SetMax(false);
    SetPosition(std::clamp(Value + n, 0, std::max(0, Max)), false);
    PaintMe();
}

// Counted from the bottom of the header, as the strip has a picture of its own. With 300 pixels of
// travel, Max 15 and Value 5 the thumb stands at 100.
int VtxGridControl::CalculateTop() const {
    const int travel = height() - HeadHeight - thumbHeight();
    if (Max <= 0 || travel <= 0)
        return 0;
    return int(std::trunc(float(float(travel) / float(Max)) * float(Value)));
}

// The inverse of CalculateTop: with height 360, a 20-pixel header and a 40-pixel thumb, travel is
// 300, and Max 15 makes that 20 pixels a row, so y = 140 gives (140 - 20 - 20) / 20 = row 5.
void VtxGridControl::thumbDrag(int y) {
    if (!DragON || !i_ScrollON())
        return;
    SetMax(false);
    const float thumb = float(thumbHeight());
    const float travel = float(height()) - thumb - float(HeadHeight);
    // The pointer holds the middle of the thumb.
    float v = 0;
    if (Max > 0 && travel > 0)
        v = (float(y) - thumb / 2.0f - float(HeadHeight)) / (travel / float(Max));
    // An unchanged result needs no repaint. The NaN set at the press equals nothing, so it cannot
    // hold back the first step of a drag.
    if (v == mV)
        return;
    mV = v;
    // Clamped while still a float, because converting a float beyond the range of int is
    // undefined. SetPosition takes off the spare 1 at each end.
    SetPosition(int(std::trunc(std::clamp(v, -1.0f, float(Max) + 1.0f))), false);
    PaintMe();
}

// ---- painting ----

void VtxGridControl::PaintMe() {
    reDraw(false);
}

void VtxGridControl::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

int VtxGridControl::textSize() const {
    // QFontInfo gives the pixel size in use even where the application font was set in points, for
    // which QFont::pixelSize returns -1.
    return TextSize > 0 ? TextSize : QFontInfo(QGuiApplication::font()).pixelSize();
}

void VtxGridControl::Event_Paint(Graphics& g) {
    DrawMe();
    g.drawPicture(BUFF.get(), 0, 0);
}

void VtxGridControl::DrawMe() {
    const int w = width(), h = height();
    if (!BUFF || w != gWidth || h != gHeight) {
        BUFF = std::make_unique<Picture>(std::max(1, w), std::max(1, h));
        gWidth = w;
        gHeight = h;
        // BackCokor is laid down only in a new buffer; the gaps between header, body and strip
        // keep it through later paints.
        BUFF->graphics().setForeColor(BackCokor);
        BUFF->graphics().fillRect(0, 0, BUFF->width(), BUFF->height());
    }
    Graphics& b = BUFF->graphics();
    HeaderPaint(b);
    SetMax(false);
    if (DisplayType >= 0 && DisplayType <= 2)
        paintBody(b);
    Paint_Scroll(b);
}

void VtxGridControl::HeaderPaint(Graphics& g) {
    if (HeadHeight <= 0 || HeadHeight - 5 <= 0)
        return;
    Picture head(std::max(1, width()), HeadHeight - 5);
    Graphics& p = head.graphics();
    for (int y = 0; y <= 20; ++y) {
        const int grey = y <= 14 ? 9 + 5 * y : 69 - 10 * (y - 15);
        p.setForeColor(qRgb(grey, grey, grey));
        p.drawLine(0, y, head.width(), y);
    }
    p.setTextFont(QGuiApplication::font().family());
    p.setTextSize(12);
    p.setBold(true);
    p.setForeColor(ColorHeadFore);
    p.drawString(Heading, 7, 16);
    g.drawPicture(&head, 3, 2);
}

void VtxGridControl::paintBody(Graphics& g) {
    const int w = width(), h = height();
    const int bw = w - 24, bh = h - 1;
    if (bw <= 0 || bh <= 0)
        return;
    Picture body(bw, bh);
    Graphics& p = body.graphics();
    p.setForeColor(ColorBack);
    p.fillRect(0, 0, bw, bh);
    p.setForeColor(ColorFixBack);
    p.fillRect(0, 0, ColWidth[0], bh);
    p.setTextFont(QStringLiteral("Arial"));
    p.setTextSize(textSize());

    const int cols = std::clamp(Cols, 0, kMaxCols);
    const int n = std::min(Rows - 1, (h - 1) / rh());
    std::array<int, kMaxCols + 1> X{};
    X[0] = 4;
    for (int k = 1; k <= cols; ++k)
        X[size_t(k)] = X[size_t(k - 1)] + ColWidth[size_t(k - 1)];

    for (int j = 0; j <= n; ++j) {
        const int r = IndexTop + j;
        if (r > Rows - 1)
            break;
        const int v = rowValue(r);
        const int baseline = j * rh() + 14;
        switch (DisplayType) {
        case 0: {
            const bool selected = r == Row;
            DrawRow0(p, 0, v, X[0], baseline, selected);
            DrawRow0(p, 1, v, X[1], baseline, selected);
            if (cols > 2)
                DrawRow0(p, 2, v, X[2], baseline, selected);
            break;
        }
        case 1: {
            const bool selected = r == Row;
            DrawRow0(p, 0, v, X[0], baseline, selected);
            for (int k = 1; k < cols && v >= 0; ++k) {
                const auto& source = selected ? GetPicDn : GetPicUp;
                if (source)
                    p.drawPicture(source(v, k).get(), X[size_t(k)], j * rh());
            }
            break;
        }
        default: {
            // A range shows whole for as long as it is the selection.
            const bool selected = isSelected(r);
            DrawRow0(p, 0, v, X[0], baseline, selected);
            for (int k = 1; k < cols; ++k)
                DrawRow2(p, k, v, X[size_t(k)], baseline, selected);
            break;
        }
        }
    }

    p.setForeColor(ColorGrid);
    // The raised and pressed faces of the other columns bring their own edges, so only column 0
    // gets lines.
    if (DisplayType == 2) {
        p.drawRect(0, 0, ColWidth[0], bh);
        for (int l = 1; l <= n + 1; ++l)
            p.drawLine(0, l * rh(), ColWidth[0], l * rh());
    } else {
        int x = ColWidth[0];
        for (int k = 1; k < cols; ++k) {
            x += ColWidth[size_t(k)];
            p.drawLine(x, 0, x, bh);
        }
        p.drawRect(0, 0, bw, bh);
        for (int l = 1; l <= n + 1; ++l)
            p.drawLine(0, l * rh(), bw, l * rh());
    }
    g.drawPicture(&body, 3, HeadHeight);
}

// Column 0 has to be drawn before the others in its row: its selection bar runs across the full
// width and would cover their text.
void VtxGridControl::DrawRow0(Graphics& g, int column, int value, int x, int baseline, bool selected) {
    switch (column) {
    case 0:
        if (selected) {
            g.setForeColor(ColorSel);
            g.fillRect(0, baseline - 13, width(), rh() - 1);
        }
        g.setForeColor(ColorFixFore);
        break;
    case 1:
        g.setForeColor(ColorFore);
        break;
    case 2:
        g.setForeColor(ColorForeCatM);
        break;
    default:
        return;
    }
    g.setBold(selected);
    if (value >= 0 && GetCaption)
        g.drawString(GetCaption(value, column), x, baseline);
    g.setBold(false);
}

void VtxGridControl::DrawRow2(Graphics& g, int column, int value, int x, int baseline, bool selected) {
    if (column != 1 && column != 2)
        return;
    // Takes off the text offsets paintBody added, to get back to the cell's corner: x - 4 is the
    // column's left edge and baseline - 14 the row's top.
    const int fx = x - 4, fy = baseline - 14, fw = ColWidth[size_t(column)], fh = rh();
    if (selected) {
        PicDn(g, column, fx, fy, fw, fh);
        g.setForeColor(column == 1 ? ColorForeSel : ColorForeCatM);
    } else {
        PicUp(g, column, fx, fy, fw, fh);
        g.setForeColor(column == 1 ? ColorFore : ColorForeCatM);
    }
    g.setBold(selected);
    if (value >= 0 && GetCaption)
        g.drawString(GetCaption(value, column), x + 2, baseline);
    g.setBold(false);
}

void VtxGridControl::PicUp(Graphics& g, int kind, int x, int y, int w, int h) {
    paintRaisedFace(g, RGB_C[size_t(std::clamp(kind, 0, 5))], x, y, w, h);
}

void VtxGridControl::PicDn(Graphics& g, int kind, int x, int y, int w, int h) {
    paintPressedFace(g, RGB_C[size_t(std::clamp(kind, 0, 5))], x, y, w, h);
}

// Later lines cover earlier ones: the gradient, then the dark lower and right edges, then the
// light upper and left ones. gradientLast is not held to h, so a face needs at least gradientLast
// + 1 lines of height.
void VtxGridControl::paintRaisedFace(Graphics& g, const std::array<int, 3>& base, int x, int y, int w, int h,
                                     int gradientLast) {
    faceGradient(g, base, x, y, w, gradientLast);
    g.setForeColor(offsetColor(base, -64));
    g.drawLine(x, y + h - 2, x + w - 2, y + h - 2);
    g.drawLine(x + w - 2, y + 1, x + w - 2, y + h - 2);
    g.setForeColor(qRgb(39, 39, 39));
    g.drawLine(x + 1, y + h - 1, x + w - 2, y + h - 1);
    g.drawLine(x + w - 1, y + 1, x + w - 1, y + h - 2);
    g.drawLine(x, y + 1, x, y + h - 2);
    g.setForeColor(offsetColor(base, 64));
    g.drawLine(x + 1, y + 1, x + 1, y + h - 3);
    g.setForeColor(offsetColor(base, 96));
    g.drawLine(x + 1, y, x + w - 2, y);
}

// The raised face with its light turned round: dark above and left, light below and right. The
// flat fill covers the gradient everywhere but in the border.
void VtxGridControl::paintPressedFace(Graphics& g, const std::array<int, 3>& base, int x, int y, int w, int h,
                                      int gradientLast) {
    faceGradient(g, base, x, y, w, gradientLast);
    g.setForeColor(offsetColor(base, 12));
    g.fillRect(x + 1, y + 1, w - 2, h - 2);
    g.setForeColor(offsetColor(base, 96));
    g.drawLine(x + 1, y + h - 1, x + w - 2, y + h - 1);
    g.drawLine(x + w - 1, y + 1, x + w - 1, y + h - 2);
    g.setForeColor(offsetColor(base, -96));
    g.drawLine(x, y + 1, x, y + h - 2);
    g.drawLine(x + 1, y, x + w - 2, y);
}

void VtxGridControl::paintScrollTrack(Graphics& g, int x, int y, int h) {
    for (int i = 0; i <= 16; ++i) {
        g.setForeColor(qRgb(53 - 3 * i, 53 - 3 * i, 62 - 3 * i));
        g.drawLine(x + i, y, x + i, y + h - 1);
    }
    // A 16-wide outline whose 2 x 2 corners leave their corner pixel out.
    g.setForeColor(qRgb(0x38, 0x3A, 0x41));
    g.drawLine(x + 1, y, x + 14, y);
    g.drawLine(x + 1, y + h - 1, x + 14, y + h - 1);
    g.drawLine(x, y + 1, x, y + h - 2);
    g.drawLine(x + 15, y + 1, x + 15, y + h - 2);
}

void VtxGridControl::Paint_Scroll(Graphics& g) {
    const int ph = height() - HeadHeight;
    if (ph <= 0)
        return;
    Picture strip(kStripWidth, ph);
    Graphics& s = strip.graphics();
    if (i_ScrollON()) {
        paintScrollTrack(s, 0, 0, ph);
        s.drawPicture(Pictures::SuvTmb().get(), 0, CalculateTop());
    } else {
        s.setForeColor(ColorBack);
        s.fillRect(0, 0, kStripWidth, ph);
    }
    g.drawPicture(&strip, width() - 17, HeadHeight);
}

void VtxGridControl::SetCustomColors(int kind, bool repaint) {
    const auto c = Global_Module::SetGridColors(kind);
    ColorFixBack = c[0];
    ColorFixFore = c[1];
    ColorBack = c[2];
    ColorFore = c[3];
    ColorForeCatM = c[4];
    ColorGrid = c[5];
    // Split into ints so that offsetColor can go below 0 or above 255 before it clamps. Entries 1
    // and 2 are the face colours DrawRow2 uses for columns 1 and 2.
    RGB_C[1] = {qRed(c[6]), qGreen(c[6]), qBlue(c[6])};
    RGB_C[2] = {qRed(c[7]), qGreen(c[7]), qBlue(c[7])};
    ColorSel = c[8];
    ColorForeSel = c[9];
    if (repaint)
        PaintMe();
}
