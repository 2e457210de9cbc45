#pragma once

#include "platform/PromptGuard.h"
#include "state/Win_Manage_Module.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;

// What every editor window shares, whatever widget class it is built on:
// - its open flag (the flag model code tests before it touches the window)
//   is set while the window is shown and cleared when it hides or goes;
// - its row of the clean-up table closes it while it exists;
// - its Edit-menu operations are the Edit menu's while it is the active window;
// - onActivated() runs once per real activation: not while our own pop-up,
//   message box or dialog is over it (PromptGuard), and activations within
//   kCoalesceMs of the last one count as that one, and so does the first
//   within kFocusGivenBackMs of its asking again for the instrument's return
//   the user was just asked about (the focus the question gives back);
// - a close asked while a loop of its own runs over it (its box, its menu,
//   its wait) is held until that loop has returned: the code waiting in the
//   loop still uses the window;
// - a window that edits the instrument's edit buffer forgets the edit address
//   after each activation it takes (SetForgetsEditAddress).
// Windows follow the model's notifications with Follow(), which connects
// with the window as context, so Qt disconnects them when the window goes.
class EditorWindowBase : public PromptListener {
public:
    static constexpr qint64 kCoalesceMs = 100;
    static constexpr qint64 kFocusGivenBackMs = 2000;
    // Milliseconds of a monotonic clock; tests replace it.
    static std::function<qint64()> Clock;

    // The flag is true, or 1, while the window is shown.
    void SetOpenFlag(bool& flag);
    void SetOpenFlag(int& flag);
    // The window's name in the clean-up table (Win_Manage_Module::CleanUpWindow).
    void SetCleanUpName(const char* window);
    // The Edit menu's operations while this window is active, under its editor
    // code (Win_Manage_Module::kEditProgramCommon ... kEditMulti).
    void SetEditOps(int code, Win_Manage_Module::EditOps ops);
    // Another window may have sent edits while this one was in the back: each
    // activation the window takes ends by forgetting the edit address, so the
    // next edit message sends it whole. An activation is taken when
    // onActivated() returns normally with the window still shown and without
    // DeclineActivation().
    void SetForgetsEditAddress();

    // Fixed size, title and window flags; the window is deleted when it closes.
    static void SetUpForm(QWidget* window, const QString& title, QSize size, Qt::WindowFlags flags);
    // Escape and the platform's Close shortcut close the window; true when the key did.
    static bool CloseKey(QWidget* window, QKeyEvent* event);
    // The keys of a window that uses the common key handler: Escape and the
    // Close shortcut close it, Return, Enter and the arrows go to the active
    // control (with the two numbers), other typed keys play notes. True when
    // the key was taken; the window may be closed then.
    static bool WindowKeys(QWidget* window, QKeyEvent* event, int context1 = 0, int context2 = 0);
    // Shows the window, raised and active.
    static void ShowInFront(QWidget& window);

protected:
    explicit EditorWindowBase(QWidget* self);
    virtual ~EditorWindowBase();
    EditorWindowBase(const EditorWindowBase&) = delete;
    EditorWindowBase& operator=(const EditorWindowBase&) = delete;

    // Requests and refreshes that belong to the window's coming to the front.
    virtual void onActivated() {}
    // The instrument came back while the window is shown and has forgotten
    // what it showed: the window asks again, as when it comes to the front
    // unless it asks another way.
    virtual void onInstrumentReturned() { onActivated(); }
    // The instrument answered for the first time, the window open: as at a return.
    virtual void onInstrumentAnsweredFirst() { onInstrumentReturned(); }
    // An activation that onActivated() did not run for: it came under or
    // right after our own prompt, or within kCoalesceMs of the last one.
    virtual void onActivationPassedOver() {}
    // From onActivated(): this activation changes nothing (another window
    // stands for this one); the edit address stays.
    void DeclineActivation() { m_declined = true; }
    // Called by the window after its own handling of each event.
    void windowEvent(QEvent* event);
    // Called with each close event before the window sees it: true when the
    // close is refused, with a word on the window, while a loop of its own runs.
    bool RefusesClose(QEvent* event);

private:
    void promptShown(bool runsLoop) override;
    void promptGone(bool runsLoop) override;
    void setOpen(bool open);
    void activated();
    void withdrawEditOps();

    QWidget* m_self;
    bool* m_flag = nullptr;
    int* m_count = nullptr;
    int m_cleanUpRow = 0;
    int m_editCode = 0;
    Win_Manage_Module::EditOps m_editOps;
    bool m_editOpsIn = false;
    int m_prompts = 0;
    int m_loops = 0;
    qint64 m_lastActivation = 0;
    qint64 m_askedAgainAt = -1;
    bool m_activatedOnce = false;
    bool m_forgetsEditAddress = false;
    bool m_declined = false;
};

// The base of a window class T built on the widget class Base (QWidget, QDialog ...).
template <class T, class Base = QWidget> class EditorWindow : public Base, public EditorWindowBase {
public:
    // The window when it exists and is shown; never creates one.
    static T* ifOpen() {
        QWidget* w = s_live.data();
        return w && w->isVisible() ? static_cast<T*>(w) : nullptr;
    }

protected:
    template <class... Args>
    explicit EditorWindow(Args&&... args) : Base(std::forward<Args>(args)...), EditorWindowBase(this) {
        s_live = this;
    }

    // Connects a notification of the model to this window, with the window as context.
    template <class Sender, class Signal, class Slot>
    QMetaObject::Connection Follow(const Sender* sender, Signal signal, Slot slot) {
        return QObject::connect(sender, signal, this, std::move(slot));
    }

    bool event(QEvent* event) override {
        // A deferred delete ends the window inside Base::event: nothing may follow it.
        if (event->type() == QEvent::DeferredDelete)
            return Base::event(event);
        if (event->type() == QEvent::Close && RefusesClose(event))
            return true;
        // A loop run by the event (a box from closeEvent) may end the window too.
        const QPointer<QObject> self(this);
        const bool handled = Base::event(event);
        if (self)
            windowEvent(event);
        return handled;
    }

private:
    static inline QPointer<QWidget> s_live;
};
