#pragma once

#include "windows/frame/EditorWindow.h"

#include <QTimer>

#include <cstdint>

class QLabel;
class QPushButton;

// "Test I/O XPM": a stream of "Out Gain" and "Out Pan" edits on all sixteen
// channels, through the ordinary program-common controls, every millisecond
// until Stop or the window closes.
class TestXPM : public EditorWindow<TestXPM> {
public:
    static TestXPM& instance();
    static constexpr int kTickMs = 1;

    void PushButton1_Action(); // Start
    void PushButton2_Action(); // Stop
    void Timer1_Action();      // one tick
    bool Running() const { return m_timer.isActive(); }

    int64_t ValueQ = 0, valueP = 0;
    int64_t Issued = 0; // edits handed to the controls since Start
    int64_t Sent = 0;   // edit messages that went out since Start
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* NumS = nullptr;
    QLabel* TimeS = nullptr;

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    TestXPM();
    ~TestXPM() override;

    QTimer m_timer;
    qint64 m_started = 0; // when Start was pressed, on the wait clock
};
