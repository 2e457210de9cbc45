#pragma once

#include "windows/frame/EditorWindow.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// Walks the stored programs one a second: lists each program's control-map
// entries and brings up its control-map window. The walk goes on from where
// the last one stopped, ends after program 8191, and stops when the user
// closes the program window it brought up.
class DebNewVP : public EditorWindow<DebNewVP> {
public:
    static DebNewVP& instance();
    static bool exists();
    // The last program id the walk looked at, kept for the run.
    static inline int64_t test_PN = 209;

    void BevelButton1_Action(); // Start
    void Stop_Action();
    // One step of the walk.
    void Timer1_Action();
    bool Walking() const;

    QTableWidget* LIST = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QPushButton* StopButton = nullptr;
    QLabel* Status = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    DebNewVP();
    ~DebNewVP() override;

    QTimer* m_timer = nullptr;
    bool m_shown = false; // the walk brought up the program window
};
