#pragma once

#include "platform/Canvas.h"
#include "platform/WaitClock.h"

#include <QRgb>
#include <QString>
#include <QTimer>

#include <array>
#include <vector>

class Graphics;

// A two-column list of numbered texts (a number, a name) under a one-line
// heading, with a scroll strip and a draggable thumb. It keeps its rows as
// texts and knows nothing of what they stand for: the host fills it and hears
// of a choice by row. The thumb follows every scroll (wheel, keys, drags past
// an edge, TopIndex), not only its own drags. A second press at the same point
// within 500 ms is a double click; the grid times its own.
class SamplesGrid : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 16384;
    static constexpr int kStripWidth = 18;
    static constexpr int kDoubleClickMs = 500;

    explicit SamplesGrid(QWidget* parent = nullptr);

    int Rows = 0;
    int RowHeight = 18;
    QRgb ColorBack = 0xFF0F0F0F;
    QRgb ColorSel = 0xFF000000;
    QRgb ColorFore = 0xFF00C6C6;
    QRgb ColorGrid = 0xFF404040;
    int TextSize = 0;
    int Cols = 2;
    std::array<int, 51> ColWidth{};
    QRgb ColorFixBack = 0xFF313131;
    QRgb ColorFixFore = 0xFFC0C0C0;
    QRgb ColorHead = 0xFF5E5C48; // settable; the header is drawn as a gradient
    QRgb ColorHeadFore = 0xFFDDDDDD;
    QString Heading;
    int HeadHeight = 20;

    void Initialize(int w0, int w1, int cols);
    // Adds (number, text) as the next row; no repaint. Rows past the limit are left out.
    void AddRow(int64_t number, const QString& text);
    QString Cell(int row, int column) const;
    // Scrolls row index to the top as far as the last full page allows; a
    // negative index does nothing.
    void TopIndex(int index, bool redraw);
    int ListIndex() const { return Row; }
    void SetListIndex(int value);
    void Increment(int step);
    void reDraw(bool erase);

    int indexTop() const { return IndexTop; }
    int visibleRows() const;
    // The thumb's top in the scroll strip, from the first row shown.
    int thumbTop() const;
    bool doubleClickArmed() const { return m_doubleClickArmed; }

signals:
    void ValueChanged(int row);
    void Pop(int row, int column);
    void Double_Click();

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Paint(Graphics& g) override;

private:
    int rh() const { return RowHeight > 0 ? RowHeight : 1; }
    int thumbHeight() const;
    int travel() const;
    float sFactor() const;
    void SuV_Drag(int y);
    void HeaderPaint(Graphics& g);
    void RePaint(Graphics& g);
    void Suv_Repaint(Graphics& g);

    std::vector<std::array<QString, 2>> m_cells;
    int IndexTop = 0;
    int Row = -1;
    int DragType = 0;
    bool HL = false;
    int xD = 0, yD = 0;
    bool m_doubleClickArmed = false;
    Platform::WaitTimer m_doubleClickTimer;
};
