#pragma once

#include "platform/Canvas.h"

#include <QListWidget>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class Picture;

// The scroll bar drawn from pictures that panels use in place of the
// platform's: a position 0..Max moved by presses, thumb drags and the wheel,
// reported through Changed. Vertical (Orient 0) or horizontal; it can drive a
// linked list box itself.
class LscrollClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit LscrollClass(QWidget* parent = nullptr);
    ~LscrollClass() override;

    static constexpr int kThickness = 16;
    static constexpr int kThumbLength = 42;

    int64_t Value = 0;
    int64_t Max = 100;
    int64_t Orient = 0;
    QPointer<QListWidget> LSB;
    int64_t LargeChange = 10;

    // The text on the horizontal thumb; unset gives none.
    std::function<QString()> GetCaption;

    void SetPosition(int64_t position, bool redraw);
    void SetMax(bool redraw);
    int64_t CalculateTop() const;
    void Increase(int64_t delta);
    void reDraw(bool eraseBackground);
    void DrawMe(Graphics& g);
    std::unique_ptr<Picture> Scroll_Ver();
    std::unique_ptr<Picture> Scroll_Hor();

signals:
    void Changed();

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    int length() const;
    // Pixels per position; 0 when there is no range or no travel.
    float step() const;
    int thumbOffset() const;
};
