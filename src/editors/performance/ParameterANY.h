#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class Picture;

// The generic controller control: one MIDI controller value shown as a knob
// (kind 3), a vertical slider (4) or a latching rubber button (5). It owns the
// value, the range and the mouse; every change the user makes is reported by
// ValueChanged and never sent by the control itself. The host sends the
// Control Change on Channel and CCNumber.
class ParameterANY : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ParameterANY(QWidget* parent = nullptr);
    ~ParameterANY() override;

    int64_t mValue = 0;
    int64_t Min = 0;
    int64_t Max = 0;
    QString Caption;
    float Range = 0;
    int64_t CntType = 0;
    int64_t SliderZone = 0;
    int64_t KnLeft = 0;
    int64_t KnTop = 0;
    int64_t BackValue = 0;
    int64_t SliderSize = 0;
    int64_t nValue = 0;
    int64_t Domain = 0;
    QRgb LayParCaptionColor = 0xFF000000;
    QRgb LayParCntColor = 0xFF000000;
    int64_t LayParCntFontSize = 0;
    QRgb LayParLabColor = 0xFF000000;
    int64_t DownB = 0;
    int64_t sValue = 0;
    int64_t Cur_X = 0;
    int64_t Cur_Y = 0;
    int64_t Channel = 0;
    int64_t CCNumber = 0;
    int64_t KnobType = 0;
    QRgb SliderColor = qRgb(20, 20, 22);
    bool mDown = false;
    // The member's index in its host's control array; -1 outside one (no wheel then).
    int Index = -1;

    // The value text and the slider's label; empty or unset: the number, no label.
    std::function<QString()> GetCaption;
    std::function<QString()> GetLabel;

    void Init();
    void SetMinMax(int64_t min, int64_t max, bool redraw);
    // Shows a value from outside without reporting it.
    void SetValue(int64_t v);
    // Reports a value within the range as the user's; the host stores and shows it.
    void PutValue(int64_t v);
    void Increment(int64_t n);
    void Toggle();
    void reDraw(bool erase);
    int64_t GetValueK(int64_t x, int64_t y) const;
    int64_t GetValueV(int64_t p) const;
    // The knob's angle for the value shown, 0 at Min, 290 at Max.
    float Angle() const;
    // The slider thumb's top within the slider area.
    double ThumbTop() const;
    void Repaint(Graphics& g);

signals:
    void ValueChanged(int64_t value);
    void Right_Click();
    void Pop_Cnt();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;

private:
    void valueLab(Graphics& g);
    void paintSlider(Graphics& g);
    void paintMarks(Graphics& g);

    std::unique_ptr<Picture> m_buff;
};
