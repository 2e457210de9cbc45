#pragma once

#include "midi/TransferProgress.h"
#include "model/InstrumentOperation.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

// The presenter of an instrument operation that blocks: a small modal window
// with the operation's status and a Cancel. It shows; the operation owns the
// time-out and the answers. Engines that drive it as a transfer window make
// the operation hear them, so a flowing answer never times out.
class OperationWindow : public QDialog, public TransferProgress {
    Q_OBJECT
public:
    static constexpr int kWidth = 302;
    static constexpr int kHeight = 36;

    // Runs steps over `over` (null: the active window) and returns when they
    // have ended; the window shows only while the operation waits. A window
    // under it that goes takes it along: the result is then Cancelled.
    static InstrumentOperation::Result Run(QWidget* over, std::vector<InstrumentOperation::Step> steps,
                                           const QString& objectName = QStringLiteral("OperationWindow"));
    // The window on show, or null.
    static OperationWindow* Current();

    QLabel* Stat() const { return m_stat; }
    QPushButton* CancelButton() const { return m_cancel; }
    InstrumentOperation& Operation() const { return *m_op; }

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
    void closeEvent(QCloseEvent* event) override;

private:
    OperationWindow(QWidget* parent, std::vector<InstrumentOperation::Step> steps);

    InstrumentOperation* m_op;
    QLabel* m_stat;
    QPushButton* m_cancel;
    QStringList m_failures;
};

// The presenter of an operation that does not block: a window's status line.
// When the operation ends without its answer the line says what did not come
// and the user is asked whether to ask again; Cancel ends it quietly. A No
// stands: from then on the window's own asks (its opening, activations, pages,
// the instrument's return) only say their outcome on the line, until the user
// asks (a button, a menu entry, the line itself). With no instrument connected
// nothing is offered: the line says so.
class OperationLine : public QObject {
    Q_OBJECT
public:
    using Build = std::function<std::vector<InstrumentOperation::Step>()>;
    using Show = std::function<void(const QString& text)>;

    // owner: the window whose line it is (the line goes with it).
    OperationLine(QObject* owner, Show show);
    ~OperationLine() override;

    // The window's own ask: starts the steps build gives; one running before
    // is cancelled quietly.
    void Start(Build build);
    // The same, asked by the user: a wait that ends without its answer offers
    // to ask again whatever was answered before.
    void StartAsked(Build build);
    // The user asks again for what was asked last; false when nothing was.
    bool AskAgain();
    // A click on control (the line itself) asks again once a wait ended without its answer.
    void AskAgainOn(QWidget* control);
    void Cancel();
    bool Running() const;
    // The user said No to asking again, and has not asked since.
    bool Declined() const { return m_declined; }
    // The last wait ended without its answer.
    bool Missed() const { return m_missed; }
    // Off: a time-out is only shown on the line (the window says it its own way).
    void SetOffersAgain(bool offers) { m_offersAgain = offers; }
    InstrumentOperation* Operation() const { return m_op.data(); }

    // The words of a wait that ended without its answer while no instrument is connected.
    static QString NotConnectedText(const QString& report);
    // What a window says of what it shows while no instrument answers: what
    // was not received, why (the connection's words), how to connect when
    // those do not say it, and then when it comes.
    static QString NotReceivedText(const QString& what, const QString& then);
    // No instrument answers on the ports chosen (none chosen, it went, the
    // MIDI server stopped): asking it would wait for nothing.
    static bool NoInstrument();

signals:
    void ended(const InstrumentOperation::Result& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(Build build, bool byUser);
    void finished(const InstrumentOperation::Result& result);
    bool otherModalWindow() const;

    Show m_show;
    Build m_build;
    QPointer<InstrumentOperation> m_op;
    QPointer<QWidget> m_againControl;
    bool m_offersAgain = true;
    bool m_asking = false;   // the question is up
    bool m_byUser = false;   // the running wait was asked by the user
    bool m_declined = false; // no to the question: the window's own asks say it on the line only
    bool m_missed = false;
};
