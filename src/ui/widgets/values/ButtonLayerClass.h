#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>

class Graphics;
class Picture;

// One layer of a program as a strip, normally 854 x 34: mute and solo LEDs,
// the layer label, name, keymaps, gain, key range and a thumbnail of its two
// ASR envelopes. A click on the body asks the host to open the layer, a
// press on an LED toggles mute or solo, a contextual press asks for the
// layer's menu. Setters redraw their own area; every paint composes the
// whole face from the properties.
class ButtonLayerClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ButtonLayerClass(QWidget* parent = nullptr);
    ~ButtonLayerClass() override;

    int RC = 0, GC = 0, BC = 0;
    std::array<std::shared_ptr<Picture>, 2> LabP{}; // 0: the gain field's background
    bool DraG = false;
    int KeyL = 0, KeyR = 0;
    QString CapCat; // not read
    QString CapName;
    QString CapGain;
    QString CapPan; // not read
    std::array<int, 15> AX1{}, AX2{};
    std::array<QString, 2> CapKeyMap{};
    bool MDown = false;
    int Mute = 0, Solo = 0; // 0 or 1 (2 is the LEDs' pressed look)
    int Layer_FX_Mode = 0, Layer_Alt = 0;
    bool MouseC = false;
    QRgb EnvColor_D = 0xFF000000, EnvColor_F = 0xFF000000;
    QString mCapName; // keymap 1's name, shown for a name that begins with three blanks
    // The strip's place in its host's row (layer index); -1 outside a row: no label.
    int Index = -1;

    void Set_KeyZone(int low, int high);
    void Set_NameCap(const QString& name);
    void Set_Gain(const QString& text);
    void Set_ASR(int d1, int a1, int r1, int d2, int a2, int r2);
    void Set_KeyMap(int slot, int id);
    void HideMe();
    void ShowMe();
    // States outside 0..2 have no LED picture and are refused.
    void Set_Solo(int state);
    void Set_Mute(int state);
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int width, int height, bool eraseBackground);

    // The area pictures, from the properties.
    std::unique_ptr<Picture> SetNameCap() const;
    std::unique_ptr<Picture> SetKeyMap(int slot) const;
    void DrawBevel(int index, int width, int height);
    std::unique_ptr<Picture> SetGain() const;
    std::unique_ptr<Picture> SetKeyZone() const;
    std::unique_ptr<Picture> SetASR() const;
    std::unique_ptr<Picture> MakeLayer() const;

signals:
    void Click();
    void Pop(int x, int y);
    void PopMute(int state);
    void PopSolo(int state);
    void ChangeGain(); // never raised

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;

private:
    void Pic_Up();
    // Composes the pressed face into the buffer; repaints it when asked.
    void PicDn(bool repaint);
    // Draws an area picture into the buffer at its place and repaints it.
    void showArea(const Picture* picture, int x, int y);
    void showLed(bool mute);

    std::unique_ptr<Picture> BUFF;
    int gwidth = 0, gHeight = 0;
    std::unique_ptr<Picture> BG;
};
