#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// The MIDI Setup window's skinned push button: two skin ends on a brightened
// face, darkened while pressed. A release inside the button raises Changed.
class MSButton : public QWidget {
    Q_OBJECT
public:
    explicit MSButton(QWidget* parent = nullptr);

    int CommandFlag = 0; // settable from a layout; not read
    int Style = 16;      // skin 16 or 18; any other value paints nothing
    int FontSize = 12;   // added to the caption's baseline; the caption is drawn at 11 points
    QString Caption;
    bool Down = false;
    QColor ForeColor{0, 0, 0};
    int topOffset = 0;

    void SetCaption(const QString& text);
    void PaintMe(QPainter& g);
    void Clicked();
    void reDraw(bool eraseBackground);

    // A copy of picture with amount added to every colour component.
    static QImage ChangeBrightness(const QImage& picture, int amount);

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};
