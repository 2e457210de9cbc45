#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class Graphics;
class Picture;

// What the algorithm list needs of the thumbnail renderer.
class AlgThumbnailRenderer {
public:
    virtual ~AlgThumbnailRenderer() = default;
    // Decodes a stored algorithm record and draws it into the picture.
    virtual void SetMe(const QByteArray& record) = 0;
    // The thumbnail, 110 x 22; null while there is none.
    virtual Picture* GG() = 0;
};

// A scrolling list of algorithm ids: each row shows its id (row + StartAlg,
// at least three digits) and, where the store holds an algorithm there, a
// thumbnail of its diagram. A press selects a row and reports it; the wheel,
// the arrow keys, dragging past an edge and the scroll strip at the right
// move through the list. The first drawn row is IndexTop + 1 and the last
// drawn row never passes Rows - 1, so every drawn row can be selected.
class AlgGridClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit AlgGridClass(QWidget* parent = nullptr);
    ~AlgGridClass() override;

    int Rows = 0;
    int RowHeight = 0;
    QRgb ColorBack = 0xFF000000;
    QRgb ColorSel = 0xFF000000;
    QRgb ColorFore = 0xFF000000; // kept for the hosts' layouts; not read
    QRgb ColorGrid = 0xFF000000;
    int IndexTop = 0;
    int Row = -1;
    int TextSize = 0; // 0: the default size
    int Cols = 0;
    std::array<int, 51> ColWidth{};
    QRgb ColorFixBack = 0xFF000000;
    QRgb ColorFixFore = 0xFF000000;
    QString Heading; // not read
    int Suv_mValue = 0;
    int Suv_Value = 0; // thumb position, in rows
    int DragType = 0;  // what the press drags: 0 nothing, 1 the list, 2 the thumb
    float SFactor = 0; // rows per pixel of thumb travel
    bool HL = false;   // the latest paint drew the selected row
    int HeadHeight = 0;
    int StartAlg = 0;

    // The stored record of algorithm id (0..8191); empty where none is stored.
    std::function<QByteArray(int id)> AlgorithmRecord;
    // Draws each row's diagram; without one, rows show their ids only.
    void SetThumbnailRenderer(std::unique_ptr<AlgThumbnailRenderer> renderer);

    int ListIndex() const { return Row; }
    // Selects a row (clamped to -1..Rows-1) without an event, scrolling it to
    // the top when the latest paint did not show the old selection.
    void SetListIndex(int value);
    void TopIndex(int index, bool repaint);
    void ColDisplay(int n);
    void PaintMe(Graphics& g);
    void RePaint(Graphics& g);
    void Suv_Repaint(Graphics& g);
    void SuV_Drag(int y);
    void reDraw(bool eraseBackground);

signals:
    void ValueChanged(int row);
    void Pop(int row, int column);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;

private:
    int rowPitch() const;
    int thumbLength() const;
    // Sets the scroll position; the thumb follows unless it moved the list.
    void scrollTo(int index, bool repaint, bool byThumb);

    std::unique_ptr<AlgThumbnailRenderer> AlgGG;
};
