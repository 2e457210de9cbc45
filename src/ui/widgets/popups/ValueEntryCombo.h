#pragma once

#include "ui/widgets/popups/ValueList.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class PromptGuard;
class QStringListModel;

// The combo box of the value-entry pop-ups: its rows are a value list, and it
// hands values to the control it is bound to. Typed text chooses the first
// row whose caption begins with it (letter case ignored); a row picked from
// the drop-down gives its own value. Enter and Return apply and close;
// Escape closes, and the values applied while typing stay.
class ValueEntryCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ValueEntryCombo(QWidget* parent = nullptr);
    ~ValueEntryCombo() override;

    // Virtual controls take every change of the text at once; canvas controls
    // only on Enter and Return.
    bool applyWhileTyping = false;

    ValueList& list() { return m_list; }
    const ValueList& list() const { return m_list; }
    // Shows the list's rows and empties the text.
    void showList();

    // Binds the control the values go to, with the value it has now.
    void bind(std::function<void(int64_t)> apply, int64_t oldValue);
    // Forgets the control: nothing typed later reaches it.
    void unbind();
    bool isBound() const { return static_cast<bool>(m_apply); }

    int64_t OldValue = 0;
    int64_t NewValue = -9888;

    // Applies a text to the bound control; the value chosen, or none.
    std::optional<int64_t> ChangeValue(const QString& text);

signals:
    // Enter, Return or Escape: the owner window closes.
    void closeRequested();

protected:
    // Called when the combo box forgets its control.
    virtual void onUnbind() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyValue(int64_t value);
    void picked(int row);
    void edited(const QString& text);
    bool handleKey(int key);

    ValueList m_list;
    QStringListModel* m_model = nullptr;
    std::function<void(int64_t)> m_apply;
    int m_pickedRow = -1;
};

// The one-line window around a value-entry combo box: opened at a point,
// hidden when another window takes the activation (the window the control
// lives in comes back to the front 100 ms later), deleted when closed.
class ValueEntryWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the combo box the window holds (the kind of its controls).
    ValueEntryWindow(bool modal, ValueEntryCombo* combo, QWidget* parent = nullptr);
    ~ValueEntryWindow() override;

    ValueEntryCombo* Combo() const { return m_combo; }
    QTimer* Timer1() const { return m_timer; }
    // The window brought back after a loss of activation.
    QPointer<QWidget> TheForm;

    // Shows the window at (left, top), width wide, with an empty text.
    void ShowAt(int left, int top, int width);
    // Hides and forgets the control; the window stays for the next opening.
    void Event_Deactivate();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window the pop-up was opened over: hidden, closed or deleted, it
    // takes the pop-up with it and is never brought back.
    void followForm();
    void formGone();

    ValueEntryCombo* m_combo;
    QTimer* m_timer;
    QPointer<QWidget> m_followed;
    QMetaObject::Connection m_followedGone;
    // Keeps the host window from treating its return to the front as a new
    // activation while the pop-up is over it.
    std::unique_ptr<PromptGuard> m_guard;
};
