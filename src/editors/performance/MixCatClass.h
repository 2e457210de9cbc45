#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <memory>

class Graphics;
class Picture;

// The category label under a mixer channel: the main category of the
// channel's program, centred on the "MixCat" picture.
class MixCatClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit MixCatClass(QWidget* parent = nullptr);
    ~MixCatClass() override;

    QString CatCap;

    void SetCatCap(const QString& text);
    void reDraw(bool erase);
    void DrawMe(Graphics& g);
    // Where the caption starts: half the room left, cut towards zero.
    static int CaptionX(int labelWidth, int textWidth) { return (labelWidth - textWidth) / 2; }

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;

private:
    std::unique_ptr<Picture> m_buf;
};
