#pragma once

#include <QRgb>

// A window the object browser panel is laid over: the panel paints itself in
// the window's own background, which the window gives here.
class LibHost {
public:
    virtual QRgb LibBackground() const = 0;

protected:
    ~LibHost() = default;
};
