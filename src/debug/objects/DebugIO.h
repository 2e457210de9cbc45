#pragma once

#include "windows/frame/EditorWindow.h"

#include <QByteArray>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "Object IO": sends the object protocol's open request for a typed type and
// id, and shows objects byte by byte from an offset: the O view holds a copy
// of each program, multi and chain received while the window is open.
class DebugIO : public EditorWindow<DebugIO> {
public:
    static DebugIO& instance();
    static bool exists();
    static constexpr int kMaxNumber = 16383; // two 7-bit bytes

    // The request's bytes in hex, or why it was not sent.
    QString OpenObject();
    void SetOB(const QByteArray& buffer, int offset);
    void SetPC(const QByteArray& buffer, int offset);
    // Finds `length` bytes of the P buffer from `from` in the O buffer: the offset or -1.
    int Find(int from, int length);
    static QString HexLine(const QByteArray& buffer, int offset);

    QComboBox* EType = nullptr;
    QLineEdit* EId = nullptr;
    QPushButton* BevelButton1 = nullptr; // Open Obj
    QLabel* Stat = nullptr;
    QLineEdit* TextO = nullptr;
    QLineEdit* TextO1 = nullptr;
    QScrollBar* ScrollBO = nullptr;
    QLabel* OfsLabO = nullptr;
    QLineEdit* TextP = nullptr;
    QLineEdit* TextP1 = nullptr;
    QScrollBar* ScrollP = nullptr;
    QLabel* OfsLabP = nullptr;
    QLabel* OKLab = nullptr;

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    DebugIO();
    ~DebugIO() override;
    void draw(bool o, int offset);

    QByteArray m_testOB, m_testOP;
};
