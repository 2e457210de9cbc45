#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

// A small borderless pop-up with one slider that sets another window's
// opacity from 10 % to 100 % and remembers the value per window slot for the
// run. It hides as soon as it loses the focus.
class TransWin : public QWidget {
    Q_OBJECT
public:
    static TransWin& instance();

    QSlider* Slider1() const { return m_slider; }
    QLabel* StaticT() const { return m_label; }
    QPointer<QWidget> FFF;
    int PIndex = 0;

    // Shows the pop-up for window and its slot (0..50; others are refused).
    void ShowMe(QWidget* window, int index);
    void Slider1_ValueChanged(int value);

protected:
    void changeEvent(QEvent* event) override;

private:
    TransWin();
    bool m_wasActive = false; // hidden on losing the focus, not before it had it
    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
};
