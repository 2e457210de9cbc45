#pragma once

#include "midi/TransferProgress.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// The transmit queue: complete SysEx messages sent the first at once and each
// further one when the instrument acknowledges the previous one, never by a
// timer, with a modal progress window while it runs.
class SpoolClass {
public:
    enum class Result { Idle, Running, Done, Cancelled, Failed };

    QList<QByteArray> Item;
    int Count = 0;
    QStringList ItemDesc;
    int Pointer = 0;
    ProgressLink WindX; // the attached progress window (status line and bar)
    QString Flag;
    bool Pause = false;
    bool Paused = false;
    bool Stop = false;
    bool Stoped = false;
    QList<int> itemType;
    // The caller tells the user how the run ended: a silence or a refusal
    // closes the progress window at once, without words. Cleared by each run.
    bool CallerTells = false;

    void Add(const QByteArray& message, const QString& description, int kind);
    // Runs action once, when the instrument acknowledges the message added last.
    void OnAcknowledged(std::function<void()> action);
    // Stored objects queued on this queue since it was filled, by type and number.
    bool Holds(int type, int64_t number) const { return m_queued.count({type, number}) > 0; }
    void MarkQueued(int type, int64_t number) { m_queued.insert({type, number}); }
    // One acknowledgement arrived: sends the next message, or ends the run once
    // the last message has been acknowledged.
    void Send();
    void Finish();
    void Contin();
    // An error status reply during the run: shown, the run waits for the user.
    void NQ1ERRORMESS(const QByteArray& text);
    // A negative acknowledgement: the run ends as failed and says why.
    void Refused(int reason, const QString& why);
    // 0 large (transmit dialog), 1 small (progress window), 2 mixed; returns
    // when the run has ended and its window has closed.
    void Start(int mode);
    void Clear();
    void Update(int index);

    Result Outcome() const { return m_result; }
    QString OutcomeText() const { return m_outcomeText; }
    // How many messages had gone out when the last run ended.
    int Sent() const { return m_sent; }

    // The transmit dialog for modes 0 and 2 (subsystem of the bulk dialogs);
    // unset, the progress window serves all modes. The flag asks to hide the range fields.
    inline static std::function<TransferProgress*(bool hideRange)> TransmitDialog;
    // The progress window of mode 1; unset, the transfer progress window.
    inline static std::function<TransferProgress*()> SmallWindow;

private:
    void Run(TransferProgress* window, bool firstShowsNext);
    void End(Result result, const QString& text);
    void Acknowledged(int index);

    Result m_result = Result::Idle;
    QString m_outcomeText;
    std::vector<std::function<void()>> m_onAck; // by message index
    int m_ackedThrough = -1;
    int m_sent = 0;
    std::set<std::pair<int, int64_t>> m_queued;
};
