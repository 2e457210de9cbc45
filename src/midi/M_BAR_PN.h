#pragma once

#include "midi/TransferProgress.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class Button_Class;
class PBarClass;
class QLabel;

// The small modal transfer window: a status line, a progress bar and a
// Cancel button. It starts a read from the instrument, lends the engines its
// controls and waits; the engines end it through the close timer. A transfer
// with failed objects stays open with their list until the user closes it.
class M_BAR_PN : public QDialog, public TransferProgress {
public:
    // The open window, or a new one.
    static M_BAR_PN* Get();

    int64_t PrNo = 0;
    int64_t RecType = 0;
    int64_t LayerX = 0;
    int64_t FunctionX = 0;
    int64_t ChanX = 0;

    QLabel* Stat = nullptr;
    PBarClass* PBar = nullptr;
    Button_Class* Cancel = nullptr;
    QTimer TimerClose;

    // Starts the operation of kind functionX and returns when the window has closed.
    void ShowRecR(int functionX, int recType, int chanX, int layerX, int prNo);
    // The completion step, run once by the close timer.
    void Actions();

    // How long a receive from the instrument may go without a reply before
    // the window says that nothing arrived.
    static inline int ReplyTimeoutMs = 4000;

    // The window shows a transmit queue: each message must be acknowledged
    // within ReplyTimeoutMs, else the run fails naming the message.
    void AwaitAcknowledgements();

    QStringList Failures() const { return m_failures; }
    bool CancelledByUser() const { return m_cancelled; }

    // TransferProgress
    QObject* Guard() override { return this; }
    QString StatusText() const override;
    void SetStatusText(const QString& text) override;
    void SetMaximum(int maximum) override;
    void SetValue(int value) override;
    void FireClose() override;
    void ReportFailure(const QString& line) override;
    void ShowModal() override;
    void CloseNow() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    M_BAR_PN();
    void UserClose();
    void NoAnswer();

    QStringList m_failures;
    int m_maximum = 100;
    bool m_closed = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_acknowledgements = false;
    QTimer m_noAnswer; // runs while a receive waits for its next reply
};
