#pragma once

#include "midi/TransferProgress.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <optional>

class InstrumentOperation;
class NQ1Class;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Static_Text;

// The bulk transmit dialog: sends a range of one kind's stored objects to the
// instrument and is the transmit queue's progress window in its large and
// mixed modes. It presents an instrument operation while the queue runs: every
// acknowledgement restarts its silence time-out, and a run that hears nothing
// for that long fails naming the message not acknowledged. It exists once; a
// closed dialog is gone.
class M_TRN : public QDialog, public TransferProgress {
public:
    struct Kind {
        int code;
        const char* caption; // RTT
        int first, last;     // the default range
        int bound;           // the highest number sent
        void (*spool)(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged);
    };
    // The kind of a code; null when the dialog has no such kind.
    static const Kind* FindKind(int code);

    // The open dialog, or a new one.
    static M_TRN* Get();
    // The open dialog; null when none is.
    static M_TRN* ifOpen();
    // Prepares the dialog for kind and shows it modally; false (nothing shown)
    // for a kind the dialog does not have.
    static bool ShowMe(int kind);

    Static_Text* StatT = nullptr;
    QProgressBar* PBar = nullptr;
    Static_Text* Stat = nullptr;
    QLabel* E_From_lab = nullptr;
    QLineEdit* E_From = nullptr;
    QLabel* E_To_Lab = nullptr;
    QLineEdit* E_To = nullptr;
    QPushButton* CancelCom = nullptr;
    QPushButton* StopCom = nullptr;
    QPushButton* StartCom = nullptr;

    int TrnType = 0;
    QString RTT;
    int IO_IDL = 0;
    int IO_IDH = 0;
    bool Check_If_exists = false;
    bool Started = false;

    // Start: runs the range, or continues the run this dialog stopped.
    void StartSending();
    void Hide_FromTo();
    void StopCom_Action();
    void CancelCom_Action();

    QStringList Failures() const { return m_failures; }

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
    void done(int result) override;

private:
    M_TRN();
    void Prepare(int kind);
    // The dialog's one modal wait: the range, then the run Start begins.
    int wait();
    // The queue runs or goes on: the wait for its next acknowledgement starts again.
    void awaitAcknowledgement();
    void stopWaiting();
    void NoAcknowledgement();
    void FieldEdited(QLineEdit* field);

    QStringList m_failures;
    bool m_closed = false;
    void ContinueRun();
    bool m_running = false;  // a queue runs with this dialog as its window
    bool m_choosing = false; // the range is being chosen (the dialog's first wait)
    bool m_startAsked = false;
    int m_runs = 0;                  // queues run with this dialog as their window
    std::optional<QPoint> m_shownAt; // where the range's wait stood, for the run's
    QPointer<InstrumentOperation> m_acknowledgement;
};
