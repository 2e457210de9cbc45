#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/InstrumentOperation.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class Button_Class;
class OperationLine;
class LayButtonClass;
class QLabel;
class VtxGridControl;
class ZoneSumClass;

// The zone copy window: a zone of a stored multi is pasted into one zone of
// the edit multi, which sends it to the instrument. The user picks a multi in
// the list, sees its zones as buttons and clicks one; an instrument operation
// then sends it and waits for the instrument's acknowledgement of that zone.
// The status line says whether it came; Escape cancels the wait.
class WinCopyZone : public EditorWindow<WinCopyZone> {
public:
    static constexpr int kWidth = 472;
    static constexpr int kHeight = 458;
    static constexpr int kHideMs = 1200;

    static WinCopyZone& instance();

    int ToZone = 0;   // the target zone, named in the title
    int FromPN = 0;   // the stored multi chosen, 0 for none
    int GridMode = 1; // the list view the view button shows next

    QLabel* StatCompleted = nullptr;
    Button_Class* ButF = nullptr;
    VtxGridControl* SpGrid = nullptr;
    ZoneSumClass* ZoneS = nullptr;
    std::array<LayButtonClass*, 16> ButL{};
    Button_Class* ExitC = nullptr;
    QTimer TimerComp; // hides "Completed." again

    void ShowMeType(int zone);
    // Shows the zones of stored multi n on the zone buttons.
    void GridAction(int n);
    // 1 found, 2 by name, 3 all numbers, 4 user.
    void GridShow_Type(int mode);
    QString SpGrid_GetCaption(int number, int column) const;
    void ButL_Click(int index);
    bool Waiting() const;
    // Ends the wait for the acknowledgement; the multi being edited keeps the zone.
    void CancelWait();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WinCopyZone();
    void setZoneButtonsEnabled(bool on);
    void ended(const InstrumentOperation::Result& result);
    OperationLine* m_paste = nullptr;
};
