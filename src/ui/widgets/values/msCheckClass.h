#pragma once

#include <QWidget>

// The MIDI Setup window's LED switch. A press toggles it and raises Clicked
// at once; SetValue changes it without an event.
class msCheckClass : public QWidget {
    Q_OBJECT
public:
    explicit msCheckClass(QWidget* parent = nullptr);

    bool mValue = false;

    // The open step: the switch is 20 x 20 whatever its layout said.
    void Open();
    void SetValue(bool value);
    void reDraw(bool eraseBackground);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};
