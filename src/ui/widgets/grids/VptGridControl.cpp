/*
 * Keeps a scrolling table whose captions and slider pictures are fetched from host callbacks
 * during painting. A press is sorted into scroll strip, slider cell or text cell, and DragRow,
 * Cur_C and DragType carry that choice into the drag and release that follow. IndexTop is the
 * list's scroll position; Suv_Value is the thumb's, set from it by followList or directly by a
 * thumb drag. Initialize has to run before input and painting, since both read the ColLeft it
 * computes. Event_Paint builds the rows in PicBuf and then draws the strip beside them.
 */
#include "ui/widgets/grids/VptGridControl.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <algorithm>
#include <cmath>

VptGridControl::VptGridControl(QWidget* parent) : Platform::Canvas(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

// Picture is only declared in the header, and the unique_ptr members need the full type to delete
// one.
VptGridControl::~VptGridControl() = default;

int VptGridControl::cols() const {
    return std::clamp(Cols, 0, kMaxCols);
}

// Each left edge is the sum of the widths before it: 60, 100 and 40 give ColLeft 0, 60, 160 and
// 200. The arrays have one entry more than kMaxCols, so ColLeft[c + 1] still fits for the fiftieth
// column.
void VptGridControl::Initialize(const std::vector<int>& widths, int count) {
    Row = -1;
    ColLeft[0] = 0;
    Cols = std::clamp(count, 0, std::min(kMaxCols, int(widths.size())));
    for (int i = 0; i < Cols; ++i) {
        const size_t c = size_t(i);
        ColWidth[c] = widths[c];
        ColLeft[c + 1] = ColLeft[c] + ColWidth[c];
        m_cellPics[c] = ColWidth[c] >= 1 ? std::make_unique<Picture>(ColWidth[c], rh())
                                         : std::make_unique<Picture>(10, 10);
    }
}

// The grid owns the picture and replaces it after a size change or in Initialize, so a caller
// should fetch the pointer again rather than keep it.
Picture* VptGridControl::CellPic(int column) {
    if (column < 0 || column >= cols() || ColWidth[size_t(column)] < 1)
        return nullptr;
    auto& pic = m_cellPics[size_t(column)];
    // A width or row height changed after Initialize gets a picture of the new size.
    if (!pic || pic->width() != ColWidth[size_t(column)] || pic->height() != rh())
        pic = std::make_unique<Picture>(ColWidth[size_t(column)], rh());
    return pic.get();
}

void VptGridControl::SetValue(int row, bool scroll) {
    Row = row >= 0 && row < Rows ? row : -1;
    if (scroll) {
        TopIndex(CalculateTopInd());
        followList();
    }
    reDraw(false);
}

int VptGridControl::GetValue() const {
    // A host may shrink Rows under the selection; that row is gone.
    return Row >= 0 && Row < Rows ? Row : -1;
}

// Stores the row unchecked, without scrolling or emitting; GetValue reports a row outside 0 to
// Rows - 1 as -1.
void VptGridControl::SetRow(int row) {
    Row = row;
    reDraw(false);
}

void VptGridControl::ResizeMe(int height, int) {
    // Only whole rows are kept: a height of 300 with 40-pixel rows gives 295 / 40 = 7 rows, so 280
    // pixels. The width stays.
    resize(width(), rh() * std::max(0, int(std::trunc(double(height - 5) / rh()))));
    reDraw(false);
}

void VptGridControl::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void VptGridControl::reDrawRect(int x, int y, int w, int h, bool eraseBackground) {
    invalidateRect(x, y, w, h, eraseBackground);
}

void VptGridControl::PicDn(Graphics& g, int index, int x, int y, int w, int h) {
    VtxGridControl::paintPressedFace(g, RGB_C[size_t(std::clamp(index, 0, 5))], x, y, w, h);
}

void VptGridControl::PicUp(Graphics& g, int index, int x, int y, int w, int h) {
    VtxGridControl::paintRaisedFace(g, RGB_C[size_t(std::clamp(index, 0, 5))], x, y, w, h);
}

// ---- input ----

int VptGridControl::columnAt(int x) const {
    for (int c = 0; c < cols(); ++c) {
        const int w = ColWidth[size_t(c)];
        if (w >= 1 && ColLeft[size_t(c)] <= x && x < ColLeft[size_t(c)] + w)
            return c;
    }
    return -1;
}

int VptGridControl::pageRows() const {
    // At least 1 even when the control is lower than one row, because CalculateTopInd divides by
    // it.
    return std::max(1, height() / rh());
}

int VptGridControl::lastTop() const {
    return std::max(0, Rows - pageRows());
}

void VptGridControl::focusInEvent(QFocusEvent* event) {
    Platform::Canvas::focusInEvent(event);
    Speech_Module::Talk(iTalk);
}

bool VptGridControl::Event_MouseDown(int x, int y) {
    DragRow = -1;
    DragType = 0;
    if (x < 0 || x >= width() - kStripWidth) {
        if (y < 0)
            return false;
        DragType = 2;
        return true;
    }
    DragType = 1;
    const int r = y / rh() + IndexTop;
    const int c = columnAt(x);
    // A slider press belongs to a row the host has; below the last row it selects like a text press.
    if (c >= 0 && ColType[size_t(c)] == 1 && r < Rows) {
        DragRow = r;
        Cur_C = c;
        mCurX = x - ColLeft[size_t(c)];
        // The host gets coordinates from the cell's own corner: with 40-pixel rows and IndexTop 3,
        // y = 95 is row 5, 15 pixels down.
        emit Mouse_Down(r, c, x - ColLeft[size_t(c)], y - (r - IndexTop) * rh());
        return true;
    }
    if (r != Row) {
        // A press below the last row picks the last row. Since r is compared before it is clamped,
        // such a press emits ValueChanged even when that row is already selected.
        Row = Rows > 0 ? std::clamp(r, 0, Rows - 1) : -1;
        emit ValueChanged(GetValue());
        reDraw(false);
        if (isContextualClick())
            emit Pop(GetValue(), c, x, y);
        return true;
    }
    if (c >= 0)
        emit PopCell(Row, c, (y / rh()) * rh());
    return false;
}

void VptGridControl::Event_MouseDrag(int x, int y) {
    if (DragRow < 0) {
        if (DragType == 2)
            SuV_Drag(y);
        return;
    }
    const int cx = x - ColLeft[size_t(Cur_C)];
    if (cx == mCurX)
        return;
    emit Mouse_Drag(DragRow, Cur_C, cx, y - (DragRow - IndexTop) * rh());
    mCurX = cx;
}

void VptGridControl::Event_MouseUp(int x, int y) {
    if (DragRow >= 0)
        emit Mouse_Up(DragRow, Cur_C, x - ColLeft[size_t(Cur_C)], y - (DragRow - IndexTop) * rh());
}

bool VptGridControl::Event_MouseWheel(int, int, int, int dy) {
    // One row a notch, and no further than the last row in view.
    if (dy < 0)
        TopIndex(IndexTop - 1);
    else if (dy > 0 && IndexTop < lastTop())
        TopIndex(IndexTop + 1);
    followList();
    return true;
}

bool VptGridControl::Event_KeyDown(const QString& key) {
    const int code = key.at(0).unicode();
    if (code == 28 || code == 30) {
        Increment(-1);
        return true;
    }
    if (code == 29 || code == 31) {
        Increment(1);
        return true;
    }
    return false;
}

// n == Rows is let through and pulled back to the last row, so a step forward from there keeps the
// row and reports it again. A step back from row 0 does nothing.
void VptGridControl::Increment(int step) {
    const int n = Row + step;
    if (n < 0 || n > Rows)
        return;
    Row = std::min(n, Rows - 1);
    emit ValueChanged(GetValue());
    TopIndex(CalculateTopInd());
    followList();
}

// Pages are fixed blocks: with 10 rows in view, rows 20 to 29 all give top row 20.
int VptGridControl::CalculateTopInd() const {
    const int v = pageRows();
    return Row < 0 ? 0 : (Row / v) * v;
}

void VptGridControl::TopIndex(int index) {
    if (index < 0)
        return;
    IndexTop = index;
    reDraw(false);
}

void VptGridControl::followList() {
    // The thumb shows the first row in view, whichever way the list moved.
    Suv_Value = IndexTop;
    Suv_mValue = IndexTop;
}

// ---- scroll strip ----

int VptGridControl::thumbHeight() const {
    const auto thumb = Pictures::SuvTmb();
    return thumb ? thumb->height() : 0;
}

float VptGridControl::scrollFactor() const {
    const int travel = height() - thumbHeight();
    return travel > 0 ? float(Rows) / float(travel) : 0.0f;
}

// The pointer holds the middle of the thumb, and its pixel position is multiplied by rows per
// pixel. With height 400, a 40-pixel thumb and 90 rows the factor is 90 / 360 = 0.25, so y = 220
// gives p = 200 and row 50.
void VptGridControl::SuV_Drag(int y) {
    const int t = thumbHeight();
    const int travel = std::max(0, height() - t);
    SFactor = scrollFactor();
    const int p = std::clamp(int(std::trunc(y - t / 2.0)), 0, travel);
    const int value = int(std::trunc(float(p) * SFactor));
    if (value == Suv_mValue)
        return;
    Suv_mValue = value;
    // The thumb keeps the raw value, which can run up to Rows, while the list below stops at its
    // last full page.
    Suv_Value = value;
    TopIndex(std::min(value, Rows - height() / rh()));
    reDraw(false);
}

void VptGridControl::Suv_Repaint(Graphics& g) {
    const int w = width(), h = height();
    if (Rows * rh() < h) {
        g.setForeColor(Color_BackGrd);
        g.fillRect(w - 18, 0, 17, h);
        return;
    }
    VtxGridControl::paintScrollTrack(g, w - 18, 0, h);
    SFactor = scrollFactor();
    g.drawPicture(Pictures::SuvTmb().get(), w - 18, SFactor > 0 ? Suv_Value / SFactor : 0.0);
}

// ---- painting ----

void VptGridControl::Event_Paint(Graphics& g) {
    RePaint(g);
    Suv_Repaint(g);
}

void VptGridControl::RePaint(Graphics& g) {
    SFactor = scrollFactor();
    const int bw = width() - 24, bh = height() - 1;
    if (bw <= 0 || bh <= 0)
        return;
    PicBuf = std::make_unique<Picture>(bw, bh);
    Graphics& b = PicBuf->graphics();
    b.setForeColor(Color_BackGrd);
    b.fillRect(0, 0, bw, bh);
    b.setForeColor(Color_Back[0]);
    b.fillRect(0, 0, ColWidth[0], bh);

    // The row cut off by the lower edge is counted too. With no rows n is -1, and both loops over
    // it are skipped.
    const int n = std::min(bh / rh(), Rows - 1);
    for (int j = 0; j <= n; ++j) {
        const int r = j + IndexTop;
        if (r > Rows - 1)
            break;
        for (int c = 0; c < cols(); ++c)
            if (ColWidth[size_t(c)] >= 1)
                DrawCell(c, r, r == Row, j * rh());
    }

    b.setForeColor(ColorGrid);
    int x = ColWidth[0];
    for (int c = 1; c < cols(); ++c) {
        x += ColWidth[size_t(c)];
        b.drawLine(x, 0, x, bh);
    }
    b.drawRect(0, 0, bw, bh);
    for (int l = 0; l <= n; ++l)
        b.drawLine(0, (l + 1) * rh(), bw, (l + 1) * rh());
    g.drawPicture(PicBuf.get(), 0, 0);
}

void VptGridControl::DrawCell(int column, int row, bool selected, int y) {
    if (column < 0 || column >= cols())
        return;
    if (ColType[size_t(column)] == 1) {
        DrawSliderH(column, row, y);
        return;
    }
    // One picture serves every row of the column, so it is painted over completely and copied to
    // PicBuf before the next row reuses it.
    Picture* cell = CellPic(column);
    if (!cell || !PicBuf)
        return;
    const size_t c = size_t(column);
    Graphics& p = cell->graphics();
    p.setForeColor(selected ? Color_BackSel[c] : Color_Back[c]);
    p.fillRect(0, 0, ColWidth[c], rh());
    p.setForeColor(selected ? Color_ForeSel[c] : Color_Fore[c]);
    p.setBold(selected);
    p.setTextFont(QStringLiteral("Arial"));
    p.setTextSize(TextSize);
    const QString caption = GetVPCaption ? GetVPCaption(row, column) : QString();
    const int left = ColCentred[c] ? int(std::trunc((ColWidth[c] - p.stringWidth(caption)) / 2.0)) : 5;
    p.drawString(caption, left, int(std::trunc((rh() - TextSize) / 2.0)) + TextSize);
    PicBuf->graphics().drawPicture(cell, ColLeft[c], y);
}

void VptGridControl::DrawSliderH(int column, int row, int y) {
    Picture* cell = CellPic(column);
    if (!cell || !PicBuf)
        return;
    const size_t c = size_t(column);
    Graphics& p = cell->graphics();
    // Cleared first, so that captions of earlier rows never show through what the host leaves.
    p.setForeColor(Color_Back[c]);
    p.fillRect(0, 0, ColWidth[c], rh());
    if (GetPicture)
        GetPicture(p, column, row);
    p.setForeColor(Color_Fore[c]);
    p.setBold(false);
    p.setTextFont(QStringLiteral("Arial"));
    p.setTextSize(TextSize);
    const QString caption = GetVPCaption ? GetVPCaption(row, column) : QString();
    p.drawString(caption, int(std::trunc((ColWidth[c] - p.stringWidth(caption)) / 2.0)), TextSize + 22);
    PicBuf->graphics().drawPicture(cell, ColLeft[c], y);
}
