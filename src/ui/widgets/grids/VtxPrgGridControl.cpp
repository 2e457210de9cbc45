/*
 * Draws and drives a scrolling list that holds no cell contents: valueOf turns a row index into a
 * row value, and captions and category codes are asked of the host's callbacks while painting. Row
 * and RowSel hold the selection, IndexTop the first shown row, Value and Max the scroll strip;
 * input handlers and setters change these, then ask for a repaint. A press is sorted into header,
 * double click, drag-out, strip or row selection, and a drag then moves the thumb or the far end
 * of a range. DrawMe paints background, heading, rows and strip in that order. Max is derived
 * state, so SetMax has to run before code that reads it.
 */
#include "ui/widgets/grids/VtxPrgGridControl.h"

#include "state/MacModule.h"
#include "platform/Graphics.h"
#include "platform/NestedLoop.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QApplication>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using PictureCatalog::Id;

// Which tile of which strip shows a category and sub-category (-1: any).
struct TileRow {
    int category;
    int sub;
    Id strip;
    // Source y of the tile within its strip, in pixels: the entry for category 1, sub-category 3
    // starts 46 pixels down, and DrawICON_NQS cuts a tile of kIconW by kIconH there.
    int top;
};

// First matching row wins; a strip's "any other" row follows its specific ones.
constexpr TileRow kTiles[] = {
    {0, -1, Id::unassigned_Cat_sm, 0}, {1, 2, Id::Piano_Cat_sm, 23},   {1, 3, Id::Piano_Cat_sm, 46},
    {1, 4, Id::Piano_Cat_sm, 69},      {1, -1, Id::Piano_Cat_sm, 0},   {2, 1, Id::epiano_cat_sm, 23},
    {2, 2, Id::epiano_cat_sm, 46},     {2, 3, Id::epiano_cat_sm, 69},  {2, -1, Id::epiano_cat_sm, 0},
    {3, 2, Id::clavier_cat_sm, 23},    {3, -1, Id::clavier_cat_sm, 0}, {4, 2, Id::Organ_Cat_sm, 23},
    {4, 3, Id::Organ_Cat_sm, 46},      {4, 4, Id::Organ_Cat_sm, 69},   {4, -1, Id::Organ_Cat_sm, 0},
    {5, 1, Id::strings_Cat_sm, 22},    {5, 2, Id::pads_Cat_sm, 0},     {5, -1, Id::strings_Cat_sm, 0},
    {6, 2, Id::Winds_Cat_sm, 0},       {6, -1, Id::Brass_Cat_sm, 0},   {7, 2, Id::leads_Cat_sm, 0},
    {7, 3, Id::synbass_Cat_sm, 0},     {7, -1, Id::synth_Cat_sm, 0},   {8, 1, Id::Guitar_Cat_sm, 22},
    {8, 2, Id::Bass_cat_sm, 22},       {8, -1, Id::Guitar_Cat_sm, 0},  {9, 2, Id::Perc_Cat_sm, 0},
    {9, -1, Id::Drums_Cat_sm, 0},      {10, -1, Id::Misc_Cat_sm, 0},
};

constexpr int kStripWidth = 18; // presses at x >= width - 18 go to the scroll strip
// Size of the tile both in the strip and on screen, so it is drawn unscaled. DrawICON_NQS frames
// it with 46 and 22 written out, so a change here has to be made there too.
constexpr int kIconW = 46;
constexpr int kIconH = 22;

QString defaultFontName() {
    return QApplication::font().family();
}

} // namespace

VtxPrgGridControl::VtxPrgGridControl(QWidget* parent) : Platform::Canvas(parent) {
    // Without tracking Qt reports moves only while a button is held, and msX, which
    // Event_MouseWheel tests, would go stale.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

VtxPrgGridControl::~VtxPrgGridControl() = default;

// The lower limit of 1 protects the divisions by row height in pageRows, GetCurRow, ResizeMe and
// RePaint when RowHeight is 0 or negative.
int VtxPrgGridControl::rowHeight() const {
    return std::max(1, RowHeight);
}

// Counts whole rows only. With height 330, HeadHeight 30 and 22-pixel rows, 300 / 22 gives 13 and
// the partly shown 14th is left out. A header taller than the grid gives 0.
int VtxPrgGridControl::pageRows() const {
    return std::max(0, (height() - HeadHeight) / rowHeight());
}

// Uses the catalogue's height when the thumb picture can't be had, so the strip's arithmetic still
// works.
int VtxPrgGridControl::thumbHeight() const {
    const auto thumb = Pictures::SuvTmb();
    return thumb ? thumb->height() : PictureCatalog::Get(Id::SuvTmb).height;
}

// Milliseconds from an arbitrary start, fit only for differences. The steady clock isn't moved by
// changes to the system time; a host's Clock has to count in milliseconds as well.
int64_t VtxPrgGridControl::now() const {
    if (Clock)
        return Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A negative m_armedAt means no press is waiting. The wait is over as soon as the difference
// reaches kDoubleClickMs.
bool VtxPrgGridControl::doubleClickArmed() const {
    return m_armedAt >= 0 && now() - m_armedAt < kDoubleClickMs;
}

QString VtxPrgGridControl::caption(int value, int index) const {
    return GetCaption ? GetCaption(value, index) : QString();
}

// ---- record, modes and selection

void VtxPrgGridControl::Initialize(int width0, int width1, int width2, int width3, int cols,
                                   QRgb backColour) {
    gWidth = 0;
    gHeight = 0;
    BackCokor = backColour;
    setRow(-1);
    // Keeps loops over the columns inside the width table. Only the first four widths are set
    // here; later ones keep their values.
    Cols = std::clamp(cols, 0, kMaxCols);
    ColWidth[0] = width0;
    ColWidth[1] = width1;
    ColWidth[2] = width2;
    ColWidth[3] = width3;
}

// Starts the list afresh: no selection, first row on top, no ValueChanged. Only mode 1 replaces
// UAU; any other mode takes count as given and leaves the old value list in place.
void VtxPrgGridControl::ChangeMode(int mode, const std::vector<int>& values, int count,
                                   const QString& heading) {
    ModeX = mode;
    count = std::max(0, count);
    if (mode == 1) {
        // Never more rows than values given.
        count = std::min<int>(count, std::max<int>(0, int(values.size()) - 1));
        UAU.assign(size_t(count), 0);
        // values[0] belongs to no row, so copying starts at the second entry: {0, 7, 9} with count
        // 5 gives two rows, 7 and 9. With count 0 the start stays at begin(), because stepping
        // past the end of an empty vector is undefined.
        std::copy_n(values.begin() + (count > 0 ? 1 : 0), count, UAU.begin());
    }
    Heading = heading;
    Rows = count;
    setRow(-1);
    IndexTop = 0;
    Value = 0;
    PaintMe();
}

// Answers -1 for an index outside the rows, and for a row that UAU doesn't reach, which can happen
// because Rows can be set separately. Callers test for a negative value before they ask the host
// or emit a signal.
int VtxPrgGridControl::valueOf(int index) const {
    if (index < 0 || index >= Rows)
        return -1;
    if (ModeX == 0)
        return index + 1;
    return index < int(UAU.size()) ? UAU[size_t(index)] : -1;
}

// The reverse of valueOf. When a value occurs twice in UAU the first row wins. An unknown value
// clears the selection, and with scrollIntoView the list then returns to its top, since
// CalculateTopInd gives 0 for no row. The host gets no ValueChanged.
void VtxPrgGridControl::SetValue(int value, bool scrollIntoView) {
    int found = -1;
    if (ModeX != 0) {
        for (int i = 0; i < Rows && found < 0; ++i)
            if (i < int(UAU.size()) && UAU[size_t(i)] == value)
                found = i;
    } else if (value - 1 >= 0 && value - 1 < Rows) {
        found = value - 1;
    }
    setRow(found);
    if (scrollIntoView)
        TopIndex(CalculateTopInd(), true);
    else
        PaintMe();
}

int VtxPrgGridControl::GetValue() const {
    return Row < 0 ? Row : valueOf(Row);
}

// Row is where the range began and RowSel where it was dragged to, so either may be the larger.
bool VtxPrgGridControl::isSelected(int row) const {
    return std::min(Row, RowSel) <= row && row <= std::max(Row, RowSel);
}

// The limits handle a range dragged upwards (Row 5, RowSel 2 gives rows 2 to 5) and no selection
// (0 to -1, an empty result). Rows without a value are left out.
std::vector<int> VtxPrgGridControl::Selected() const {
    std::vector<int> values;
    const int first = std::max(0, std::min(Row, RowSel));
    const int last = std::min(Rows - 1, std::max(Row, RowSel));
    for (int r = first; r <= last; ++r)
        if (const int v = valueOf(r); v >= 0)
            values.push_back(v);
    return values;
}

void VtxPrgGridControl::SelectAll() {
    if (Rows <= 0)
        return;
    Row = 0;
    RowSel = Rows - 1;
    // RePaint lights a whole range only while MultiSelectON or TryOnce is set; otherwise just row
    // 0 would show as selected.
    MultiSelectON = true;
    PaintMe();
}

void VtxPrgGridControl::setRows(int n) {
    Rows = std::max(0, n);
    PaintMe();
}

// Collapses any range to one row. It neither repaints nor signals, so callers do that themselves.
void VtxPrgGridControl::setRow(int r) {
    Row = r;
    RowSel = r;
}

// A negative index changes nothing. IndexTop has no upper limit here, while Value is held to Max:
// with 25 rows, 10 to a page and index 20, the list starts at row 20 with blank space below, and
// the thumb stands at 15.
void VtxPrgGridControl::TopIndex(int index, bool repaint) {
    if (index < 0)
        return;
    IndexTop = index;
    // The thumb follows the first shown row, within the strip's range.
    SetMax(false);
    Value = std::clamp(index, 0, Max);
    if (repaint)
        PaintMe();
}

// First row of the page that holds Row: with 10 rows to a page, row 24 gives 10 * (24 / 10) = 20.
// A page counts as at least 1, so a very low grid doesn't divide by zero.
int VtxPrgGridControl::CalculateTopInd() const {
    const int page = std::max(1, pageRows());
    return Row < 0 ? 0 : page * (Row / page);
}

void VtxPrgGridControl::Increment(int step) {
    if (Rows <= 0)
        return;
    const int target = Row + step;
    // A target equal to Rows is let through and cut back below, so a step down from the last row
    // selects and reports that row again. With no selection, Row is -1 and a step of 1 lands on
    // row 0.
    if (target < 0 || target > Rows)
        return;
    setRow(std::min(target, Rows - 1));
    if (const int v = GetValue(); v >= 0)
        emit ValueChanged(v, 1);
    TopIndex(CalculateTopInd(), false);
    PaintMe();
}

// Snaps the height to whole rows and keeps the present width. For h 300, HeadHeight 30 and
// 22-pixel rows, 265 / 22 gives 12 rows and a height of 30 + 264 = 294.
void VtxPrgGridControl::ResizeMe(int h, int) {
    const int rows = std::max(0, (h - HeadHeight - 5) / rowHeight());
    resize(width(), HeadHeight + rowHeight() * rows);
    PaintMe();
}

// Limits the result to existing rows, so a drag beyond either end of the list stays on its first
// or last row. With HeadHeight 30, 22-pixel rows and IndexTop 3, y 80 gives 50 / 22 + 3 = 5. An
// empty grid gives -1.
int VtxPrgGridControl::GetCurRow(int y) const {
    int r = (y - HeadHeight) / rowHeight() + IndexTop;
    if (r < 0)
        r = 0;
    if (r > Rows - 1)
        r = Rows - 1;
    return r;
}

// Walks the summed widths: with 40, 46 and 120, x 85 lies below 40 + 46 and gives column 1.
int VtxPrgGridControl::GetCurCol(int x) const {
    if (x < 0)
        return -1;
    int edge = 0;
    for (int i = 0; i < Cols; ++i) {
        if (x < edge + ColWidth[size_t(i)])
            return i;
        edge += ColWidth[size_t(i)];
    }
    // Right of the last column: one past it, so hosts can tell it from column 0.
    return Cols;
}

// ---- input

void VtxPrgGridControl::mousePressEvent(QMouseEvent* event) {
    // Stored before the base handler runs: Event_MouseDown receives only coordinates, so
    // MultiSelCom reads Shift from m_shift.
    m_shift = event->modifiers() & Qt::ShiftModifier;
    Platform::Canvas::mousePressEvent(event);
}

void VtxPrgGridControl::mouseMoveEvent(QMouseEvent* event) {
    m_shift = event->modifiers() & Qt::ShiftModifier;
    Event_MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    Platform::Canvas::mouseMoveEvent(event);
}

void VtxPrgGridControl::keyPressEvent(QKeyEvent* event) {
    m_shift = event->modifiers() & Qt::ShiftModifier;
    Platform::Canvas::keyPressEvent(event);
}

void VtxPrgGridControl::focusInEvent(QFocusEvent* event) {
    Platform::Canvas::focusInEvent(event);
    Event_GotFocus();
}

// Returns true just for the presses that Event_MouseDrag carries on from: one on the scroll strip,
// and a Shift-press on a row of a MultiSelect grid.
bool VtxPrgGridControl::Event_MouseDown(int x, int y) {
    // Ends any earlier thumb drag, so that a drag begun on the rows can't move the thumb.
    DragON = false;
    if (y < HeadHeight) {
        emit PopHeader(Row);
        return false;
    }
    const bool contextual = isContextualClick();
    const bool onRows = x < width() - kStripWidth;
    // A press near the last one completes a double click only while the
    // grid's own 500 ms wait runs; later it is a new first press.
    if (onRows && !contextual && xD - 5 < x && x < xD + 5 && yD - 5 < y && y < yD + 5 && doubleClickArmed()) {
        // Forgets the press, so a third quick press counts as a first one and doesn't give a
        // second Double_Click.
        xD = -1;
        m_armedAt = -1;
        emit Double_Click();
        return false;
    }
    if (MultiSelect) {
        if (MultiSelCom(x, y))
            return false;
    } else {
        // Only Shift in a multi-selection grid extends a range; a single-
        // selection grid goes back to single rows after SelectAll.
        MultiSelectON = false;
    }
    TryOnce = false;
    if (!onRows) {
        // A press on the strip breaks off a waiting double click, and DragON lets Event_MouseDrag
        // move the thumb.
        m_armedAt = -1;
        DragON = true;
        return true;
    }
    m_armedAt = now();
    xD = x;
    yD = y;
    const int row = GetCurRow(y);
    if (row < 0)
        return false;
    // Both ends move to the pressed row. For a Shift-press this is the start of a new range, which
    // Event_MouseDrag stretches through RowSel; the host gets no ValueChanged for it.
    setRow(row);
    PaintMe();
    if (MultiSelectON)
        return true;
    const int value = GetValue();
    if (value < 0)
        return false;
    emit ValueChanged(value, GetCurCol(x));
    if (contextual)
        emit Pop(value, GetCurCol(x), x, y);
    return false;
}

// Returns true when the press is used up here, so the selection stays as it is. A contextual click
// pops up for the selected row, not the one under the pointer. A Shift-press, a press on the strip
// or one outside the selection goes back to Event_MouseDown.
bool VtxPrgGridControl::MultiSelCom(int x, int y) {
    MultiSelectON = m_shift;
    if (MultiSelectON)
        return false;
    if (isContextualClick()) {
        if (const int value = GetValue(); value >= 0)
            emit Pop(value, GetCurCol(x), x, y);
        return true;
    }
    if (x >= width() - kStripWidth)
        return false;
    if (!isSelected(GetCurRow(y)))
        return false;
    // A press inside the selection starts a drag-out only once. The next one falls through to
    // Event_MouseDown, which selects the single row and clears TryOnce again.
    if (TryOnce)
        return false;
    // Set before the drag starts, because MultiSelectON is false by now and TryOnce alone makes
    // RePaint keep the whole range lit.
    TryOnce = true;
    StartDrag(x, y);
    return true;
}

void VtxPrgGridControl::Event_MouseDrag(int, int y) {
    // Follows Shift at every step, so letting go of the key in mid-drag stops the range from
    // growing.
    if (MultiSelect)
        MultiSelectON = m_shift;
    if (MultiSelectON) {
        RowSel = GetCurRow(y);
        PaintMe();
        return;
    }
    if (!DragON || !i_ScrollON())
        return;
    SetMax(false);
    const int thumbH = thumbHeight();
    // Centres the thumb on the pointer, then divides by the pixels per scroll position. With
    // height 330, HeadHeight 30, a 40-pixel thumb and Max 52, b is 260 / 52 = 5; y 180 gives a =
    // 130 and position 26.
    const float a = float(y - thumbH / 2 - HeadHeight);
    const float b = Max > 0 ? float(double(height() - thumbH - HeadHeight) / Max) : 0.0f;
    // A strip no longer than the thumb has no travel: position 0.
    float pos = b > 0 ? a / b : 0.0f;
    // mV holds the position of the last drag step, so a step that changes nothing costs no
    // repaint.
    if (pos == mV)
        return;
    mV = pos;
    // Cut to one past either end before the conversion to int, which is undefined for a float out
    // of int's range; SetPosition then applies the exact limits.
    pos = std::clamp(pos, -1.0f, float(Max) + 1.0f);
    SetPosition(int(std::trunc(pos)), false);
    PaintMe();
}

void VtxPrgGridControl::Event_MouseMove(int x, int) {
    msX = x;
}

bool VtxPrgGridControl::Event_MouseWheel(int, int, int, int dy) {
    if (!i_ScrollON() || dy == 0)
        return true;
    // Uses the x remembered by Event_MouseMove to tell the strip from the rows. Over the strip the
    // scroll position is stepped, over the rows IndexTop itself.
    if (msX > width() - 20) {
        Increase_n(dy < 0 ? 1 : -1);
        return true;
    }
    SetMax(false);
    // At the top of the list this passes -1, which TopIndex ignores.
    if (dy < 0)
        TopIndex(IndexTop - 1, false);
    else if (IndexTop < Max) // stops where the last row is at the bottom
        TopIndex(IndexTop + 1, false);
    SetPosition(IndexTop, false);
    PaintMe();
    // Puts the remembered press out of reach: after scrolling, another row lies under the same
    // spot, and a press there mustn't complete a double click.
    xD = -999;
    return true;
}

bool VtxPrgGridControl::Event_KeyDown(const QString& key) {
    // An empty key becomes 0 and goes to the host like any key that isn't an arrow. Of the arrow
    // codes, 28 and 30 step one row back, 29 and 31 one row forward.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    const bool arrow = code >= 28 && code <= 31;
    if (MultiSelect) {
        MultiSelectON = m_shift;
        // Arrows don't move a multi-selection; other keys still reach the host.
        if (arrow)
            return true;
    } else if (arrow) {
        Increment(code == 28 || code == 30 ? -1 : 1);
        return true;
    }
    return Key_Down ? Key_Down(key) : false;
}

void VtxPrgGridControl::Event_GotFocus() {
    Speech_Module::Talk(iTalk);
}

void VtxPrgGridControl::StartDrag(int, int y) {
    const int rh = rowHeight();
    // One row high, centred on the pointer and in the parent's coordinates, as geometry() is. With
    // y 100, the grid's top at 50 and 22-pixel rows, it begins at 100 + 50 - 11 = 139.
    const QRect band(geometry().left(), int(std::trunc(y + geometry().top() - rh / 2.0)), width(), rh);
    const QString text = GetDragType ? GetDragType() : QString();
    auto data = std::make_unique<QMimeData>();
    if (MacModule::MACX)
        data->setData(QString::fromLatin1(kPanelDragType), text.toUtf8());
    else
        data->setText(text);
    // A host's RunDrag replaces the platform drag and takes over the data; only this path uses
    // band.
    if (RunDrag) {
        RunDrag(std::move(data), band);
        return;
    }
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release().
    drag->setMimeData(data.release());
    Platform::RunDrag(*drag, Qt::CopyAction | Qt::MoveAction, Qt::IgnoreAction);
}

// ---- scroll strip

bool VtxPrgGridControl::i_ScrollON() const {
    // Compares in 64 bits, since Rows times the row height can exceed an int. Rows that fill the
    // space exactly need no scrolling.
    return int64_t(height()) - HeadHeight < int64_t(Rows) * rowHeight();
}

// Rows, HeadHeight and the widget's size can change without notice, so Max is worked out afresh
// before use. With 300 pixels for 20-pixel rows, 67 rows give 67 - 15 = 52.
void VtxPrgGridControl::SetMax(bool repaint) {
    // The position that puts the last row at the bottom of the rows' space.
    Max = std::max(0, Rows - pageRows());
    if (repaint)
        PaintMe();
}

// Moves the list as well as the thumb. A position beyond an end is limited first, so a thumb
// already there isn't moved again. TopIndex writes Value directly and never calls back here.
void VtxPrgGridControl::SetPosition(int position, bool repaint) {
    if (position == Value)
        return;
    SetMax(false);
    const int p = std::clamp(position, 0, Max);
    if (p == Value)
        return;
    Value = p;
    TopIndex(p, false);
    if (repaint)
        PaintMe();
}

void VtxPrgGridControl::Increase_n(int step) {
    SetMax(false);
    SetPosition(std::clamp(Value + step, 0, Max), false);
    PaintMe();
}

// Pixels from the top of the strip to the thumb, the reverse of the sum in Event_MouseDrag: 5
// pixels per position and Value 26 give 130. A strip shorter than the thumb would give a negative
// offset and is held at 0.
int VtxPrgGridControl::CalculateTop() const {
    if (Max <= 0)
        return 0;
    const float r = float(double(height() - HeadHeight - thumbHeight()) / Max);
    return std::max(0, int(std::trunc(std::min(Value, Max) * r)));
}

// Unlike TopIndex, limits the index to 0..Max, and sends a list that fits entirely back to its
// first row.
void VtxPrgGridControl::setTopIndex_n(int index, bool repaint) {
    SetMax(false);
    if (!i_ScrollON())
        TopIndex(0, false);
    else if (index < 0)
        TopIndex(0, false);
    else if (index > Max)
        TopIndex(Max, false);
    else
        TopIndex(index, repaint);
}

// Thumb travel per pixel of row height: 260 pixels of travel for 65 rows of 20 pixels give 0.2. An
// empty list gives 0 instead of dividing by zero.
float VtxPrgGridControl::i_GetRatio() const {
    const int64_t rowsHeight = int64_t(Rows) * rowHeight();
    return rowsHeight > 0 ? float(double(height() - HeadHeight - thumbHeight()) / rowsHeight) : 0.0f;
}

void VtxPrgGridControl::Paint_Scroll(Graphics& g) {
    const int h = height() - HeadHeight;
    if (h <= 0)
        return;
    // Drawn in a picture of its own, so track and thumb are cut off at the strip's edges.
    Picture strip(18, h);
    Graphics& s = strip.graphics();
    if (i_ScrollON()) {
        VtxGridControl::paintScrollTrack(s, 0, 0, h);
        s.drawPicture(Pictures::SuvTmb().get(), 0, CalculateTop());
    } else {
        s.setForeColor(ColorBack);
        s.fillRect(0, 0, 18, h);
    }
    g.drawPicture(&strip, width() - 17, HeadHeight);
}

// ---- painting

void VtxPrgGridControl::PaintMe() {
    reDraw(false);
}

void VtxPrgGridControl::reDraw(bool erase) {
    invalidate(erase);
}

void VtxPrgGridControl::SetCustomColors(int kind, bool repaint) {
    const auto c = Global_Module::SetGridColors(kind);
    ColorFixBack = c[0];
    ColorFixFore = c[1];
    ColorBack = c[2];
    ColorFore = c[3];
    ColorForeCatM = c[4];
    ColorGrid = c[5];
    for (int row = 1; row <= 2; ++row) {
        // Colour entries 6 and 7 go to rows 1 and 2 of RGB_C, split into components because the
        // face painters offset each one.
        const QRgb rgb = c[size_t(5 + row)];
        RGB_C[row][0] = qRed(rgb);
        RGB_C[row][1] = qGreen(rgb);
        RGB_C[row][2] = qBlue(rgb);
    }
    ColorSel = c[8];
    ColorForeSel = c[9];
    if (repaint)
        PaintMe();
}

void VtxPrgGridControl::Event_Paint(Graphics& g) {
    DrawMe(g);
}

// Straight to the screen: every paint draws all the grid shows, so a picture
// of its size kept beside it would only hold one more copy of it.
void VtxPrgGridControl::DrawMe(Graphics& g) {
    gWidth = width();
    gHeight = height();
    // Fills everything first, because the row picture is inset and the margins around it show this
    // colour.
    g.setForeColor(BackCokor);
    g.fillRect(0, 0, gWidth, gHeight);
    HeaderPaint(g);
    // Has to come before Paint_Scroll, whose CalculateTop reads Max.
    SetMax(false);
    RePaint(g);
    Paint_Scroll(g);
}

void VtxPrgGridControl::HeaderPaint(Graphics& g) {
    // The heading picture is 5 pixels lower than HeadHeight and would have no height here.
    if (HeadHeight <= 5)
        return;
    Picture head(width(), HeadHeight - 5);
    Graphics& h = head.graphics();
    for (int y = 0; y <= 20; ++y) {
        const int grey = y <= 14 ? 9 + 5 * y : 69 - 10 * (y - 15);
        h.setForeColor(qRgb(grey, grey, grey));
        h.drawLine(0, y, width(), y);
    }
    h.setTextFont(defaultFontName());
    h.setBold(true);
    h.setTextSize(12);
    h.setForeColor(ColorHeadFore);
    h.drawString(Heading, 7, 16);
    g.drawPicture(&head, 3, 2);
}

void VtxPrgGridControl::RePaint(Graphics& g) {
    const int W = width(), H = height();
    // The row picture is 24 pixels narrower and one lower than the grid, so smaller sizes would
    // leave it nothing to hold.
    if (W <= 24 || H <= 1)
        return;
    const int rh = rowHeight();
    const int cols = std::clamp(Cols, 0, kMaxCols);
    std::array<int, kMaxCols + 1> xs{};
    // Text position of each column: widths 40, 46 and 120 give 4, 44 and 90. DrawRow2 takes the 4
    // off again to find the cell's left edge.
    xs[0] = 4;
    for (int i = 1; i <= kMaxCols; ++i)
        xs[size_t(i)] = xs[size_t(i - 1)] + ColWidth[size_t(i - 1)];

    Picture area(W - 24, H - 1);
    Graphics& p = area.graphics();
    p.setForeColor(ColorBack);
    p.fillRect(0, 0, W - 24, H - 1);
    p.setForeColor(ColorFixBack);
    p.fillRect(0, 0, ColWidth[0], H - 1);
    p.setTextFont(QStringLiteral("Arial"));
    p.setTextSize(TextSize);
    p.setForeColor(ColorFixFore);

    // Index of the last line to draw, counting a row cut off at the bottom. An empty list gives
    // -1, so neither the rows nor their dividing lines are drawn.
    int last = (H - 1) / rh;
    if (last > Rows - 1)
        last = Rows - 1;
    // When neither flag is set only Row is lit, even if RowSel still marks a range.
    const bool range = MultiSelectON || TryOnce;
    for (int j = 0; j <= last; ++j) {
        const int index = IndexTop + j;
        // The limit above ignores IndexTop: with 25 rows and IndexTop 20, drawing stops after
        // five.
        if (index > Rows - 1)
            break;
        const int value = valueOf(index);
        const bool selected = index == Row || (range && isSelected(index));
        const int top = j * rh;
        // DrawRow0 and DrawRow2 work back from this to the row's top by subtracting 13 and 14, so
        // the three numbers have to change together.
        const int baseline = top + 14;
        // Goes first, because its selection bar spans the whole width and would cover the other
        // cells. Column 1 holds the icon, so the loop below starts at 2.
        DrawRow0(p, value, xs[0], baseline, selected);
        for (int k = 2; k < cols; ++k)
            DrawRow2(p, k, value, xs[size_t(k)], baseline, selected);
        DrawICON_NQS(p, value, xs[1], top);
    }
    // Drawn after the rows, since the selection bars run over the sides of the first column's
    // frame.
    p.setForeColor(ColorGrid);
    p.drawRect(0, 0, ColWidth[0], H - 1);
    for (int k = 1; k <= last + 1; ++k)
        p.drawLine(0, k * rh, ColWidth[0], k * rh);
    g.drawPicture(&area, 3, HeadHeight);
}

void VtxPrgGridControl::DrawRow0(Graphics& g, int value, int x, int y, bool selected) {
    if (selected) {
        g.setForeColor(ColorSel);
        g.fillRect(0, y - 13, width(), rowHeight() - 1);
        g.setBold(true);
    }
    g.setForeColor(ColorFixFore);
    if (value >= 0)
        g.drawString(caption(value, 0), x, y);
    g.setBold(false);
}

void VtxPrgGridControl::DrawRow2(Graphics& g, int column, int value, int x, int y, bool selected) {
    if (column != 2 && column != 3)
        return;
    const int left = x - 4, top = y - 14, w = ColWidth[size_t(column)], h = rowHeight();
    const int textSize = g.textSize();
    if (column == 3)
        g.setTextSize(11);
    if (selected)
        PicDn(g, column, left, top, w, h);
    else
        PicUp(g, column, left, top, w, h);
    if (column == 2)
        g.setForeColor(selected ? ColorForeSel : ColorFore);
    else
        g.setForeColor(selected ? ColorForeCatM : qRgb(0xA6, 0xD1, 0xFD));
    g.setBold(selected);
    // The icon column has no caption, so the host's numbering skips it: painted column 2 asks for
    // caption 1, and column 3 for caption 2.
    if (value >= 0)
        g.drawString(caption(value, column - 1), x + 2, column == 3 ? y - 1 : y);
    g.setBold(false);
    // The category's smaller text must not carry over to the next row's cells.
    g.setTextSize(textSize);
}

// The gradient spans the row height here, one line past the face.
void VtxPrgGridControl::PicUp(Graphics& g, int colourRow, int left, int top, int width, int height) {
    VtxGridControl::paintRaisedFace(g, RGB_C[size_t(colourRow)], left, top, width, height, RowHeight);
}

void VtxPrgGridControl::PicDn(Graphics& g, int colourRow, int left, int top, int width, int height) {
    VtxGridControl::paintPressedFace(g, RGB_C[size_t(colourRow)], left, top, width, height, RowHeight);
}

// Specific entries come before the general one: category 5 with sub-category 2 gives the pads
// strip, and with 7 it falls through to the strings strip at 0. An unknown category gives a tile
// without a strip, for which only the frame is drawn.
VtxPrgGridControl::IconTile VtxPrgGridControl::CategoryTile(int category, int sub) {
    for (const TileRow& row : kTiles)
        if (row.category == category && (row.sub == -1 || row.sub == sub))
            return {Pictures::Get(row.strip), row.top};
    return {};
}

void VtxPrgGridControl::DrawICON_NQS(Graphics& g, int value, int x, int y) {
    // A row without a program asks the host nothing and shows the unassigned tile.
    const int category = value >= 0 && GetCatM ? GetCatM(value) : 0;
    const int sub = value >= 0 && GetCatS ? GetCatS(value) : 0;
    const IconTile tile = CategoryTile(category, sub);
    if (tile.strip)
        g.drawPicture(tile.strip.get(), x, y, kIconW, kIconH, 0, tile.top, kIconW, kIconH);
    g.setForeColor(qRgb(0, 0, 0));
    // The frames go over the tile's edges, so they have to follow it. Their shifted tops and
    // bottoms make the border thicker there than at the sides.
    g.drawRect(x, y, 46, 22);
    g.drawRect(x + 1, y + 1, 44, 20);
    g.drawRect(x + 1, y + 2, 44, 18);
    g.drawRect(x + 1, y + 3, 44, 18);
}
