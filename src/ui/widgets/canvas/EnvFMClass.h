#pragma once

#include "ui/widgets/canvas/EnvelopeCanvas.h"

#include <QPoint>
#include <QString>
#include <QVector>

// The FM envelope graph: four points, each the end of a segment whose
// length is the point's time value (0..MaxX) at the height of its level
// (0..MaxY); the outline starts at the bottom left at level 0, rises through
// points 1 to 4 and drops to the bottom at point 4. Dragging a point reports
// its new time and its new level apart, so a drag held at one edge still
// moves the other axis.
class EnvFMClass : public EnvelopeCanvas {
    Q_OBJECT
public:
    explicit EnvFMClass(QWidget* parent = nullptr);

    void Initialize(int64_t left, int64_t top, int64_t width, int64_t height) override;
    void SetValueX(int64_t index, int64_t value) override;
    // A level outside 0..MaxY is not taken.
    void SetValueY(int64_t index, int64_t value);
    void Paint_Me(bool refresh) override;

    // The point's place in the graph picture, for tests and hit tests.
    QPoint PointAt(int index) const;
    // The outline's 11 vertices, in the graph picture's coordinates.
    QVector<QPoint> Outline() const;
    // What the held point's read-out says; empty when no point is held.
    QString ReadOut() const;

    // The outline as (x, y) pairs in elements 1..22; element 0 is not used.
    std::array<int64_t, 23> XY{};

signals:
    void ValueChangedY(int64_t index, int64_t value);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;

private:
    void placeTimes();
};
