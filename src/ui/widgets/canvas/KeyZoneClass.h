#pragma once

#include "platform/Canvas.h"

#include <array>

class Graphics;

// Key ranges (a low and a high key, 0..127) as rows of bars under a small
// keyboard that shows the range of the current row. The user drags a row's
// low or high handle, or turns the wheel over the left (low key) or right
// (high key) half of a row; every edge the user moves is reported with
// ValueChangedL or ValueChangedR, and the host reads ValueL and ValueR then.
// 596 pixels wide and 17 x ChannelCount + 42 high once initialised.
class KeyZoneClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 32;
    static constexpr int kWidth = 596;
    static constexpr int kRowsTop = 40;
    static constexpr int kRowPitch = 17;

    explicit KeyZoneClass(QWidget* parent = nullptr);

    using Keys = std::array<int, kMaxRows + 1>;
    Keys ValueL{};        // low key of each row
    Keys ValueR{};        // high key of each row
    Keys mValueL{};       // low key last applied by SetValueL or SetValueR
    Keys mValueR{};       // high key last applied by SetValueL or SetValueR
    int CurIndex = 0;     // row shown on the keyboard and moved by a drag
    int ChannelCount = 1; // rows, 0..32; the host sets it before Initialize
    int PP = 35;          // x of the bars' left end and of key 0
    int HL = 0;           // handle a drag moves: 0 low, 1 high
    Keys PoLValue{};      // x of each row's handles when last drawn
    Keys PoRValue{};
    Keys nValueL{}; // edge values last reported, per row
    Keys nValueR{};
    int NN = -1; // key reached by the last drag step
    int msY = 0; // y of the last pointer move, for the wheel

    // Sets the size for ChannelCount rows (clamped to 0..32) and opens every
    // row's high key to 127; the low keys keep their values.
    void Initialize();
    // Set one edge of a row; an edge pushed along by it is reported. A row
    // that is not one of the control's or a key outside 0..127 changes nothing.
    void SetValueL(int row, int key);
    void SetValueR(int row, int key);
    // Shows a row's range without reporting anything (the high key first).
    void SetValueLR(int row, int high, int low);
    // x of a key relative to PP: 49 pixels an octave.
    static int GetPos(int key);
    // The key a drag reaches at x relative to PP (left of it key 0).
    static int KeyAtOffset(int offset);
    void Repaint(Graphics& g);
    void PaintRange(Graphics& g, int row);
    void reDraw(bool eraseBackground);

signals:
    void ValueChangedL(int row);
    void ValueChangedR(int row);
    // During a drag: true and the x of the reached key in the window; false at release.
    void ZonePointer(bool visible, int x);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool isRow(int row) const { return row >= 0 && row < ChannelCount; }
    static bool isKey(int key) { return key >= 0 && key <= 127; }
    bool edgesMeet(int row) const;
    bool onLow(int row, int x) const;
    bool onHigh(int row, int x) const;
    void MouseMove(int x, int y);
    void paintRow(Graphics& g, int row);
    void PaintPiano(Graphics& g);
    void Increment(bool low, bool high, int row, int delta);
};
