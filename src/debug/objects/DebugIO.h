#pragma once

#include "windows/frame/EditorWindow.h"

#include <QByteArray>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "Object IO": sends the object protocol's open request for a typed type and
// id (or each type the type bar passes), and shows objects byte by byte from
// an offset: the O view holds a copy of each program, multi and chain
// received while the window is open, the P view the one received before. "Untitled" sets the shared algorithm
// diagram up from stored program 1 and names its blocks' first parameters.
class DebugIO : public EditorWindow<DebugIO> {
public:
    static DebugIO& instance();
    static bool exists();
    static constexpr int kMaxNumber = 16383; // two 7-bit bytes

    // The request's bytes in hex, or why it was not sent.
    QString OpenObject();
    void ScrollBar1_ValueChanged(int value);
    void BevelButton2_Action(); // Dump Obj
    void BevelButton4_Action(); // Untitled: the algorithm diagram test
    // An object read from the instrument: the O view shows it from its first
    // byte, and the object it held before moves to the P view to compare.
    void Received(const QByteArray& image);
    void SetOB(const QByteArray& buffer, int offset);
    void SetPC(const QByteArray& buffer, int offset);
    // Finds `length` bytes of the P buffer from `from` in the O buffer: the offset or -1.
    int Find(int from, int length);
    static QString HexLine(const QByteArray& buffer, int offset);

    QScrollBar* ScrollBar1 = nullptr; // the type bar
    QComboBox* EType = nullptr;
    QLineEdit* EId = nullptr;
    QPushButton* BevelButton1 = nullptr; // Open Obj
    QPushButton* BevelButton2 = nullptr; // Dump Obj
    QPushButton* BevelButton3 = nullptr; // Compare: no action
    QPushButton* BevelButton4 = nullptr; // Untitled
    QLabel* Stat = nullptr;
    QLabel* Stat1 = nullptr;
    QLineEdit* TextO = nullptr;
    QLineEdit* TextO1 = nullptr;
    QScrollBar* ScrollBO = nullptr;
    QLabel* OfsLabO = nullptr;
    QLineEdit* TextP = nullptr;
    QLineEdit* TextP1 = nullptr;
    QScrollBar* ScrollP = nullptr;
    QLabel* OfsLabP = nullptr;
    QLabel* OKLab = nullptr;
    std::array<QLabel*, 4> Cap{};

protected:
    void keyPressEvent(QKeyEvent*) override;
    // Each activation sets the type back to programs (138).
    void onActivated() override;
    void onInstrumentReturned() override {}

private:
    DebugIO();
    ~DebugIO() override;
    void draw(bool o, int offset);

    QByteArray m_testOB, m_testOP;
};
