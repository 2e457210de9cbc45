#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

class Cnt_VtxCont;
class VtXCont;

// The pad value pop-up: a small borderless window with one combo box that
// lists a pad note's values; typing applies and sends them at once. Return,
// Enter or Escape closes it; when it loses the activation it hides and, a
// moment later, brings the window it was opened over to the front again.
class Cnt_STPOP_nor : public QWidget {
    Q_OBJECT
public:
    // The open pop-up, or a new hidden one.
    static Cnt_STPOP_nor& instance();
    // The open pop-up; null when none.
    static Cnt_STPOP_nor* ifOpen();

    // Lists the control's values and shows the pop-up at the screen position;
    // nothing for a control that is not a pad note. returnTo: the window
    // brought back to the front after the pop-up loses the activation; host:
    // the canvas that owns the control.
    void Show_Me(VtXCont& control, int64_t channel, int64_t layer, int64_t value, int left, int top,
                 int width, QWidget* returnTo = nullptr, QObject* host = nullptr);

    Cnt_VtxCont& Combo() { return *m_combo; }

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit Cnt_STPOP_nor(QWidget* parent = nullptr);

    Cnt_VtxCont* m_combo = nullptr;
    QPointer<QWidget> m_returnTo;
};
