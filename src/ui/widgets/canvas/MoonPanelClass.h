#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// A brushed-metal panel strip with a bold caption, made once when it opens.
class MoonPanelClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit MoonPanelClass(QWidget* parent = nullptr);
    ~MoonPanelClass() override;

    QString Caption;
    int64_t Textsize = 0;
    int64_t CapLeft = 0;
    int64_t CapTop = 0;
    std::shared_ptr<Picture> Gg;
    bool PaintMore = false;

    void Punch(int width, int height);

signals:
    void OpenME();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
};
