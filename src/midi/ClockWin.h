#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class IOClass;

// Owner of the one-shot timers of the object protocol and the editors: the
// repeat request of an unanswered open, the deferred layer, zone and common
// requests, and the double-click time of the owner-drawn lists.
class ClockWin : public QObject {
public:
    static ClockWin& instance();

    bool A_CPL_ON = false;
    bool A_CSZ_ON = false;
    int64_t nOb_Type = 0; // the last object whose open was repeated
    int64_t nOb_ID = 0;

    QTimer& PrgCOMM_snd() { return m_prgCommSnd; }
    QTimer& A_ALG() { return m_aAlg; }
    QTimer& A_CPL() { return m_aCpl; }
    QTimer& A_CSZ() { return m_aCsz; }
    QTimer& TW_Cancel_DnlCick() { return m_cancelDblClick; }
    QTimer& TimerRR() { return m_timerRR; }

    void PrgCOMM_snd_Action();
    void A_ALG_Action();
    void A_CPL_Action();
    void A_CSZ_Action();
    void TW_Cancel_DnlCick_Action();
    void TimerRR_Action();
    // What the transfer window says while the instrument is away, waiting at object id.
    static QString AwayText(int64_t id);
    // How often a question about a silent object looks whether the transfer
    // moved past it; tests shorten it.
    static inline int WithdrawCheckMs = 100;

private:
    ClockWin();
    enum class GoOn { Yes, No, MovedOn };
    // Asks whether to go on at the engine's silent object; MovedOn when the
    // transfer moved past it while the question was up.
    GoOn AskGoOn(IOClass& engine);

    bool m_asking = false; // the question about a silent object is up

    QTimer m_prgCommSnd;
    QTimer m_aAlg;
    QTimer m_aCpl;
    QTimer m_aCsz;
    QTimer m_cancelDblClick;
    QTimer m_timerRR;
};
