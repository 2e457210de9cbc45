#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

// The small modal question box: a text of one or two lines over "No", "Yes"
// and "Cancel" (Ask shows no "No"). The answer is the pressed button's index,
// 0 Cancel, 1 Yes, 2 No: returned and left in Declaration_Module::OKSelect.
// Return and Escape press "Cancel".
class MsgWin : public QDialog {
    Q_OBJECT
public:
    enum Answer { kCancel = 0, kYes = 1, kNo = 2 };

    explicit MsgWin(QWidget* parent = nullptr);

    QLabel* Stat;
    std::array<QPushButton*, 3> PushB{}; // by answer: Cancel, Yes, No

    // Sets the text; Ask also hides "No". Show() or exec() shows it.
    void Prepare(const QString& text, bool withNo);
    int answer() const { return m_answer; }

    // Shows a fresh box and returns the answer: window-modal over `over`
    // (Cancel when that window went under it), else application-modal over
    // the active window; under the title of the window it shows over.
    static int Message(const QString& text, QWidget* over = nullptr);
    static int Ask(const QString& text, QWidget* over = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static int run(const QString& text, bool withNo, QWidget* over);

    int m_answer = kCancel;
    bool m_answered = false;
};
