#pragma once

#include "platform/Canvas.h"

#include <QVector>

#include <climits>
#include <cstdint>

class Graphics;

// The thin skinned slider, vertical (CntType 0) or horizontal, with a grey
// thumb. Grouped (GroupON), one drag moves a set of values by the same
// amount: the owner fills HSMem and HSMemX on SetGroups and applies the
// values of GroupChanged. Otherwise it is a small scroll bar reporting Change.
class SMSlidVClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit SMSlidVClass(QWidget* parent = nullptr);

    int64_t mValue = 0;
    int64_t Min = 0;
    int64_t Max = 0;
    float Range = 0; // value units per pixel of the track less 8
    int64_t nValue = 0;
    int64_t CntType = 0; // 0 vertical, else horizontal
    QVector<int64_t> HSMem;
    int64_t HSMemX = 0;
    bool GroupON = false;
    // The position in the owner's control array; sliders outside an array
    // carry INT_MIN. Only -1 ignores the wheel.
    int Index = INT_MIN;

    int64_t Value() const { return mValue; }
    // Clamps to Min..Max, shows, reports nothing.
    void setValue(int64_t v);
    void SetValue(int64_t v) { setValue(v); }
    // Sets the range and works out Range from the present size; neither
    // clamps nor redraws the value.
    void SetMinMax(int64_t min, int64_t max);
    void Increment(int64_t step);
    int64_t GetValueV(int y) const;
    int64_t GetValueH(int x) const;
    void GroupChange();
    void PaintSlidV(Graphics& g);
    void PaintSlidH(Graphics& g);
    void reDraw(bool eraseBackground);

    bool vertical() const { return CntType == 0; }
    // Offset of the thumb along the track for a value.
    double offsetOf(int64_t v) const;

signals:
    void Change(int64_t value);
    void SetGroups();
    void GroupChanged(const QVector<int64_t>& values);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;
};
