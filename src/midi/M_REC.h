#pragma once

#include "midi/TransferProgress.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Static_Text;

// The bulk receive dialog: reads a range of one kind's objects from the
// instrument into the object store through the object-protocol engine, which
// shows its progress here. At the end the kind's working copy is saved and the
// lists that show the kind are repainted. It exists once; a closed dialog is gone.
class M_REC : public QDialog, public TransferProgress {
public:
    struct Kind {
        int code;
        const char* caption; // RTT
        int type;            // the object type of the object protocol
        int first, last;     // the default range
        int requestLength;   // IO_RegLen
        int bound;           // the highest number the To field takes
    };
    static const Kind* FindKind(int code);

    static M_REC* Get();
    static M_REC* ifOpen();
    // Renews the engine, prepares the dialog for kind and shows it modally;
    // false (nothing shown) for a kind the dialog does not have.
    static bool ShowMe(int kind);
    // The same with the From and To fields preset to first and last.
    static bool ShowMeRange(int kind, int first, int last);

    Static_Text* StatT = nullptr;
    QProgressBar* PBar = nullptr;
    Static_Text* Stat = nullptr;
    QLabel* Stat1 = nullptr;
    QLineEdit* E_From = nullptr;
    QLabel* Stat11 = nullptr;
    QLineEdit* E_To = nullptr;
    QPushButton* CancelCom = nullptr;
    QPushButton* StartCom = nullptr;
    QTimer TimerClose;
    static inline int CloseMs = 200; // the finished scan stays up this long; tests shorten it

    int RecType = 0;
    QString RTT;
    int IO_Type = 0;
    int64_t IO_ID = 0;
    int64_t IO_Rec_Lim = 0;
    int64_t IO_Ofs = 0;
    int64_t IO_RegLen = 0;

    void StartCom_Action();
    void CancelCom_Action();
    // The end of a scan: stop, the kind's close actions, close (or, when
    // objects failed, stay open naming them).
    void CloseActions();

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
    M_REC();
    void Prepare(int kind);
    void FieldEdited(QLineEdit* field, bool upper);
    int Bound() const;
    void keepWhatArrived();
    void showFailures();
    // Shows text wrapped and grows the dialog until the line holds it (never
    // shrinking while the dialog is open, so a long line that comes and goes
    // does not make it jump); false, nothing changed, beyond kMostLines lines.
    bool showWrapped(const QString& text, const QString& tip);
    static constexpr int kMostLines = 5;

    QStringList m_failures;
    QString m_status; // the status line whole; wrapped where it is longer than the line
    bool m_closed = false;
    bool m_scanning = false;
    bool m_finished = false;
};
