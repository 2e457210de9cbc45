#include "app/MessageBoxPrompt.h"

#include "windows/frame/EditorWindow.h"
#include "windows/frame/MsgWin.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxPrompt& MessageBoxPrompt::instance() {
    static MessageBoxPrompt prompt;
    return prompt;
}

// The window under a box takes its focus back when the box closes; that
// activation is ours, not the user's coming back to the window.
void MessageBoxPrompt::message(const QString& text) {
    PromptGuard guard(QApplication::activeWindow());
    QMessageBox::information(nullptr, QString(), text);
}

bool MessageBoxPrompt::askYesNo(const QString& question) {
    PromptGuard guard(QApplication::activeWindow());
    return QMessageBox::question(nullptr, QString(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

int MessageBoxPrompt::askInBox(const QString& question, bool withNo) {
    PromptGuard guard(QApplication::activeWindow());
    return withNo ? MsgWin::Message(question) : MsgWin::Ask(question);
}

void MessageBoxPrompt::refuseAndQuit(const QString& text) {
    PromptGuard guard(QApplication::activeWindow());
    QMessageBox::warning(nullptr, QString(), text);
    QCoreApplication::exit(0);
}

Platform::UserPrompt::ThreeWay MessageBoxPrompt::askThreeWay(QObject* owner, const QString& title,
                                                             const QString& question) {
    const auto b = QMessageBox::question(qobject_cast<QWidget*>(owner), title, question,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Cancel);
    return b == QMessageBox::Yes ? ThreeWay::Yes : b == QMessageBox::No ? ThreeWay::No : ThreeWay::Cancel;
}
