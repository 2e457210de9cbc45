#pragma once

#include "platform/Canvas.h"

#include <QString>

class Graphics;

// The faces of an effect preset button (185 x 20): the rack picture, its
// edges and two texts, the preset's name and its algorithm's category.
namespace FXPresetNamesModule {

// The normal look.
void FXP_PicUp(Graphics& g, const QString& label, const QString& tag);
// The pressed look: the texts one pixel right and down, the bottom and right edges lit.
void FXP_PicDn(Graphics& g, const QString& label, const QString& tag);

} // namespace FXPresetNamesModule

// An owner-drawn effect box button: its caption (the box's name) and type
// caption (the category), drawn pressed while on or while the mouse is down.
class FxbButtonClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit FxbButtonClass(QWidget* parent = nullptr);

    QString mCaption;
    QString mTypeCaption;
    bool mValue = false;
    bool mDown = false;

    void SetCaptions(const QString& caption, const QString& typeCaption);
    void SetValue(bool on);
    void reDraw(bool eraseBackground);

signals:
    void Click();

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
};
