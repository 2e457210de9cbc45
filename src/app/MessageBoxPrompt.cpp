#include "app/MessageBoxPrompt.h"

#include <QCoreApplication>
#include <QMessageBox>

MessageBoxPrompt& MessageBoxPrompt::instance() {
    static MessageBoxPrompt prompt;
    return prompt;
}

void MessageBoxPrompt::message(const QString& text) {
    QMessageBox::information(nullptr, QString(), text);
}

bool MessageBoxPrompt::askYesNo(const QString& question) {
    return QMessageBox::question(nullptr, QString(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxPrompt::refuseAndQuit(const QString& text) {
    QMessageBox::warning(nullptr, QString(), text);
    QCoreApplication::exit(0);
}
