/*
 * Shows two text columns, a number and a text, as a scrolling list with a header and a scroll
 * strip. AddRow fills the cells, Initialize sets the columns, and input changes Row or IndexTop
 * before asking for a repaint. The strip's thumb is computed from IndexTop at each paint, so it
 * has no position of its own to keep in step. RePaint records in HL whether the selected row was
 * drawn, and SetListIndex uses that to decide whether to scroll.
 */
#include "ui/widgets/grids/SamplesGrid.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/PictureCatalog.h"
#include "ui/widgets/skin/Pictures.h"

#include <QColor>

#include <algorithm>
#include <cmath>

SamplesGrid::SamplesGrid(QWidget* parent) : Platform::Canvas(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_doubleClickTimer.setSingleShot(true);
    m_doubleClickTimer.setInterval(kDoubleClickMs);
    // When the interval runs out, a second press at the same point no longer counts as a double
    // click.
    connect(&m_doubleClickTimer, &Platform::WaitTimer::timeout, this, [this] { m_doubleClickArmed = false; });
}

// Clears the selection and sets the columns; the stored rows stay.
void SamplesGrid::Initialize(int w0, int w1, int cols) {
    Row = -1;
    Cols = cols;
    ColWidth[0] = w0;
    ColWidth[1] = w1;
}

void SamplesGrid::AddRow(int64_t number, const QString& text) {
    if (Rows < 0 || Rows >= kMaxRows)
        return;
    // The store grows only when it is too short; a slot already present at Rows is overwritten.
    if (int(m_cells.size()) <= Rows)
        m_cells.resize(size_t(Rows) + 1);
    m_cells[size_t(Rows)] = {QString::number(number), text};
    ++Rows;
}

QString SamplesGrid::Cell(int row, int column) const {
    // A row or column outside the store reads as an empty text.
    if (row < 0 || row >= int(m_cells.size()) || column < 0 || column > 1)
        return {};
    return m_cells[size_t(row)][size_t(column)];
}

int SamplesGrid::visibleRows() const {
    return std::max(0, (height() - HeadHeight) / rh());
}

void SamplesGrid::TopIndex(int index, bool redraw) {
    if (index < 0)
        return;
    IndexTop = std::min(index, Rows - 1);
    // Keeps the last page full: with 50 rows and 10 visible, IndexTop stops at 40 and rows 40 to
    // 49 show. With fewer rows than fit, this goes negative and the next line brings it back to 0.
    if (IndexTop > Rows - visibleRows())
        IndexTop = Rows - visibleRows();
    IndexTop = std::max(IndexTop, 0);
    if (redraw)
        reDraw(false);
}

void SamplesGrid::SetListIndex(int value) {
    Row = value < 0 ? -1 : std::min(value, Rows - 1);
    // HL describes the latest paint, so it speaks of the old selection. If that was out of view,
    // the new row is scrolled to the top.
    if (!HL)
        TopIndex(Row, false);
    reDraw(false);
}

void SamplesGrid::Increment(int step) {
    const int n = Row + step;
    // A step past either end is refused, not clamped, and raises no event. From no selection (-1),
    // a step of 1 selects row 0.
    if (n < 0 || n > Rows - 1)
        return;
    SetListIndex(n);
    // SetListIndex is silent, so the event is raised here.
    emit ValueChanged(Row);
}

void SamplesGrid::reDraw(bool erase) {
    invalidate(erase);
}

int SamplesGrid::thumbHeight() const {
    const auto thumb = Pictures::SuvTmb();
    // Without a loaded picture the catalog's height keeps the geometry defined.
    return thumb ? thumb->height() : PictureCatalog::Get(PictureCatalog::Id::SuvTmb).height;
}

int SamplesGrid::travel() const {
    // At least 1, because sFactor divides by it.
    return std::max(1, height() - HeadHeight - thumbHeight());
}

float SamplesGrid::sFactor() const {
    // Rows per pixel of thumb travel: 360 rows over 180 pixels give 2.
    return float(double(Rows) / double(travel()));
}

int SamplesGrid::thumbTop() const {
    const float f = sFactor();
    // The factor is 0 for an empty list. At 2 rows per pixel, IndexTop 100 puts the thumb at 50.
    const int p = f > 0 ? int(float(IndexTop) / f) : 0;
    return std::clamp(p, 0, travel());
}

bool SamplesGrid::Event_MouseDown(int x, int y) {
    const bool contextual = isContextualClick();
    // The second press of a double click must hit exactly the same pixel. Forgetting xD makes a
    // third press start a new pair.
    if (x == xD && y == yD && !contextual) {
        xD = -1;
        if (m_doubleClickArmed) {
            m_doubleClickArmed = false;
            m_doubleClickTimer.stop();
            emit Double_Click();
        }
        return false;
    }
    m_doubleClickArmed = true;
    m_doubleClickTimer.start();
    xD = x;
    yD = y;
    DragType = 0;
    if (y < HeadHeight)
        return false;
    if (x < 0 || x > width() - kStripWidth) {
        DragType = 2;
        return true;
    }
    DragType = 1;
    // The first drawn row is IndexTop itself: with IndexTop 5, a header of 20 and rows of 20, y 65
    // gives row 7. A press below the last row selects the last one, and an empty list gives -1 and
    // no event.
    Row = Rows > 0 ? std::clamp((y - HeadHeight) / rh() + IndexTop, 0, Rows - 1) : -1;
    if (Row >= 0)
        emit ValueChanged(Row);
    reDraw(false);
    if (contextual) {
        int column = 0, edge = 0;
        // Finds the column after the last edge left of x. With widths 40 and 120, x 170 gives 2,
        // which is limited to 1 below when Cols is 2.
        for (int i = 0; i < Cols && i < int(ColWidth.size()); ++i) {
            edge += ColWidth[size_t(i)];
            if (edge < x)
                column = i + 1;
        }
        if (Row >= 0)
            emit Pop(Row, std::min(column, std::max(0, Cols - 1)));
        return false;
    }
    return true;
}

void SamplesGrid::Event_MouseDrag(int, int y) {
    if (DragType == 1) {
        if (y > height())
            TopIndex(IndexTop + 1, true);
        else if (y < 0)
            TopIndex(IndexTop - 1, true);
    } else if (DragType == 2) {
        SuV_Drag(y);
    }
}

void SamplesGrid::SuV_Drag(int y) {
    const int t = travel();
    // Centres the thumb on the pointer: with a header of 20 and a thumb of 20, y 120 gives 90.
    int p = int(double(y - HeadHeight) - thumbHeight() / 2.0);
    p = std::clamp(p, 0, t);
    const int value = int(float(p) * sFactor());
    // The limit is the one TopIndex applies, so a drag beyond the end compares equal and causes no
    // repaint.
    const int top = std::max(0, std::min(Rows - visibleRows(), value));
    if (top != IndexTop)
        TopIndex(top, true);
}

bool SamplesGrid::Event_MouseWheel(int, int, int, int dy) {
    if (dy < 0)
        TopIndex(IndexTop - 1, true);
    else if (dy > 0)
        TopIndex(IndexTop + 1, true);
    // The wheel may have put another row under the pointer, so the next press there must not
    // complete a double click.
    xD = -999;
    return false;
}

bool SamplesGrid::Event_KeyDown(const QString& key) {
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    case 28:
    case 30:
        // Increment reports the new row, so keys raise ValueChanged as presses do.
        Increment(-1);
        return true;
    case 29:
    case 31:
        Increment(1);
        return true;
    default:
        return false;
    }
}

void SamplesGrid::Event_Paint(Graphics& g) {
    HeaderPaint(g);
    RePaint(g);
    Suv_Repaint(g);
}

void SamplesGrid::HeaderPaint(Graphics& g) {
    const int w = width() - 6, h = HeadHeight - 5;
    if (w <= 0 || h <= 0)
        return;
    Picture head(w, h);
    Graphics p(head);
    for (int y = 0; y < h && y <= 20; ++y) {
        const int k = y <= 10 ? 8 * y : -8 * y;
        const int base = y <= 10 ? 0 : 152;
        p.setForeColor(QColor(17 + base + k, 38 + base + k, 76 + base + k));
        p.drawLine(0, y, w, y);
    }
    p.setForeColor(ColorHeadFore);
    p.setTextFont(QString());
    p.setBold(true);
    p.setTextSize(12);
    p.drawString(Heading, 7, 13);
    g.drawPicture(&head, 3, 2);
}

void SamplesGrid::RePaint(Graphics& g) {
    const int W = width(), H = height();
    const int w = W - 24, h = H - 1;
    if (w <= 0 || h <= 0)
        return;
    Picture cells(w, h);
    Graphics p(cells);
    p.setForeColor(ColorBack);
    p.fillRect(0, 0, w, h);
    p.setForeColor(ColorFixBack);
    p.fillRect(0, 0, ColWidth[0], h);
    p.setTextFont(QStringLiteral("Arial"));
    p.setTextSize(TextSize);
    HL = false;
    // The highest row offset, with a partly visible row included; -1 for an empty list.
    const int count = std::min((H - 1) / rh(), Rows - 1);
    // Column 0 goes first because its pass also paints the selection bar, which would otherwise
    // cover texts already drawn.
    for (int column = 0; column < 2; ++column) {
        for (int i = 0; i <= count; ++i) {
            const int row = IndexTop + i;
            if (row >= Rows)
                break;
            const bool selected = row == Row;
            if (column == 0 && selected) {
                HL = true;
                p.setForeColor(ColorSel);
                p.fillRect(0, i * rh() + 1, W, rh() - 1);
            }
            p.setForeColor(column == 0 ? ColorFixFore : ColorFore);
            p.setBold(selected);
            p.drawString(Cell(row, column), column == 0 ? 4 : ColWidth[0] + 4, i * rh() + 14);
        }
    }
    p.setBold(false);
    p.setForeColor(ColorGrid);
    int edge = ColWidth[0];
    // Starts at column 1, so the first line stands at the right edge of that column; the fixed
    // column is set off by its fill alone.
    for (int j = 1; j < Cols && j < int(ColWidth.size()); ++j) {
        edge += ColWidth[size_t(j)];
        p.drawLine(edge, 0, edge, h);
    }
    p.drawRect(0, 0, w, h);
    for (int k = 1; k <= count; ++k)
        p.drawLine(0, k * rh(), w, k * rh());
    g.drawPicture(&cells, 3, HeadHeight);
}

void SamplesGrid::Suv_Repaint(Graphics& g) {
    const int W = width(), H = height();
    // The strip is left out while the rows do not fill the area below the header.
    if (Rows * rh() < H - HeadHeight)
        return;
    for (int i = 0; i <= 16; ++i) {
        g.setForeColor(QColor(53 - 3 * i, 53 - 3 * i, 62 - 3 * i));
        g.drawLine(W - 18 + i, HeadHeight, W - 18 + i, H);
    }
    g.setForeColor(QColor(0x38, 0x3A, 0x41));
    g.drawRoundRect(W - 18, HeadHeight, 16, H - HeadHeight, 2, 2);
    g.drawPicture(Pictures::SuvTmb().get(), W - 17, HeadHeight + thumbTop());
}
