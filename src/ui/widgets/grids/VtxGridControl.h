#pragma once

#include "platform/Canvas.h"
#include "platform/WaitClock.h"

#include <QRgb>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Graphics;
class Picture;
class QMimeData;

// The program's virtual list: rows of up to three columns under an optional
// heading, with a scroll strip along the right edge. It keeps no cell
// contents: each row has a row value (its index + 1, or an entry of a value
// list) and every visible cell is asked of the host at every paint. Every
// event speaks in row values. Selection is one row, or in a MultiSelect grid
// a range made by Shift-press and drag, which a press inside it drags out of
// the grid. Two presses less than 5 pixels apart within 500 ms are a double
// click; each grid times its own.
class VtxGridControl : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMaxCols = 50;
    static constexpr int kStripWidth = 18;
    static constexpr int kDoubleClickMs = 500;
    // The type under which a drag-out carries the host's text.
    static constexpr const char* kDragType = "application/x-nq2se-panel";

    explicit VtxGridControl(QWidget* parent = nullptr);
    ~VtxGridControl() override;

    int Rows = 0;
    int RowHeight = 20;
    QRgb ColorBack = 0xFF000000;
    QRgb ColorSel = 0xFF000000;
    QRgb ColorFore = 0xFF000000;
    QRgb ColorGrid = 0xFF000000;
    int Row = -1; // selected row index, -1 none; the anchor of a range
    int TextSize = 0;
    int Cols = 0;
    std::array<int, kMaxCols + 1> ColWidth{};
    QRgb ColorFixBack = 0xFF000000;
    QRgb ColorFixFore = 0xFF000000;
    QString Heading;
    int HeadHeight = 0;
    QRgb ColorHead = 0xFF000000; // settable; not drawn
    QRgb ColorHeadFore = 0xFF000000;
    QRgb ColorForeCatM = 0xFF000000;
    QRgb ColorForeCatS = 0xFF000000; // settable; not drawn
    std::vector<int> UAU{0, 0};      // row values in value-list mode
    int ModeX = 0;                   // 0: a row's value is its index + 1; else UAU
    QString iTalk;
    int DisplayType = 0;                       // paint mode: 0 flat text, 1 pictures, 2 button cells
    std::array<std::array<int, 3>, 6> RGB_C{}; // button base colours of columns 1 and 2
    QRgb ColorForeSel = 0xFF000000;
    int ColDef = 0; // settable; takes no part
    bool DragON = false;
    int Value = 0; // scroll position of the thumb
    int Max = 0;   // largest scroll position
    bool MultiSelect = false;
    bool MultiSelectON = false; // Shift held at the last press, drag step or key
    int RowSel = -1;            // the other end of the selected range
    QRgb BackCokor = 0xFF000000;

    // What the host answers; unset gives no text, no picture, no drag text and
    // an unhandled key.
    std::function<QString(int value, int column)> GetCaption;
    std::function<std::shared_ptr<Picture>(int value, int column)> GetPicDn;
    std::function<std::shared_ptr<Picture>(int value, int column)> GetPicUp;
    std::function<QString()> GetDragType;
    std::function<bool(const QString& key)> Key_Down;

    void Initialize(int colWidth0, int colWidth1, int colWidth2, int cols, QRgb background);
    void DrawMe();
    // New content: mode 1 takes the row values from values (values[i] is the
    // value of row i; count is limited to the values given), other modes keep
    // the value list. Clears the selection and shows the first row.
    void ChangeMode(int mode, const std::vector<int>& values, int count, const QString& heading);
    // Selects the row holding value (none when no row does); scroll shows its page.
    void SetValue(int value, bool scroll);
    // The selected row's value, -1 when no row is selected.
    int GetValue() const;
    void ResizeMe(int height, int width);
    void SetCustomColors(int kind, bool repaint);
    float i_GetRatio() const;
    bool i_ScrollON() const;
    int i_ThumbPosition() const { return 0; }
    int i_TopRow() const { return 0; }
    // The row index under y, limited to the rows (-1 for an empty grid).
    int GetCurRow(int y) const;
    bool isSelected(int index) const;
    // The column painted under x, -1 where no column is.
    int GetCurCol(int x) const;
    // Row count; a selection or scroll position beyond the new rows is dropped.
    void setRows(int n);
    int getRows() const { return Rows; }
    void setRow(int index);
    bool MultiSelCom(int x, int y);
    // The row values of the selected range, in row order.
    std::vector<int> Selected() const;
    void SelectAll();
    void PaintMe();
    void reDraw(bool eraseBackground);

    // The value of row index i; -1 for a row the value list doesn't reach.
    int rowValue(int index) const;
    int indexTop() const { return IndexTop; }
    // Scrolls so the list shows from row index on, as far as the rows reach
    // (a list made again keeps its place).
    void ShowFromRow(int index);
    // Shows values as the value list when they differ from what it shows,
    // keeping the first row shown and the chosen value; else only repaints.
    void FollowList(const std::vector<int>& values);
    // Whole rows the body shows, and the largest first row that still fills it.
    int pageRows() const;
    int lastTop() const;
    bool doubleClickArmed() const { return m_doubleClickArmed; }

    // Button faces and the scroll track, shared by the owner-drawn grids.
    // Components out of 0..255 after the offsets are clamped. Both faces start
    // with a gradient of lines 0..gradientLast from the top, whatever h is.
    static void paintRaisedFace(Graphics& g, const std::array<int, 3>& base, int x, int y, int w, int h,
                                int gradientLast = 20);
    static void paintPressedFace(Graphics& g, const std::array<int, 3>& base, int x, int y, int w, int h,
                                 int gradientLast = 20);
    static void paintScrollTrack(Graphics& g, int x, int y, int h);

signals:
    void ValueChanged(int value, int column);
    void Pop(int value, int column, int x, int y);
    void PopHeader(int row);
    void Double_Click();

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Paint(Graphics& g) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    // Runs the platform drag of a drag-out until the user drops or cancels;
    // band is one row around the pointer, in the window's pixels.
    virtual void runDrag(std::unique_ptr<QMimeData> data, const QRect& band);

private:
    int rh() const { return RowHeight > 0 ? RowHeight : 1; }
    void TopIndex(int index, bool repaint);
    void Increment(int n);
    int CalculateTopInd() const;
    void StartDrag(int x, int y);
    void SetMax(bool repaint);
    void SetPosition(int position, bool repaint);
    void Increase_n(int n);
    int CalculateTop() const;
    int thumbHeight() const;
    void thumbDrag(int y);
    void HeaderPaint(Graphics& g);
    void paintBody(Graphics& g);
    void DrawRow0(Graphics& g, int column, int value, int x, int baseline, bool selected);
    void DrawRow2(Graphics& g, int column, int value, int x, int baseline, bool selected);
    void PicUp(Graphics& g, int kind, int x, int y, int w, int h);
    void PicDn(Graphics& g, int kind, int x, int y, int w, int h);
    void Paint_Scroll(Graphics& g);
    int textSize() const;

    int IndexTop = 0;
    int xD = -1, yD = -1;
    bool TryOnce = false;
    int msX = 0;
    float mV = -1;
    std::unique_ptr<Picture> BUFF;
    int gWidth = 0, gHeight = 0;
    bool m_shift = false;
    bool m_doubleClickArmed = false;
    Platform::WaitTimer m_doubleClickTimer;
};
