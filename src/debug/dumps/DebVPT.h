#pragma once

#include "windows/frame/EditorWindow.h"

class QPlainTextEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class VPTClass;

// "VPT deb ": prints a channel's control-map tables (INFO and VP) as text,
// beside a reference listing of a VP table.
class DebVPT : public EditorWindow<DebVPT> {
public:
    static DebVPT& instance();

    static QString InfoText(const VPTClass& table);
    static QString VpText(const VPTClass& table);
    static QString ReferenceListing();
    void DisplayVP(const VPTClass& table);
    // Prints the table of the channel the box names.
    void ShowChannel();

    QSpinBox* Channel = nullptr; // 1..16
    QPushButton* Show = nullptr;
    QPushButton* Walk = nullptr; // opens the walk through the stored programs
    QLabel* stat = nullptr;      // "_", never changed
    QPlainTextEdit* EI = nullptr;
    QPlainTextEdit* EV = nullptr;
    QPlainTextEdit* Pelto = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    DebVPT();
    ~DebVPT() override;
};
