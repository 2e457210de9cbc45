#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <array>

// The chain map of the effect chain editor: one slot per box in a row of up
// to eight, a second row for boxes 9 to 16, joined by a white line, each slot
// captioned with its box's algorithm category. A click on a slot reports the
// box (0-based); a contextual click reports it with the point in the parent's
// coordinates.
class FXChainPanel : public Platform::Canvas {
    Q_OBJECT
public:
    explicit FXChainPanel(QWidget* parent = nullptr);

    int NoOfFX = 0;
    std::array<QString, 16> Captions{}; // the category of each box's algorithm

    // Shows a chain of n boxes (0..16).
    void setChain(int n);
    // Slot box shows caption.
    void SetCaption(int box, const QString& caption);
    // The box whose slot holds the point, or -1.
    int FindBev(int x, int y) const;
    // Where slot box is drawn.
    static QPoint SlotAt(int box);

signals:
    void Click(int box);
    void PopUp(int box, int x, int y);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    void drawChain(Graphics& g) const;
};
