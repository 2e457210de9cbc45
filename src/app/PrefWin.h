#pragma once

#include "windows/frame/EditorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>

// The Preferences window: mouse wheel and knob behaviour, the value entry of
// the parameter editors and the start-up and exit choices. Each choice is
// stored the moment it is made; the preferences file keeps them at shut-down.
class PrefWin : public EditorWindow<PrefWin, QDialog> {
public:
    // The one window, created on first use.
    static PrefWin& instance();
    static bool exists();

    QTabWidget* TabPanel1 = nullptr;
    std::array<QComboBox*, 3> ECcom{}; // wheel, resolution, knob
    QComboBox* SUCom0 = nullptr;       // start screen (hidden)
    QCheckBox* SUBox1 = nullptr;       // check for USB MIDI
    QCheckBox* SUBox2 = nullptr;       // prompt on exit
    QComboBox* ValueEntry = nullptr;   // value-entry style
    QPushButton* PushButton1 = nullptr;

    // Shows the stored values.
    void Activate();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void onActivated() override { Activate(); }

private:
    PrefWin();
    void ECcom_Change(int index);
    void SUCom_Change();
    void ValueEntry_Change();
    void fitTexts();
};
