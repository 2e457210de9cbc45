#pragma once

#include "app/EditorWindow.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "NRPN-O-RAMA": one edit message composed by hand (channel, domain, the four
// address bytes, a value -127..255) and sent through the edit path, so the
// address cache applies as to every other edit.
class NRPNORAMA : public EditorWindow<NRPNORAMA> {
public:
    static NRPNORAMA& instance();

    // The value's two 7-bit halves: value + 8192, high first.
    static std::array<int, 2> Halves(int value);
    // Sends the message the scroll bars hold; false when nothing went out.
    bool PushNRPN();
    // A typed value, as the field holds it with the key just pressed: moves
    // its bar when it lies in the bar's range.
    void TP_Typed(int index);

    QComboBox* ChnBox = nullptr;
    std::array<QScrollBar*, 6> ScrollP{};
    std::array<QLineEdit*, 6> TP{};
    QPushButton* BevelButton1 = nullptr; // Send

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    NRPNORAMA();
    ~NRPNORAMA() override;
    void ScrollP_ValueChanged(int index);
};
