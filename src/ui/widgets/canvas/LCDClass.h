#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

class Graphics;

// The display panel of the main window and the editors: up to six caption
// slots drawn over a display picture (on the main window the current
// program's category picture, or the multi picture, under a frame). A release
// inside a slot raises Click with its index.
class LCDClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kSlots = 6;
    static constexpr int kNameBandAlpha = 170; // the dark band behind the name line over a category picture

    explicit LCDClass(QWidget* parent = nullptr);

    std::array<QString, kSlots> Caption;
    std::array<int, kSlots> CapLeft{}, capTop{}, CapWidth{}, CapHeight{}, FontSize{};
    std::array<bool, kSlots> Bold{}, Centered{};
    std::array<QRgb, kSlots> TextColors{};
    int Count = 0;
    int style = 0;    // 1: category or multi picture under a frame; else the plain display
    int Cat_Type = 0; // with style 1: 0 category picture, 1 or 2 the multi picture
    int Cat_M = 0;
    int Cat_S = 0;

    // Throws std::out_of_range when all six slots are taken.
    void Add_Label(int left, int top, int width, int height, bool centred, int fontSize, bool bold,
                   QRgb colour);
    // Throws std::out_of_range for an index outside 0..5, changing nothing.
    void SetCaption(int index, const QString& text, int catM, int catS);
    // Slots past the texts given keep their texts; a caller that shows another
    // object passes a text for every slot it uses. A seventh text throws
    // std::out_of_range after the first six are stored, with no redraw.
    void SetCaptions(const QStringList& texts, int catM, int catS);
    void reDraw(bool erase);
    // The slot a release at (x, y) hits; -1 for none.
    int SlotAt(int x, int y) const;

    void DrawLCD_NQS(Graphics& g);

signals:
    void Click(int index);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Paint(Graphics& g) override;
};
