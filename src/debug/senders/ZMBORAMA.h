#pragma once

#include "windows/frame/EditorWindow.h"

class QListWidget;
class QPushButton;
class SenderRows;

// "ZMB-O-RAMA": one layer and zone command composed by hand and sent on the
// chosen channel; the list shows the nine controllers of the last send.
class ZMBORAMA : public EditorWindow<ZMBORAMA> {
public:
    static ZMBORAMA& instance();
    bool PushZMB();

    SenderRows* Rows = nullptr;
    QListWidget* LB = nullptr;
    QPushButton* BevelButton1 = nullptr; // Send

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    ZMBORAMA();
    ~ZMBORAMA() override;
};
