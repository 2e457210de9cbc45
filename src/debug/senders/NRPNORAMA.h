#pragma once

#include "windows/frame/EditorWindow.h"

#include <array>

class QPushButton;
class SenderRows;

// "NRPN-O-RAMA": one edit message composed by hand (channel, domain, the four
// address bytes, a value -127..255) and sent through the edit path, so the
// address cache applies as to every other edit. Moving the value sends.
class NRPNORAMA : public EditorWindow<NRPNORAMA> {
public:
    static NRPNORAMA& instance();

    // The value's two 7-bit halves: value + 8192, high first.
    static std::array<int, 2> Halves(int value);
    // Sends the message the scroll bars hold; false when nothing went out.
    bool PushNRPN();

    SenderRows* Rows = nullptr;
    QPushButton* BevelButton1 = nullptr; // Send
    QPushButton* ZMB = nullptr;          // opens the layer and zone command sender

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    NRPNORAMA();
    ~NRPNORAMA() override;
};
