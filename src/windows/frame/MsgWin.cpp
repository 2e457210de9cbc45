/*
 * Builds the modal question box and runs it in a nested event loop until a button is pressed.
 * Message and Ask both go through run(), which picks the window to lie over, makes a new box,
 * fills it with Prepare() and reads the answer back. A button's index is its answer throughout, so
 * the button table has to keep the order of the Answer enum.
 */
#include "windows/frame/MsgWin.h"

#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

MsgWin::MsgWin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("-"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(453, 87);
    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(20, 6, 413, 35);
    Stat->setAlignment(Qt::AlignCenter);
    Stat->setWordWrap(true);
    const struct {
        const char* caption;
        int left;
    } buttons[] = {{"Cancel", 346}, {"Yes", 254}, {"No", 162}};
    for (int i = 0; i < 3; ++i) {
        PushB[size_t(i)] = new QPushButton(tr(buttons[i].caption), this);
        PushB[size_t(i)]->setGeometry(buttons[i].left, 54, 80, 20);
        // Otherwise a focused Yes or No would become the default button and take the Return key
        // from Cancel.
        PushB[size_t(i)]->setAutoDefault(false);
        connect(PushB[size_t(i)], &QPushButton::clicked, this, [this, i] {
            m_answer = i;
            // Set before accept(), because closeEvent() refuses to close a box that has no answer
            // yet.
            m_answered = true;
            Declaration_Module::OKSelect = i;
            accept();
        });
    }
    PushB[kCancel]->setDefault(true);
    setTabOrder(PushB[kCancel], PushB[kNo]);
    setTabOrder(PushB[kNo], PushB[kYes]);
}

void MsgWin::Prepare(const QString& text, bool withNo) {
    PushB[kNo]->setVisible(withNo);
    Stat->setText(text);
}

void MsgWin::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        PushB[kCancel]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MsgWin::closeEvent(QCloseEvent* event) {
    if (!m_answered) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int MsgWin::run(const QString& text, bool withNo, QWidget* over) {
    // Code without a window: never over a window already closed (see PromptWindow).
    QWidget* asking = over ? over->window() : Platform::PromptWindow(Platform::NoWindow);
    QPointer<MsgWin> box = new MsgWin(asking);
    // Under the title of the window that asks, not a bare "-".
    if (asking && !asking->windowTitle().isEmpty())
        box->setWindowTitle(asking->windowTitle());
    if (over)
        box->setWindowModality(Qt::WindowModal);
    box->Prepare(text, withNo);
    box->exec();
    // The nested loop may have deleted the asking window and the box, its child, with it; the
    // QPointer is then null and the answer is Cancel.
    if (!box)
        return kCancel;
    const int answer = box->answer();
    delete box.data();
    return answer;
}

int MsgWin::Message(const QString& text, QWidget* over) {
    return run(text, true, over);
}

int MsgWin::Ask(const QString& text, QWidget* over) {
    return run(text, false, over);
}
