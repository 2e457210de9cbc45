#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Graphics;
class Picture;

// A table of fixed columns and rows of one height, with a scroll strip along
// the right edge. Text columns show one caption per cell; slider columns
// (ColType 1) show a picture the host paints with a caption below it, and hand
// every press, drag and release on their cells to the host. The grid keeps no
// cell data: it asks the host for every visible caption and slider at every
// paint. At most one row is selected; a press on another row selects it, a
// press on the selected row reports the pressed cell (PopCell) for the host's
// editor. Rows are numbered from 0, and every event speaks in row numbers.
class VptGridControl : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMaxCols = 50;
    static constexpr int kStripWidth = 18;
    template <class T> using PerColumn = std::array<T, kMaxCols + 1>;

    explicit VptGridControl(QWidget* parent = nullptr);
    ~VptGridControl() override;

    int Rows = 50;
    int RowHeight = 40;
    PerColumn<QRgb> Color_Back{};
    PerColumn<QRgb> Color_BackSel{};
    QRgb ColorGrid = qRgb(0x72, 0x72, 0x72);
    int IndexTop = 0; // the row shown at the top
    int TextSize = 12;
    int Cols = 5;
    PerColumn<int> ColWidth{}; // below 1 hides the column
    PerColumn<QRgb> Color_Fore{};
    QString Heading; // not read
    QString iTalk;
    std::array<std::array<int, 3>, 6> RGB_C{}; // base colours of PicUp and PicDn
    PerColumn<QRgb> Color_ForeSel{};
    int ColDef = 0; // not read
    QRgb Color_BackGrd = qRgb(0, 0, 0);
    PerColumn<int> ColLeft{};     // left edges, set by Initialize
    PerColumn<bool> ColCentred{}; // otherwise captions start 5 pixels in
    PerColumn<int> ColType{};     // 1: slider column
    int DragRow = -1;             // row of the slider press in progress
    int Cur_C = 0;                // its column
    int mCurX = 0;                // x of its last report, from the column's left

    // What the host answers: every caption, and every slider cell's picture,
    // painted into the given graphics of the column's cell picture.
    std::function<QString(int row, int column)> GetVPCaption;
    std::function<void(Graphics& g, int column, int row)> GetPicture;

    // Columns of the given widths (at most 50, and no more than given);
    // clears the selection. Set RowHeight first.
    void Initialize(const std::vector<int>& widths, int count);
    // Selects row, none when it is no row; scroll shows its page.
    void SetValue(int row, bool scroll);
    // The selected row, -1 for none.
    int GetValue() const;
    void ResizeMe(int height, int width);
    void PicDn(Graphics& g, int index, int x, int y, int w, int h);
    void PicUp(Graphics& g, int index, int x, int y, int w, int h);
    void SetRow(int row);
    void RePaint(Graphics& g);
    void DrawCell(int column, int row, bool selected, int y);
    void DrawSliderH(int column, int row, int y);
    void UpdateSlider() {}
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int w, int h, bool eraseBackground);

    // The column's cell picture, which the host repaints while a slider is
    // dragged (then asks for the cell's rectangle); null for no column.
    Picture* CellPic(int column);
    // The column under x, -1 where none is.
    int columnAt(int x) const;
    int thumbValue() const { return Suv_Value; }
    // Whole rows in view, and the largest top row that still shows the last row.
    int pageRows() const;
    int lastTop() const;

signals:
    void ValueChanged(int row);
    void Pop(int row, int column, int x, int y);
    void PopCell(int row, int column, int top);
    void Mouse_Down(int row, int column, int x, int y);
    void Mouse_Drag(int row, int column, int x, int y);
    void Mouse_Up(int row, int column, int x, int y);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Paint(Graphics& g) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int rh() const { return RowHeight > 0 ? RowHeight : 1; }
    int cols() const;
    void TopIndex(int index);
    void followList();
    void SuV_Drag(int y);
    void Suv_Repaint(Graphics& g);
    void Increment(int step);
    int CalculateTopInd() const;
    int thumbHeight() const;
    float scrollFactor() const;

    int Row = -1;
    int Suv_mValue = 0;
    int Suv_Value = 0;
    int DragType = 0; // 0 nothing, 1 a press in the table, 2 the thumb
    float SFactor = 0;
    PerColumn<std::unique_ptr<Picture>> m_cellPics;
    std::unique_ptr<Picture> PicBuf;
};
