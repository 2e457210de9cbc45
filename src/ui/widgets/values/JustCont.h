#pragma once

#include "ui/widgets/values/ParameterControl.h"

#include <QPoint>

#include <climits>

// The layer and zone selector of the layer and multi editor windows: a value
// box reading "Layer n" or "Zone n" (CommandType 1 or 2; 0 a plain number)
// with a drop-down list of the program's layers or the multi's zones and
// wheel steps. It only reports the chosen value; the window makes the choice
// and shows it back through SetValue.
class JustCont : public ParameterControl {
    Q_OBJECT
public:
    explicit JustCont(QWidget* parent = nullptr);

    int64_t CommandType = 0;

    // The pick of a drop-down list of count items opened at a screen point:
    // the item's number, or -1 when dismissed. Unset, the program's layer and
    // zone menus.
    static inline std::function<int64_t(int64_t commandType, int64_t count, QPoint at)> PopList;

    void Init() override;
    void SetValue(int64_t v) override;
    // Opens the list with its top-left corner moved by (dx, dy) from the pointer.
    void SetMenus(int dx, int dy);
    // The text shown for a value.
    QString TextOf(int64_t v) const;

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
};
