/*
 * Keeps the shared state of an editor window in step with its life on screen: its open flag,
 * clean-up row, Edit-menu operations and the requests made when it comes to the front. Widget
 * events arrive through windowEvent, which updates the flag on show and hide and calls activated
 * or withdrawEditOps as the window gains or loses activation. activated then decides, from the
 * prompt count and two time stamps, whether onActivated runs or the activation is passed over.
 * Prompts report their start and end, which feeds both that decision and the refusal to close.
 */
#include "windows/frame/EditorWindow.h"

#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "state/EditorFront.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <string>

namespace W = Win_Manage_Module;

// The timer starts at the first call, so early readings are near 0. Only differences between
// readings mean anything, which is why "no stamp yet" needs m_activatedOnce and -1, not 0.
std::function<qint64()> EditorWindowBase::Clock = [] {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
};

EditorWindowBase::EditorWindowBase(QWidget* self) : m_self(self) {
    // The instrument switched off and on has forgotten what the window showed:
    // an open window asks again, as when it came to the front.
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::instrumentReturned, self, [this] {
        if (!m_self->isVisible())
            return;
        Platform::Guarded("asking again after the instrument came back", [this] {
            m_declined = false;
            onInstrumentReturned();
            // Stamped after the asking, so time spent in it does not use up the grace period; -1
            // means no focus is expected back.
            m_askedAgainAt = InstrumentPresence::ReturnJustAsked ? Clock() : -1;
        });
    });
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::instrumentAnsweredFirst, self,
                     [this] {
                         if (!m_self->isVisible())
                             return;
                         Platform::Guarded("asking once the instrument first answered", [this] {
                             m_declined = false;
                             onInstrumentAnsweredFirst();
                         });
                     });
}

// This base is destroyed before the widget base of EditorWindow, so m_self is still a live widget
// here. The flag is written through its pointer, so the flag variable must outlive the window.
EditorWindowBase::~EditorWindowBase() {
    setOpen(false);
    withdrawEditOps();
    if (m_cleanUpRow > 0)
        W::CleanUpClose[size_t(m_cleanUpRow)] = nullptr;
}

// A window drives one flag at a time: each overload drops the other kind, then brings the new flag
// in line with the current visibility.
void EditorWindowBase::SetOpenFlag(bool& flag) {
    m_flag = &flag;
    m_count = nullptr;
    setOpen(m_self->isVisible());
}

void EditorWindowBase::SetOpenFlag(int& flag) {
    m_count = &flag;
    m_flag = nullptr;
    setOpen(m_self->isVisible());
}

void EditorWindowBase::SetCleanUpName(const char* window) {
    int row = 1;
    while (row < int(W::CleanUpClose.size()) && qstrcmp(W::CleanUpWindow(row), window) != 0)
        ++row;
    // Row 0 stands for "none", so the search starts at 1; an unknown name is logged and leaves the
    // table untouched.
    if (row >= int(W::CleanUpClose.size())) {
        Platform::LogError("editor window", (std::string("no clean-up row named ") + window).c_str());
        return;
    }
    m_cleanUpRow = row;
    W::CleanUpClose[size_t(row)] = [window = QPointer<QWidget>(m_self)] {
        if (window)
            window->close();
    };
}

void EditorWindowBase::SetEditOps(int code, W::EditOps ops) {
    // The old operations go first, because withdrawEditOps erases by m_editCode; with the new code
    // already set, the old entry would stay in the map.
    withdrawEditOps();
    m_editCode = code;
    m_editOps = std::move(ops);
    // An already active window gets no further activate event, so the operations are put in
    // through activated, which may also run onActivated.
    if (m_self->isActiveWindow())
        activated();
}

void EditorWindowBase::SetForgetsEditAddress() {
    m_forgetsEditAddress = true;
}

void EditorWindowBase::SetUpForm(QWidget* window, const QString& title, QSize size, Qt::WindowFlags flags) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->setWindowFlags(flags);
    window->setFixedSize(size);
}

bool EditorWindowBase::CloseKey(QWidget* window, QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape && !event->matches(QKeySequence::Close))
        return false;
    window->close();
    return true;
}

bool EditorWindowBase::WindowKeys(QWidget* window, QKeyEvent* event, int context1, int context2) {
    if (CloseKey(window, event))
        return true;
    const QString key = W::KeyCodeText(*event);
    return !key.isEmpty() &&
           W::Win_Key_Down(window, context1, context2, key, event->modifiers().testFlag(Qt::ControlModifier));
}

void EditorWindowBase::ShowInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void EditorWindowBase::windowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // A window the user minimised or restored stays open all along.
        if (!event->spontaneous())
            setOpen(true);
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            setOpen(false);
        break;
    case QEvent::WindowActivate:
        activated();
        break;
    case QEvent::WindowDeactivate:
        withdrawEditOps();
        break;
    default:
        break;
    }
}

void EditorWindowBase::setOpen(bool open) {
    if (m_flag)
        *m_flag = open;
    if (m_count)
        *m_count = open ? 1 : 0;
}

void EditorWindowBase::activated() {
    // Done before the tests below, so an activation that is passed over still gives the window its
    // menu operations back. Code 0 means it has none.
    if (m_editCode != 0 && !m_editOpsIn) {
        W::EditorEditOps[m_editCode] = m_editOps;
        m_editOpsIn = true;
        EditorFront::CameToFront(m_editCode);
    }
    const qint64 now = Clock();
    // The window asked again for the instrument's return as the question
    // about it closed: the focus that question gives back (to whichever
    // window the window manager chooses, and later than kCoalesceMs) is that
    // ask, not a second one.
    const bool askedAgain = m_askedAgainAt >= 0 && now - m_askedAgainAt < kFocusGivenBackMs;
    // The stamp serves one activation only. Asked again at 5000, one at 6500 is passed over (1500
    // is under 2000), and the next is judged without it.
    m_askedAgainAt = -1;
    // A passed-over activation does not move m_lastActivation: after one taken at 1000, 1080 is
    // passed over but 1120 runs.
    if (m_prompts > 0 || askedAgain || (m_activatedOnce && now - m_lastActivation < kCoalesceMs)) {
        Platform::Guarded("window activation", [this] { onActivationPassedOver(); });
        return;
    }
    m_activatedOnce = true;
    m_lastActivation = now;
    Platform::Guarded("window activation", [this] {
        m_declined = false;
        onActivated();
        if (m_forgetsEditAddress && !m_declined && m_self->isVisible())
            ModelOutbound::current().forgetEditAddress();
    });
}

void EditorWindowBase::withdrawEditOps() {
    // Without this test a window already in the back could erase operations that another window
    // has since put in under the same code.
    if (!m_editOpsIn)
        return;
    m_editOpsIn = false;
    W::EditorEditOps.erase(m_editCode);
    EditorFront::Left(m_editCode);
}

bool EditorWindowBase::RefusesClose(QEvent* event) {
    if (m_loops == 0)
        return false;
    event->ignore();
    Platform::SayOnWindow(*m_self, QCoreApplication::translate(
                                       "EditorWindow", "The window does not close while its question, menu or wait is open."));
    return true;
}

// Counters, not flags, since prompts can nest. Each prompt holds back activations, but only those
// running a loop hold back a close, so promptGone must get the same runsLoop value.
void EditorWindowBase::promptShown(bool runsLoop) {
    ++m_prompts;
    if (runsLoop)
        ++m_loops;
}

void EditorWindowBase::promptGone(bool runsLoop) {
    --m_prompts;
    // The activation that gives the window back the focus counts as the one before the prompt.
    m_activatedOnce = true;
    // A prompt gone at 3000 makes the focus returning at 3040 fall within kCoalesceMs, so it is
    // passed over.
    m_lastActivation = Clock();
    if (runsLoop)
        --m_loops;
}
