#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QPushButton;

// The modal wait of a layer command: it says what the instrument is doing
// and waits for the channel's program common part asked for afterwards (or,
// for a layer copy, for the layer asked for). It ends when that part arrives,
// when the time-out passes or when the user cancels; the window is shown only
// while the wait actually runs.
class LayerCommandWait : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Arrived, TimedOut, Cancelled };

    LayerCommandWait(int channel, const QString& text, QWidget* parent = nullptr);
    // Waits for that layer of the channel's edit program instead.
    LayerCommandWait(int channel, int layer, const QString& text, QWidget* parent = nullptr);
    ~LayerCommandWait() override;

    bool arrived() const { return m_outcome == Outcome::Arrived; }
    // Waits (modal) unless the part has already arrived.
    Outcome Wait(int timeoutMs);

    QLabel* Text() const { return m_text; }
    QPushButton* CancelButton() const { return m_cancel; }
    // The wait on show, or null.
    static LayerCommandWait* Current();

private:
    void build(const QString& text);
    void finish(Outcome outcome);

    QLabel* m_text;
    QPushButton* m_cancel;
    QTimer m_deadline;
    Outcome m_outcome = Outcome::TimedOut;
    bool m_ended = false;
};
