#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <functional>
#include <memory>

class Graphics;
class Picture;

// The skinned push button of every window. Style 102 is the rubber key,
// 100 and above the cap-and-centre picture skin (100 light, 101 dark, 103 and
// above no pictures), below 100 a face drawn from RC, GC, BC. Pressed while
// held or latched (mValue); Click on a release inside or on Return/Enter.
class Button_Class : public Platform::Canvas {
    Q_OBJECT
public:
    explicit Button_Class(QWidget* parent = nullptr);

    QRgb TextColor = 0;
    bool Bold = false;
    int FontSize = 0;
    bool NotCentered = false;
    int RC = 0, GC = 0, BC = 0;
    bool mValue = false;
    int TranID = 0;
    int CurX = 0, CurY = 0;
    bool HasPicture = false;
    std::shared_ptr<Picture> Image;
    int FunctionType = 0;
    int Style = 0;
    QString Caption;
    bool mDown = false;
    // The rubber skin draws its caption in a fixed light grey; with this set
    // it draws it in TextColor, so an owner's hover colour shows.
    bool captionFollowsTextColor = false;

    void SetValue(bool value);
    void InFocus();
    void SetCaption(const QString& text);
    void PicUP();
    void reDraw(bool eraseBackground);

    // Keys other than Return and Enter; the answer says whether the host took
    // the key. Unset: the key goes on to the window.
    std::function<bool(const QString& key)> Key_Down;
    // Spoken feedback; set by the speech service when it exists.
    static inline std::function<void(const QString&)> Talk;

signals:
    void Click();
    void OpenMe();
    // The pointer came over the button, and left it.
    void MouseEnter();
    void MouseExit();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_MouseEnter() override { emit MouseEnter(); }
    void Event_MouseExit() override { emit MouseExit(); }

private:
    void Pic_UP(Graphics& g);
    void Pic_Dn(Graphics& g);
    // The Normal skin's picture or caption, shift pixels right and down;
    // false when the picture to show is missing.
    bool drawNormalContent(Graphics& b, int shift);
    void Draw_Normal_Up(Graphics& g);
    void Draw_Normal_Dn(Graphics& g);
    void Draw_Tarvo(Graphics& g, bool pressed);
    void Draw_NQ2(Graphics& g, bool pressed);

    // The skin's face last composed and what it was composed from: a window
    // painted again draws it as it is instead of composing it again.
    struct TarvoFace {
        std::shared_ptr<Picture> face;
        int width = 0, height = 0, style = 0, fontSize = 0;
        bool pressed = false;
        QRgb textColor = 0;
        QString caption;
        std::shared_ptr<Picture> parts[3];
    };
    TarvoFace m_tarvo;
};
