#pragma once

#include "app/EditorWindow.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class Button_Class;
class LayButtonClass;
class QLabel;
class VtxGridControl;
class ZoneSumClass;

// The zone copy window: a zone of a stored multi is pasted into one zone of
// the edit multi, which sends it to the instrument. The user picks a multi in
// the list, sees its zones as buttons and clicks one; the window then waits
// for the instrument's acknowledgement of that zone, at most 2000 ms, and says
// whether it came.
class WinCopyZone : public EditorWindow<WinCopyZone> {
public:
    static constexpr int kWidth = 472;
    static constexpr int kHeight = 458;
    static constexpr int kCompleteMs = 2000;
    static constexpr int kHideMs = 1200;

    static WinCopyZone& instance();
    // Binds the acknowledgement hook of the receive dispatcher.
    static void StartUp();

    int ToZone = 0;   // the target zone, named in the title
    int FromPN = 0;   // the stored multi chosen, 0 for none
    int GridMode = 1; // the list view the view button shows next

    QLabel* StatCompleted = nullptr;
    Button_Class* ButF = nullptr;
    VtxGridControl* SpGrid = nullptr;
    ZoneSumClass* ZoneS = nullptr;
    std::array<LayButtonClass*, 16> ButL{};
    Button_Class* ExitC = nullptr;
    QTimer TimerComplete;
    QTimer TimerComp;

    void ShowMeType(int zone);
    // Shows the zones of stored multi n on the zone buttons.
    void GridAction(int n);
    // 1 found, 2 by name, 3 all numbers, 4 user.
    void GridShow_Type(int mode);
    QString SpGrid_GetCaption(int number, int column) const;
    void ButL_Click(int index);
    // The instrument acknowledged a zone message.
    void completed(int zone);
    bool Waiting() const { return m_waiting; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WinCopyZone();
    void setZoneButtonsEnabled(bool on);
    void timedOut();
    bool m_waiting = false;
};
