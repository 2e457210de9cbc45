#pragma once

#include "midi/TransferProgress.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>

#include <functional>

// A transfer window without a screen: records what the engines show and
// runs a script in place of the modal wait.
class FakeTransferWindow : public QObject, public TransferProgress {
public:
    QString Text = "-";
    int Maximum = 100;
    int Value = 0;
    int CloseFired = 0;
    bool Closed = false;
    QStringList Failures;
    std::function<void()> WhileShown; // runs inside ShowModal

    QObject* Guard() override { return this; }
    QString StatusText() const override { return Text; }
    void SetStatusText(const QString& text) override { Text = text; }
    void SetMaximum(int maximum) override { Maximum = maximum; }
    void SetValue(int value) override { Value = value; }
    void FireClose() override { ++CloseFired; }
    void ReportFailure(const QString& line) override { Failures.append(line); }
    // Runs the script, or else the event loop until the window is closed.
    void ShowModal() override {
        if (Closed)
            return;
        if (WhileShown) {
            WhileShown();
            return;
        }
        QDeadlineTimer deadline(20000);
        while (!Closed && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void CloseNow() override { Closed = true; }
};
