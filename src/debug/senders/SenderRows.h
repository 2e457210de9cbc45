#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QScrollBar;

// The channel box and the six field and scroll-bar rows of the hand senders.
// A typed value counts with the key just pressed and moves its bar when it
// lies in the bar's range; `changed` hears of every bar that moves.
class SenderRows : public QWidget {
public:
    struct Row {
        const char* label;
        int minimum, maximum;
    };
    SenderRows(QWidget* parent, const std::array<Row, 6>& rows, std::function<void(int index)> changed);

    // The selected channel 0..15; typed text that names no row keeps the last row chosen.
    int Channel() const;
    int Value(int index) const;
    void Typed(int index);

    QComboBox* ChnBox = nullptr;
    std::array<QScrollBar*, 6> ScrollP{};
    std::array<QLineEdit*, 6> TP{};

private:
    std::function<void(int)> m_changed;
};
