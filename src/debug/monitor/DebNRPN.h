#pragma once

#include "windows/frame/EditorWindow.h"

#include <array>
#include <cstdint>

class QListWidget;
class QPushButton;

// The edit-message log "NRPNs": one row per edit message sent, its address
// in decimal and the value halves in hex.
class DebNRPN : public EditorWindow<DebNRPN> {
public:
    static DebNRPN& instance();
    static bool exists();
    static constexpr int kMaxRows = 5000; // the oldest rows go first

    static QString RowText(const std::array<int64_t, 8>& values);
    void ShowMe(const std::array<int64_t, 8>& values);

    QListWidget* ListN = nullptr;
    QPushButton* BevelButton1 = nullptr; // Copy to Clipbd
    QPushButton* BevelButton2 = nullptr; // Clear

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    DebNRPN();
    ~DebNRPN() override;
};
