#pragma once

#include "platform/Canvas.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Graphics;
class Picture;
class QMimeData;

// The program list of the bank browser and the program chooser: a heading,
// rows of number, category icon, name and category, and a scroll strip at the
// right edge. It holds only a row count and each row's value (a program
// number); every text and category comes from the host's providers at paint
// time. Presses, double clicks, keys and drags are reported through signals.
class VtxPrgGridControl : public Platform::Canvas {
    Q_OBJECT
public:
    explicit VtxPrgGridControl(QWidget* parent = nullptr);
    ~VtxPrgGridControl() override;

    static constexpr int kMaxCols = 50;
    static constexpr int kDoubleClickMs = 500;
    // The kind the selection's drag data travels as.
    static constexpr const char* kPanelDragType = "application/x-nq2se-panel";

    int Rows = 0;
    int RowHeight = 0;
    QRgb ColorBack = 0xFF000000;
    QRgb ColorSel = 0xFF000000;
    QRgb ColorFore = 0xFF000000;
    QRgb ColorGrid = 0xFF000000;
    int IndexTop = 0;
    int Row = 0;
    int TextSize = 0;
    int Cols = 0;
    std::array<int, kMaxCols + 1> ColWidth{};
    QRgb ColorFixBack = 0xFF000000;
    QRgb ColorFixFore = 0xFF000000;
    QString Heading;
    int HeadHeight = 0;
    QRgb ColorHeadFore = 0xFF000000;
    QRgb ColorForeCatM = 0xFF000000;
    int xD = 0;
    int yD = 0;
    std::vector<int> UAU = std::vector<int>(2, 0);
    int ModeX = 0;
    QString iTalk;
    int DisplayType = 0;
    std::array<std::array<int, 3>, 6> RGB_C{};
    QRgb ColorForeSel = 0xFF000000;
    bool DragON = false;
    int Value = 0;
    int Max = 0;
    bool MultiSelect = false;
    bool MultiSelectON = false;
    int RowSel = 0;
    bool TryOnce = false;
    int msX = 0;
    float mV = 0;
    int gWidth = 0;
    int gHeight = 0;
    QRgb BackCokor = 0xFF000000;

    // The host's answers; unset ones give the empty text, 0 or false.
    std::function<QString(int value, int captionIndex)> GetCaption;
    std::function<int(int value)> GetCatM;
    std::function<int(int value)> GetCatS;
    std::function<QString()> GetDragType;
    std::function<bool(const QString& key)> Key_Down;
    // Milliseconds of a steady clock; the double-click test reads it.
    std::function<int64_t()> Clock;
    // Runs the drag of the selection: the data and the row band in the
    // parent's coordinates. Unset: a platform drag.
    std::function<void(std::unique_ptr<QMimeData> data, QRect band)> RunDrag;

    void Initialize(int width0, int width1, int width2, int width3, int cols, QRgb backColour);
    // values is counted from 1 (entry 0 unused) and read in mode 1 only.
    void ChangeMode(int mode, const std::vector<int>& values, int count, const QString& heading);
    void SetValue(int value, bool scrollIntoView);
    int GetValue() const;
    std::vector<int> Selected() const;
    bool isSelected(int row) const;
    void SelectAll();
    void setRows(int n);
    int getRows() const { return Rows; }
    void setRow(int r);
    void TopIndex(int index, bool repaint);
    int CalculateTopInd() const;
    void Increment(int step);
    void ResizeMe(int height, int width);
    int GetCurRow(int y) const;
    int GetCurCol(int x) const;
    bool MultiSelCom(int x, int y);
    void StartDrag(int x, int y);
    // The value row index shows; -1 when the row has none.
    int valueOf(int index) const;

    // Scroll strip.
    bool i_ScrollON() const;
    void SetMax(bool repaint);
    void SetPosition(int position, bool repaint);
    void Increase_n(int step);
    int CalculateTop() const;
    void setTopIndex_n(int index, bool repaint);
    float i_GetRatio() const;
    int i_ThumbPosition() const { return 0; }
    int i_TopRow() const { return 0; }

    // Painting.
    void DrawMe(Graphics& g);
    void SetCustomColors(int kind, bool repaint);
    void PaintMe();
    void reDraw(bool erase);
    void DrawICON_TVO(Graphics&, int, int, int) {}
    void DrawICON_TVL(Graphics&, int, int, int) {}
    void DrawICON_TK3(Graphics&, int, int, int) {}
    void DrawICON_NQ2(Graphics&, int, int, int) {}
    void DrawICON_NQS(Graphics& g, int value, int x, int y);
    void DrawICON_W51(Graphics&, int, int, int) {}
    // The category strip and tile top of a category and sub-category; no
    // strip for an unknown category.
    struct IconTile {
        std::shared_ptr<Picture> strip;
        int top = -1;
    };
    static IconTile CategoryTile(int category, int sub);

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
    void Event_MouseMove(int x, int y) override;
    void Event_GotFocus() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int rowHeight() const;
    int pageRows() const;
    int thumbHeight() const;
    int64_t now() const;
    bool doubleClickArmed() const;
    QString caption(int value, int index) const;

    void Paint_Scroll(Graphics& g);
    void HeaderPaint(Graphics& g);
    void RePaint(Graphics& g);
    void DrawRow0(Graphics& g, int value, int x, int y, bool selected);
    void DrawRow2(Graphics& g, int column, int value, int x, int y, bool selected);
    void PicUp(Graphics& g, int colourRow, int left, int top, int width, int height);
    void PicDn(Graphics& g, int colourRow, int left, int top, int width, int height);

    bool m_shift = false;
    int64_t m_armedAt = -1; // when a press armed the double-click test; -1 idle
};
