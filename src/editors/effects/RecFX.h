#pragma once

#include "model/EditObjects.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

// "Receiving": the effect transfer window. An operation on the chain being
// edited is one list of steps; each sends one message (or nothing) and waits
// for its answer: the chain, a box, every box of the chain, or the
// instrument's status reply to the message (its key: the command byte, the
// channel, the chain and the box). The next step starts on the answer. A
// refusal, a time-out or Cancel ends the operation; the report then says
// which steps were done and which did not come. The window is modal while
// the operation runs; MIDI input keeps flowing.
class RecFX : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 302;
    static constexpr int kHeight = 60;
    // How long a step waits for its answer (tests shorten it).
    static inline int TimeoutMs = 3000;

    // Action: the dispatcher's acknowledgement under the step's code (flag).
    enum class Await { Nothing, Chain, Box, AllBoxes, Status, Action };
    struct Step {
        QString status;             // the status line while it runs
        std::function<bool()> send; // false: nothing went out (the step fails)
        Await await = Await::Nothing;
        int box = 0;      // Await::Box
        QByteArray key;   // Await::Status: command, channel, chain, box
        QString done;     // what the step did, for a report
        QString refusal;  // why the step ends when send gives false
        QString waitsFor; // what it waits for, for a report ("the chain", "box 3")
        int flag = 0;     // the code the dispatcher reads while the step waits (1014: a page sent)
    };
    struct Result {
        bool ok = false;
        bool cancelled = false;
        QString report; // on failure: what was done and what did not come
    };

    // The operation running now, or null.
    static RecFX* Running();
    // Runs steps on chain over `over` and returns when they have ended.
    static Result Run(QWidget* over, ChainRef chain, std::vector<Step> steps);
    // Binds the status-reply hook and the code and action hooks of the receive dispatcher.
    static void StartUp();

    // The steps of a reload: ask for the chain, then wait for every box
    // (the editor asks for each box when the chain comes).
    static std::vector<Step> ReloadSteps(int channel, ChainRef chain);
    // The key of a box command as the instrument's status reply repeats it.
    static QByteArray BoxKey(int command, int channel, int chain, int box);

    QLabel& Stat() const { return *m_stat; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RecFX(QWidget* parent, ChainRef chain, std::vector<Step> steps);
    void startStep();
    void stepDone();
    void fail(const QString& why, bool cancelled = false);
    bool takeStatus(const MemoryBlock& reply);
    void chainArrived(int chain);
    void boxArrived(int chain, int box);

    ChainRef m_chain;
    std::vector<Step> m_steps;
    size_t m_at = 0;
    int m_boxesSeen = 0;
    std::vector<bool> m_boxSeen;
    QStringList m_done;
    Result m_result;
    bool m_finished = false;
    QLabel* m_stat = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_timeout;
};
