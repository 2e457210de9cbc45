#pragma once

#include "windows/frame/EditorWindow.h"
#include "debug/monitor/TrafficLog.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;

// The traffic monitor "Debug": every SysEx and short message in and out with
// its description, the edit messages sent, and a byte editor that sends a
// logged message again. The lists are redrawn on a short timer, so the MIDI
// path only appends to the log.
class Debug_SR : public EditorWindow<Debug_SR> {
public:
    static Debug_SR& instance(); // creates the window on first use
    static bool exists();

    TrafficLog Log;
    // Redraws the lists now; markDirty() has the timer do it soon.
    void Refresh();
    void markDirty();
    // The editor row: the byte position and value to write, then Send.
    void SelectRow(int row);
    bool SetByte(int position, int value);
    // Refuses all but F0 .. F7 with data below 128; the refusal is shown.
    bool Send();
    QString StatusText() const;

    QTableWidget* ListSysex = nullptr;
    QTableWidget* ListNRPN = nullptr;
    QPushButton* BevelButton1 = nullptr; // Copy text
    QPushButton* BevelButton2 = nullptr; // Clear (edit messages)
    QPushButton* BevelButton3 = nullptr; // Clear (SysEx)
    QPushButton* BevelButton6 = nullptr; // Send
    QSpinBox* SB = nullptr;
    QSlider* SliderV = nullptr;
    QLineEdit* EditV = nullptr;
    QLabel* StatV = nullptr;
    QLabel* Status = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    Debug_SR();
    ~Debug_SR() override;
    void ResizeMe();
    void ListSysex_Change();
    void EditV_Return();

    QTimer m_redraw;
    int m_shownRows = -1;
    size_t m_shownEdits = 0;
    bool m_filling = false;
};
