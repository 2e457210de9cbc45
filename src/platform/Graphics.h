#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QVector>

class Picture;
class QPainter;

// The drawing calls of the owner-drawn controls, over a widget's painter or
// onto a picture. Coordinates are pixels; lines are one pixel wide and include
// both end points; rectangles cover exactly width x height pixels; text is
// placed by the left end of its baseline. The current colour and font stay
// set between calls, as the painters expect.
class Graphics {
public:
    Graphics(QPainter& painter, int width, int height);
    explicit Graphics(Picture& target);

    int width() const { return m_width; }
    int height() const { return m_height; }

    QColor foreColor() const { return m_color; }
    void setForeColor(QColor color) { m_color = color; }
    void setForeColor(QRgb rgb) { m_color = QColor::fromRgb(rgb); }

    QString textFont() const { return m_fontName; }
    void setTextFont(const QString& name) { m_fontName = name; }
    int textSize() const { return m_textSize; }
    void setTextSize(int size) { m_textSize = size; }
    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool italic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }

    void fillRect(double x, double y, double w, double h);
    void drawRect(int x, int y, int w, int h);
    void drawLine(double x1, double y1, double x2, double y2);
    void setPixel(int x, int y, QColor color);
    void fillOval(double x, double y, double w, double h);
    // Corners are quarter ovals arcW wide and arcH high.
    void fillRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    void drawRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    // Points as x, y pairs in one list.
    void fillPolygon(const QVector<QPoint>& points);
    void drawPolygon(const QVector<QPoint>& points);
    // Makes the rectangle fully transparent.
    void clearRect(int x, int y, int w, int h);

    void drawString(const QString& text, double x, double baselineY);
    int stringWidth(const QString& text) const;

    // A null picture draws nothing.
    void drawPicture(Picture* picture, double x, double y);
    // The source rectangle of the picture, scaled to the destination rectangle.
    void drawPicture(Picture* picture, double dx, double dy, double dw, double dh, double sx, double sy,
                     double sw, double sh);

private:
    QPainter& painter();
    void applyFont(QPainter& p) const;
    bool stampOval(QPainter& p, double x, double y, double w, double h);

    QPainter* m_external = nullptr;
    Picture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    QColor m_color = Qt::black;
    QString m_fontName = QStringLiteral("Arial");
    int m_textSize = 12;
    bool m_bold = false;
    bool m_italic = false;
    // The font of the text settings last drawn with, and the pen of the
    // colour last drawn with.
    mutable QFont m_fontFoundFont;
    mutable QString m_fontFoundName;
    mutable int m_fontFoundSize = 0;
    mutable bool m_fontFoundBold = false;
    mutable bool m_fontFoundItalic = false;
    mutable int m_fontFoundFor = 0;
    mutable bool m_fontFound = false;
    QPen m_textPen;
};
