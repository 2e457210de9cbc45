#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <functional>
#include <memory>

class Picture;

// The skinned scroll bar of the CC-sequencer window's length: 18-pixel arrows,
// a grey track and a 60-pixel thumb that can carry a short caption. A press on
// an arrow steps by one, on the track by LargeChange; the thumb follows the
// pointer; the wheel steps by one. Changed is raised for every move that
// changed the position with notification on.
class SQ_ScrollClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kArrow = 18;
    static constexpr int kThumb = 60;

    explicit SQ_ScrollClass(QWidget* parent = nullptr);
    ~SQ_ScrollClass() override;

    int64_t Value = 0;
    int64_t Max = 100;
    int64_t Orient = 0; // 0 vertical, 1 horizontal
    int64_t LargeChange = 10;
    int64_t Min = 0;
    int Down_INC = 0;
    int Down_DEC = 0;
    bool DragON = false;

    // The text on a horizontal thumb; unset or empty shows none.
    std::function<QString()> GetCaption;

    void SetPosition(int64_t pos, bool notify);
    void Increase(int64_t delta);
    void SetMax(int64_t n);
    // Pixels per position; 0 when there is no range or no travel (Max below 1, a length of 96 or less).
    float scale() const;
    int64_t CalculateTop() const;
    void setBounds(int left, int top, int width, int height);
    void setSize(int n);
    void reDraw(bool erase);
    void Paint_Me();

signals:
    void Changed();
    void Arrow_Start(int direction);
    void Arrow_Stop();

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    int length() const { return Orient == 0 ? height() : width(); }
    std::unique_ptr<Picture> m_pic;
};
