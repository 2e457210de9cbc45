#pragma once

#include "midi/TransferProgress.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class Button_Class;
class InstrumentOperation;
class PBarClass;
class QLabel;

// The small modal transfer window: a status line, a progress bar and a
// Cancel button. It starts a read from the instrument, lends the engines its
// controls and waits; the engines end it through the close timer. A transfer
// with failed objects stays open with their list until the user closes it.
// Receives through the dispatcher and transmit queues it shows are presented
// instrument operations: every piece the engine brings restarts the silence
// time-out, after which the window says what did not come.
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
    // The full bar stays up this long before the window closes; tests shorten it.
    static inline int CloseMs = 20;

    // Starts the operation of kind functionX and returns when the window has closed.
    void ShowRecR(int functionX, int recType, int chanX, int layerX, int prNo);
    // The completion step, run once by the close timer.
    void Actions();

    // The window shows a transmit queue: each message must be acknowledged
    // before the silence time-out, else the run fails naming the message.
    // When the queue's caller tells the user itself, the silence closes the
    // window at once instead.
    void AwaitAcknowledgements(bool callerTells = false);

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
    // Waits for the engine's pieces: the silence time-out starts.
    void awaitEngine(const QString& waitsFor);
    // What the receive of FunctionX waits for, in the report's words.
    QString awaited() const;
    void stopWaiting();
    void heard();
    void NoAnswer();
    // Ends the wait and shows text with the button to close.
    void fail(const QString& text);

    QStringList m_failures;
    int m_maximum = 100;
    bool m_closed = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_acknowledgements = false;
    bool m_callerTells = false;
    QPointer<InstrumentOperation> m_wait; // while a receive or a queue waits for its next reply
};
