#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// A borderless one-line message ("Sustain ON", "Octave 3", ...) shown for a
// second while the user plays from the computer keyboard; keys typed while it
// is up keep playing. Exists only while shown.
class StatWin : public QWidget {
public:
    static StatWin& instance(); // creates and shows it when it is not there
    static bool exists();

    // Performance keys typed while the window has the focus (the computer-keyboard piano binds it).
    static inline std::function<void(const QString& key)> PlayNoteON;

    QLabel* Stat = nullptr;
    QTimer Timer1; // 1000 ms once: closes the window

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;

private:
    StatWin();
    static inline QPointer<StatWin> s_instance;
};
