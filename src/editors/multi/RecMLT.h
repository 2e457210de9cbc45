#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The multi receive pop-up behind the zone copy: it asks the instrument for
// one zone of its edit multi, waits for it (with a time-out and Cancel), and
// puts the zone that arrived into the zone copy buffer. A reply for another
// zone is stored in the edit multi as any reply is, but not copied.
class RecMLT : public QDialog {
public:
    static constexpr int kWidth = 302;
    static constexpr int kHeight = 36;
    static constexpr int kCopyZone = 110;
    // How long the pop-up waits for the zone; tests shorten it.
    inline static int TimeoutMs = 3000;

    // Starts an operation (110: copy zone) and waits until it ends; true
    // when the zone was copied. Refused, with the reason told, while a
    // transfer runs or another copy waits.
    static bool ShowMe(int code, int zone);
    // The pop-up while it waits; null otherwise.
    static RecMLT* ifOpen() { return s_open.data(); }
    // Binds the receive dispatcher's hooks and the copy command.
    static void StartUp();

    int FlagX = 0;
    int Exchange_A = 0;
    QLabel* Stat() const { return m_stat; }
    QPushButton* CancelButton() const { return m_cancel; }

    // A zone reply was stored into the edit multi.
    void Action(int zone);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RecMLT(int code, int zone, QWidget* parent);

    QLabel* m_stat;
    QPushButton* m_cancel;
    bool m_copied = false;
    bool m_timedOut = false;
    inline static QPointer<RecMLT> s_open;
};
