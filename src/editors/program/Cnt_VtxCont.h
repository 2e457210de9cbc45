#pragma once

#include <QComboBox>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class VtXCont;

// The combo box of the pad value pop-up: it lists every value of a pad
// control that has a text, in ascending order, and while the user types it
// applies the first value whose text begins with what was typed.
class Cnt_VtxCont : public QComboBox {
    Q_OBJECT
public:
    explicit Cnt_VtxCont(QWidget* parent = nullptr);

    // Prepares the list for a control; false (nothing listed) for a control
    // that is not a pad note. host: the canvas that owns the control; once it
    // is gone the list applies nothing.
    bool Set_Cont(VtXCont& control, int64_t channel, int64_t layer, int64_t value, QObject* host = nullptr);
    // Applies the first entry the text begins (blanks around it dropped, a
    // leading "." read as "0."), ignoring letter case.
    void ChangeValue(const QString& text);

    const std::vector<QString>& Capt() const { return m_capt; }
    const std::vector<int64_t>& ValInx() const { return m_valInx; }
    int64_t MinX = 0;
    int64_t MaxX = 0;
    int64_t OldValue = 0;
    int64_t xChan = 0;
    int64_t xLay = 0;
    bool BlockMe = false;

signals:
    // Return or Enter (after applying the text) or Escape: the pop-up closes.
    void Done();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Make_PAD();

    QPointer<QObject> m_host;
    bool m_hosted = false;
    VtXCont* m_control = nullptr;
    std::vector<QString> m_capt;
    std::vector<int64_t> m_valInx;
};
