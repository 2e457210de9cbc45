#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Picture;

// Values of the designer are held as typed or read (a number or its text) and
// read as the number their text begins with wherever they are used.
namespace KitValues {
// The decimal number the text begins with (sign, digits, point, exponent); 0 when none.
double Number(const QString& text);
// The same, truncated toward zero.
int64_t Integer(const QString& text);
// True when the text begins with a number.
bool IsNumber(const QString& text);
} // namespace KitValues

// What copying, pasting, deleting and the template file move between
// controls: caption, range, kind and the bound parameters. Places and sizes
// stay with the control that holds the content.
struct KitContent {
    static constexpr int kSlots = 401; // bound-parameter entries 0 to 400

    QString Caption;
    QString Min, Max, CntType;
    int64_t PCount = 0;
    std::array<QString, kSlots> PInx, PLayer, PMin, PMax, PAct;
};

// A control of the panel being designed: one of six kinds (0 value selector,
// 1 LED, 2 horizontal slider, 3 knob, 4 vertical slider, 5 value box) with a
// value in its own range. Every change of the value by the user sends each
// active bound parameter the value scaled into that parameter's range,
// through the layer page parameter controls of the edit program on the
// current channel (the control builds no message itself).
class ParameterKIT : public Platform::Canvas, public KitContent {
    Q_OBJECT
public:
    explicit ParameterKIT(QWidget* parent = nullptr, int index = -1);
    ~ParameterKIT() override;

    int index() const { return m_index; }
    KitContent& content() { return *this; }
    const KitContent& content() const { return *this; }

    // The record besides the content.
    int64_t mValue = 0;
    float Range = 0;
    QString ValueLabel;
    int64_t SliderZone = 0;
    int64_t Offset = 0;
    int64_t KnobIndex = 0;
    int64_t KnLeft = 0;
    int64_t CapLeft = 0;
    std::shared_ptr<Picture> LabP;
    int64_t Align = 0;
    int64_t KnTop = 0;
    int64_t BackValue = 0;
    int64_t SliderSize = 100;
    bool HasBevel = true;
    int64_t nValue = 0;
    int64_t ValueLabWidth = 100;
    QRgb LayParCaptionColor = 0xFF000000;
    QRgb LayParCntColor = 0xFF000000;
    int64_t LayParCntFontSize = 0;
    QRgb LayParLabColor = 0xFF000000;
    int64_t DownB = 0;
    int64_t Cur_X = 0;
    int64_t Cur_Y = 0;
    bool InFocus = false;
    int64_t KnobType = 0;
    QRgb SliderColor = 0xFF141416;

    int64_t kind() const { return KitValues::Integer(CntType); }
    int64_t minValue() const { return KitValues::Integer(Min); }
    int64_t maxValue() const { return KitValues::Integer(Max); }

    void Init();
    void SetMinMax(int64_t min, int64_t max, bool redraw);
    void SetValue(int64_t v);
    void PutValue(int64_t v);
    void ValueChanged(int64_t v);
    void Increment(int64_t step);
    void reDraw(bool eraseBackground = false);
    int64_t GetValueH(int64_t p) const;
    int64_t GetValueV(int64_t p) const;
    int64_t GetValueK(int64_t x, int64_t y) const;
    // Writing Value shows without sending; writing ValueQ also sends.
    void setValueQuiet(int64_t v);
    void setValueQ(int64_t v);

    // The value one bound entry receives for a control value (the scaling
    // the worked examples pin down: single-precision factor, truncated).
    static int64_t ScaledValue(int64_t controlMin, int64_t controlMax, int64_t v, int64_t pMin, int64_t pMax);

    // Where the scaled values go: the layer page parameter control of the
    // number on (channel, layer). Bound at start-up to the layer page
    // controls; tests bind a recorder.
    using Sender = std::function<void(int64_t parameter, int64_t channel, int64_t layer, int64_t value)>;
    static Sender& Send();

    void Repaint(Graphics& g);
    void FocusSet(Graphics& g);

signals:
    void ShowMenu(ParameterKIT* control);
    void Right_Click(ParameterKIT* control);
    void Mouse_UP(int64_t value);
    void Pop_Cnt();
    void ValueChange(int64_t value);
    void MouseIn(ParameterKIT* control);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetCaption(Graphics& g);
    void ValueLab(Graphics& g);
    void PaintLed(Graphics& g);
    void PaintKnob(Graphics& g);
    void PaintSlidH(Graphics& g);
    void PaintSlidV(Graphics& g);
    void DrawBevel(int w, int h);
    QSize ledSize() const;
    bool onLed(int x, int y) const;
    void take(int64_t value);
    QString valueText() const;

    int m_index;
    bool m_moveModifiers = false; // Shift and Alt held at the press
};
