#pragma once

#include "ui/widgets/popups/MenuTree.h"
#include "platform/LifeToken.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The window-less control of the pads editor: one pad parameter (a note or
// its velocity on a pad, or one of the settings all pads share). It is a
// parameter control of the family with three differences, and only these
// are its own: it reads its value from the pad part of the channel's edit
// program (not from a domain owner), it sends its edit itself (class 1, a1 0,
// a2 7, a3 0 or the pad, a4 32..52), and its value texts are the pads' own.
// Layout, faces, drags of the other kinds and focus are the family's.
//
// Group 456: a setting of all pads (xIndex 0..4 on the common canvas);
// Group 457: a pad note (xIndex 0..7 the keys, 8..15 their velocities).
class VtXCont : public VtXVirPRGCont {
public:
    // The base's overloads stay callable beside this class's own.
    using VtXVirPRGCont::Show_Menu;
    VtXCont();
    ~VtXCont() override;

    // The pad number of a pad note control (the family's tag slot).
    int64_t& Instance = XPM;

    // Told after every value the control takes (loaded or chosen): the pad
    // canvas repaints the control, the common canvas applies the setting.
    std::function<void(VtXCont&)> OnChanged;
    // A press on Pads Program asks for the program chooser instead of a menu.
    std::function<void(VtXCont&)> OnChooseProgram;
    // Maps a point of the host to the screen, for the value menu's place.
    std::function<QPoint(QPoint)> MapToScreen;
    // Whether the last release was a click on a label button (released where
    // it was pressed, never moved): the host then opens the value pop-up.
    bool ClickReleased = false;

    void InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                   int64_t sliderSize) override;

    // The text of a value; empty for a control that is not a pad control.
    QString getLabel(int64_t value) const;
    // The value the pad part of the channel's edit program holds; none when
    // there is no such program or the part is too short for it.
    std::optional<int64_t> get_PadValue(int64_t channel) const;
    // Loads the value from the pad part without sending; a value outside the
    // range is left alone.
    void Put_Value(int64_t channel);
    // A value from the value pop-up or the program chooser: taken and sent
    // when it lies in the range.
    void set_Value(int64_t channel, int64_t value);
    // Shows a value without telling anyone or sending.
    void SetValue(int64_t value);
    void Value_Changed(int64_t channel, int64_t value, bool send);
    // One step up or down; a step that would leave the range is dropped.
    void Increment(int64_t channel, int64_t step);
    // Stores the value in the channel's pad part and sends its edit message.
    void Send_Value(int64_t channel);

    // The value menu: one item per value, Min to Max; a dismissal gives a
    // value below the range.
    MenuTree ValueMenu() const;
    // Where the value menu opens in host coordinates: the left edge of the
    // value box, 20 pixels below the control's top.
    QPoint MenuPoint() const;
    void Show_Menu(int64_t channel, QPoint screen);

    // Pointer, wheel and keys; x and y in the host's coordinates.
    bool EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y) override;
    void EH_MouseUp(int64_t channel, int64_t layer, int64_t x, int64_t y) override;
    bool EH_MouseWheel(int64_t channel, int64_t layer, int64_t x, int64_t y, int64_t delta) override;
    bool EH_KeyDown(int64_t channel, int64_t layer, const QString& key) override;
    // The pad pages take no keys: hovering a pad control leaves no control
    // of another page ready for the arrow keys either.
    void EH_MouseMove(int64_t channel, int64_t layer, int64_t x, int64_t y) override;
    // The value held and its text; nothing is read from another domain.
    int64_t getValue(int64_t channel, int64_t layer) override;
    QString ValueText(int64_t channel, int64_t layer) override;

    // The face with the value held; nothing is read back from elsewhere.
    std::shared_ptr<Picture> ImageX(int64_t channel, int64_t layer) override;
    void ValueLab(const QString& text) override;

protected:
    void report(int64_t channel, int64_t layer, int64_t value) override;

private:
    // The note 0..7 of a pad note control.
    int64_t slot() const;

    LifeToken m_life; // the window owning this control may go while its menu is up
};
