#pragma once

#include "midi/TransferProgress.h"

#include <QString>
#include <QStringList>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class Button_Class;
class InstrumentOperation;
class PBarClass;
class QLabel;

// The small borderless window that fetches fresh data from the instrument
// (the whole edit program of a channel, or the effect chain being edited) and
// then runs one queued action on it. It lends its status line, bar and close
// timer to the receive dispatcher, which it shares with the other transfers
// (it never replaces it). It presents an instrument operation: every piece
// the dispatcher brings restarts its silence time-out. Escape or Return
// cancel; a fetch the instrument stops answering ends after that time-out with
// a message naming the part that did not arrive; an action that fails closes
// the window and says why.
class M_REC_SM : public QDialog, public TransferProgress {
public:
    static constexpr int kWidth = 397;
    static constexpr int kHeight = 30;
    static inline int CloseMs = 200; // the fetched data stays up this long; tests shorten it

    // What runs once the data has arrived: the empty text when it did its
    // work, else what went wrong, for the user.
    using Action = std::function<QString()>;

    // The window, created hidden when there is none.
    static M_REC_SM& instance();
    static M_REC_SM* ifExists();
    ~M_REC_SM() override;

    QString FunctionX;
    int64_t RecType = 0;
    int64_t ChanX = 0;
    int64_t LayerX = 0;
    int64_t PrNo = 0;

    // Starts the fetch for key and returns; the action runs when the data is in.
    // Opening the waiting window again replaces the fetch: only the last action runs.
    void ShowMe(const QString& key, int64_t recType, int64_t channel, int64_t layer, int64_t program,
                Action action = {});
    // The same, returning once the window has closed: true when the action ran and did its work.
    bool ShowMeModal(const QString& key, int64_t recType, int64_t channel, int64_t layer, int64_t program,
                     Action action = {});
    // Runs the queued action (the close timer calls it) and closes.
    void Actions();
    // Cancels: closes without running the action.
    void CloseMe();

    Button_Class* StartCom() const { return m_startCom; }
    QLabel* Stat() const { return m_stat; }
    PBarClass* PBar() const { return m_bar; }
    QTimer& TimerClose() { return m_timerClose; }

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
    void paintEvent(QPaintEvent*) override;

private:
    M_REC_SM();
    bool start(const QString& key, int64_t recType, int64_t channel, int64_t layer, int64_t program,
               Action action);
    // The dispatcher forgets this window's request (only while it is this window's).
    void releaseDispatcher();
    void stopFetch();
    void place();
    void noAnswer();
    void finish(bool done, const QString& message);
    QString missingPart() const;
    // A piece came: the wait starts again, naming the part still to come.
    void heard();

    Button_Class* m_startCom;
    QLabel* m_stat;
    PBarClass* m_bar;
    QTimer m_timerClose;
    QPointer<InstrumentOperation> m_fetch;
    Action m_action;
    std::shared_ptr<bool> m_answer;
    QStringList m_failures;
    int m_maximum = 100;
    int m_maximumsSeen = 0; // the common part, then the info, set the bar's maximum
    int m_lastLayer = -1;   // the last layer reported arrived
    bool m_closed = false;
};
