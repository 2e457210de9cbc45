#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

// A line of text on a layer page panel ("ASR 1", "GLOBAL"), drawn without a
// background so the panel shows through.
class LRC_PanelMark : public Platform::Canvas {
    Q_OBJECT
public:
    LRC_PanelMark(const QString& text, QRgb colour, int size, bool bold, QWidget* parent = nullptr);

    const QString& Text() const { return m_text; }

protected:
    void Event_Paint(Graphics& g) override;

private:
    QString m_text;
    QRgb m_colour;
    int m_size;
    bool m_bold;
};
