/*
 * Draws the list into an off-screen picture and turns presses, drags, wheel steps and keys into
 * changes of Row and IndexTop. Scrolling goes through scrollTo, which limits IndexTop and, unless
 * the thumb caused the move, sets the thumb values to match. A paint runs RePaint before
 * Suv_Repaint, because the strip places its thumb with the SFactor that RePaint has just computed.
 * RePaint also leaves HL behind, which SetListIndex reads later to decide whether it must scroll.
 */
#include "ui/widgets/grids/AlgGridClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastStoredId = 8191;
constexpr int kDefaultTextSize = 12;

} // namespace

AlgGridClass::AlgGridClass(QWidget* parent) : Platform::Canvas(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

AlgGridClass::~AlgGridClass() = default;

// Takes ownership and destroys any earlier renderer. Nothing is repainted here, so the new
// thumbnails appear with the next paint.
void AlgGridClass::SetThumbnailRenderer(std::unique_ptr<AlgThumbnailRenderer> renderer) {
    AlgGG = std::move(renderer);
}

// Opening resets the selection and the first two column widths, so values set before it are
// overwritten.
void AlgGridClass::Event_Open() {
    Row = -1;
    Cols = 2;
    ColWidth[0] = 40;
    ColWidth[1] = 120;
}

int AlgGridClass::rowPitch() const {
    return std::max(1, RowHeight); // a zero pitch would divide by zero
}

int AlgGridClass::thumbLength() const {
    const auto thumb = Pictures::SuvTmb();
    return thumb ? thumb->height() : 0;
}

void AlgGridClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void AlgGridClass::Event_Paint(Graphics& g) {
    PaintMe(g);
}

void AlgGridClass::PaintMe(Graphics& g) {
    RePaint(g);
    Suv_Repaint(g);
}

void AlgGridClass::RePaint(Graphics& g) {
    const int W = width(), H = height();
    const int travel = H - HeadHeight - thumbLength();
    // With 360 rows and 180 pixels of travel the factor is 2 rows per pixel. Without travel it is
    // 0, which Suv_Repaint takes as no thumb.
    SFactor = travel > 0 ? float(Rows) / float(travel) : 0.0f;
    Picture list(std::max(1, W - 24), std::max(1, H - 1));
    Graphics& l = list.graphics();
    l.setForeColor(ColorBack);
    l.fillRect(0, 0, W - 24, H - 1);
    l.setForeColor(ColorFixBack);
    l.fillRect(0, 0, ColWidth[0], H - 1);
    l.setTextFont(QStringLiteral("Arial"));
    l.setTextSize(TextSize > 0 ? TextSize : kDefaultTextSize);
    // Cleared first, so it ends true only if the loop below meets the selected row.
    HL = false;
    const int pitch = rowPitch();
    // The last row offset, not a count: H 221 and a pitch of 20 give 11, so up to 12 rows are
    // drawn. With no rows it is -1 and the loop is skipped.
    const int last = std::min((H - 1) / pitch, Rows - 1);
    for (int i = 0; i <= last; ++i) {
        const int r = IndexTop + 1 + i;
        if (r > kLastStoredId || r > Rows - 1)
            break;
        const int top = i * pitch;
        l.setBold(r == Row);
        if (r == Row) {
            HL = true;
            l.setForeColor(ColorSel);
            l.fillRect(0, top, W, pitch - 1);
        }
        l.setForeColor(ColorFixFore);
        l.drawString(QStringLiteral("%1").arg(r + StartAlg, 3, 10, QLatin1Char('0')), 4, top + 20);
        // StartAlg can push the id outside the stored range even for a valid row, so the id is
        // checked again before the lookup.
        const int id = StartAlg + r;
        if (AlgGG && AlgorithmRecord && id >= 0 && id <= kLastStoredId) {
            const QByteArray record = AlgorithmRecord(id);
            if (!record.isEmpty()) {
                AlgGG->SetMe(record);
                l.drawPicture(AlgGG->GG(), ColWidth[0] + 4, top + 4);
            }
        }
    }
    l.setForeColor(ColorGrid);
    int x = ColWidth[0];
    for (int j = 1; j <= Cols - 1 && j < int(ColWidth.size()); ++j) {
        x += ColWidth[size_t(j)];
        l.drawLine(x, 0, x, H - 1);
    }
    l.drawRect(0, 0, W - 24, H - 1);
    for (int k = 1; k <= last; ++k)
        l.drawLine(0, k * pitch, W - 24, k * pitch);
    g.drawPicture(&list, 3, HeadHeight);
}

void AlgGridClass::Suv_Repaint(Graphics& g) {
    const int W = width(), H = height();
    const int A = H - HeadHeight;
    // No strip while all rows fit. The product is taken in 64 bits so that a large row count
    // cannot overflow.
    if (int64_t(Rows) * rowPitch() < A)
        return;
    for (int i = 0; i <= 16; ++i) {
        g.setForeColor(qRgb(53 - 3 * i, 53 - 3 * i, 62 - 3 * i));
        g.drawLine(W - 18 + i, HeadHeight, W - 18 + i, H);
    }
    g.setForeColor(qRgb(0x38, 0x3A, 0x41));
    g.drawRoundRect(W - 18, HeadHeight, 16, A, 2, 2);
    // The inverse of the drag: row 180 at 2 rows per pixel puts the thumb 90 pixels below the
    // header.
    if (SFactor > 0)
        g.drawPicture(Pictures::SuvTmb().get(), W - 17, HeadHeight + int(float(Suv_Value) / SFactor));
}

void AlgGridClass::scrollTo(int index, bool repaint, bool byThumb) {
    // A negative index is ignored rather than clamped, so a step up from the top changes nothing.
    if (index < 0)
        return;
    // For a height of 220, a header of 20 and a pitch of 20, 10 rows fit; with 50 rows the highest
    // IndexTop is 39, and 39 + 10 is the last row, 49.
    const int visible = (height() - HeadHeight) / rowPitch();
    // The last drawn row is IndexTop + visible: keep it at Rows - 1.
    const int lastTop = std::max(0, Rows - 1 - visible);
    const int top = std::clamp(std::min(index, Rows - 1), 0, lastTop);
    const bool moved = top != IndexTop;
    IndexTop = top;
    if (!byThumb) {
        // The thumb shows where the list stands, however it was scrolled.
        Suv_Value = IndexTop;
        Suv_mValue = IndexTop;
    }
    if (repaint && moved)
        reDraw(false);
}

void AlgGridClass::TopIndex(int index, bool repaint) {
    scrollTo(index, repaint, false);
}

void AlgGridClass::SetListIndex(int value) {
    Row = value < 0 ? -1 : std::min(value, Rows - 1);
    // Row - 1, because the first drawn row is IndexTop + 1: selecting row 30 asks for IndexTop 29.
    if (!HL)
        TopIndex(Row - 1, false);
    reDraw(false);
}

// Fits the width to columns 1 to n plus 4 pixels; column 0 is not counted. With the widths from
// Event_Open, n = 1 gives 124.
void AlgGridClass::ColDisplay(int n) {
    if (n < 1 || n > Cols || n >= int(ColWidth.size()))
        return;
    int w = 4;
    for (int j = 1; j <= n; ++j)
        w += ColWidth[size_t(j)];
    resize(w, height());
    if (isVisible())
        reDraw(false);
}

void AlgGridClass::SuV_Drag(int y) {
    const int T = thumbLength();
    const int travel = height() - HeadHeight - T;
    if (travel <= 0 || Rows <= 0)
        return; // no room for the thumb to move
    SFactor = float(Rows) / float(travel);
    // Half the thumb is taken off so that its centre follows the pointer. With a header of 20 and
    // a thumb of 20, y 120 gives pos 90, which is row 180 at 2 rows per pixel.
    const int pos = std::clamp(int(std::trunc(float(y - HeadHeight) - float(T) / 2.0f)), 0, travel);
    Suv_Value = int(std::trunc(float(pos) * SFactor));
    // Pointer moves that stay on the same row value cost no repaint.
    if (Suv_Value == Suv_mValue)
        return;
    Suv_mValue = Suv_Value;
    const int visible = (height() - HeadHeight) / rowPitch();
    scrollTo(std::min(Suv_Value, Rows - visible), false, true);
    reDraw(false);
}

bool AlgGridClass::Event_MouseDown(int x, int y) {
    const int W = width();
    DragType = 0;
    if (x >= 0 && x <= W - 18) {
        DragType = 1;
        // With IndexTop 5, a header of 20 and a pitch of 20, y 65 gives 5 + 1 + 2 = row 8.
        Row = std::clamp(IndexTop + 1 + (y - HeadHeight) / rowPitch(), 0, std::max(0, Rows - 1));
        emit ValueChanged(Row);
        reDraw(false);
        if (isContextualClick()) {
            int column = 0, right = 0;
            // Counts the columns that end left of x: with widths 40 and 120, x 30 gives column 0
            // and x 100 gives column 1.
            for (int j = 0; j <= Cols - 1 && j < int(ColWidth.size()); ++j) {
                right += ColWidth[size_t(j)];
                if (right < x)
                    ++column;
            }
            emit Pop(Row, column);
            return false;
        }
        return true;
    }
    if (y >= HeadHeight) {
        DragType = 2;
        return true;
    }
    return false;
}

void AlgGridClass::Event_MouseDrag(int, int y) {
    // Each drag event beyond an edge scrolls one row; the selection stays where the press put it.
    if (DragType == 1) {
        if (y > height())
            TopIndex(IndexTop + 1, true);
        else if (y < 0)
            TopIndex(IndexTop - 1, true);
    } else if (DragType == 2) {
        SuV_Drag(y);
    }
}

bool AlgGridClass::Event_MouseWheel(int, int, int, int dy) {
    if (dy < 0)
        TopIndex(IndexTop - 1, true);
    else if (dy > 0)
        TopIndex(IndexTop + 1, true);
    return false;
}

bool AlgGridClass::Event_KeyDown(const QString& key) {
    // Codes 28 and 30 step the selection up, 29 and 31 down. Going up from row 0 leaves -1, no
    // selection.
    const int code = key.at(0).unicode();
    if (code == 28 || code == 30)
        SetListIndex(Row - 1);
    else if (code == 29 || code == 31)
        SetListIndex(Row + 1);
    return false; // the window sees the key too
}
