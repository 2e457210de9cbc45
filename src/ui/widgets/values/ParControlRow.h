#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// A row of like parameter controls side by side, one cell of Cwspace pixels
// each: the aux send knobs of the master effects window and of the multi aux
// effect pane, one per MIDI channel. The row keeps the values, turns mouse,
// wheel and keys on a control into values and reports them with the
// control's index; the window stores them and echoes them through SetValue.
class ParControlRow : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kSlots = 17; // controls 0..16

    explicit ParControlRow(QWidget* parent = nullptr);
    ~ParControlRow() override;

    std::array<int64_t, kSlots> mValue{};
    QString Caption;
    float Range = 0;
    std::array<QString, kSlots> ValueLabel;
    int64_t CntType = 0;
    int64_t SliderZone = 0;
    int64_t Offset = 0;
    int64_t KnobIndex = 0;
    int64_t KnLeft = 0;
    int64_t CapLeft = 0;
    std::shared_ptr<Picture> LabP;
    int64_t Align = 0;
    int64_t KnTop = 0;
    std::array<int64_t, kSlots> BackValue{};
    int64_t SliderSize = 0;
    bool HasBevel = false;
    std::array<int64_t, kSlots> nValue{};
    int64_t ValueLabWidth = 0;
    QRgb LayParCaptionColor = qRgb(0xCB, 0xCB, 0xCB);
    QRgb LayParCntColor = qRgb(0xE8, 0xE8, 0xE8);
    int64_t LayParCntFontSize = 11;
    QRgb LayParLabColor = qRgb(0xBB, 0xF3, 0xFD);
    int64_t DownB = 0;
    int64_t NumbOfControls = 0;
    int64_t CUR = 0;
    int64_t CWidth = 0;
    int64_t Cwspace = 0;
    int64_t ParamType = 0;
    bool HasBottom = false;
    int64_t ifAux = 0;
    bool ClickFX = false;
    std::array<int64_t, kSlots> dBt{};
    int64_t Min = 0;
    int64_t Max = 0;
    bool HadTop = false;
    int64_t IndexShown = 0;
    std::array<int64_t, kSlots> FXVal{};
    int64_t AuxNo = 0;
    int64_t KnobType = 0;
    int64_t Cur_X = 0;
    int64_t Cur_Y = 0;
    QRgb SliderColor = qRgb(0x14, 0x14, 0x16);
    int64_t CaptionType = 0;
    int msX = 0;
    int msY = 0;
    bool hasFx = true;
    // Position in the owner's control set; -1 (the hosts' rows) ignores the wheel.
    int Index = -1;

    void Initialize();
    void SetValue(int64_t i, int64_t v);
    // The value control i shows: a knob's or slider's from outside the range at its nearer end.
    int64_t shownValue(int64_t i) const;
    void PutValue(int64_t i, int64_t v);
    void SetMinMax(int64_t min, int64_t max, bool redraw);
    void Increment(int64_t i, int64_t delta);
    // The control under x, or -1 in the gap at the start of a cell and past the last control.
    int64_t FindIndex(int x) const;
    int64_t GetValueK(int64_t i, int64_t x, int64_t y) const;
    int64_t GetValueV(int64_t y) const;
    void DrawBevel(int w, int h);
    void DrawALL(Graphics& g);
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int w, int h, bool eraseBackground);

signals:
    void ValueChanged(int64_t index, int64_t value);
    void ShowMenu();
    // The window may replace LabP (a black picture of that size) with its own.
    void MakeEraser(int width, int height);
    void Click_FX(int64_t index);
    void Pop_Cnt(int64_t index);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;

private:
    bool valid(int64_t i) const { return i >= 0 && i <= lastControl(); }
    int64_t lastControl() const;
    void labelPicture(int h);
    void accept(int64_t v);
    void paintOne(Graphics& g, int64_t i);

    std::unique_ptr<Picture> m_buffer;
};
