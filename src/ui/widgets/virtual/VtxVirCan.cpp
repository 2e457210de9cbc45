/*
 * Connects one canvas to one control: the picture the control returns is painted, and input goes
 * back to it with the stored channel and layer. Positions are shifted from canvas to page
 * coordinates on the way. A press, release, wheel turn or key may end the canvas itself, so those
 * handlers hold a QPointer and touch members afterwards only while it is still set.
 */
#include "ui/widgets/virtual/VtxVirCan.h"

#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPointer>

VtxVirCan::VtxVirCan(QWidget* parent) : Platform::Canvas(parent) {
    // Without tracking, Qt reports moves only while a button is held, and the hover position that
    // the wheel handler reuses would go stale.
    setMouseTracking(true);
}

void VtxVirCan::Initialize(VtXVirPRGCont* control, int64_t channel, int64_t layer) {
    m_control = control;
    m_channel = channel;
    m_layer = layer;
    if (control)
        setFixedSize(static_cast<int>(control->width), static_cast<int>(control->Height));
    update();
}

void VtxVirCan::Event_Paint(Graphics& g) {
    if (!m_control || !m_control->Visible)
        return;
    // The local keeps the returned picture held while drawPicture reads it through the raw
    // pointer.
    auto face = m_control->ImageX(m_channel, m_layer);
    g.drawPicture(face.get(), 0, 0);
}

bool VtxVirCan::Event_MouseDown(int x, int y) {
    if (!m_control)
        return false;
    bool taken = false;
    {
        // The flag is static and thus shared by all controls. It describes this press only;
        // putting back the saved value, not false, keeps an outer press right when presses nest.
        const bool saved = VtXVirPRGCont::ContextualPress;
        VtXVirPRGCont::ContextualPress = isContextualClick();
        // The control may run a menu whose loop closes this window.
        const QPointer<VtxVirCan> self(this);
        // With the control at Left 30, a press at canvas x 5 arrives as 35.
        taken = m_control->EH_MouseDown(m_channel, m_layer, x + m_control->Left, y + m_control->Top);
        VtXVirPRGCont::ContextualPress = saved;
        if (!self)
            return false;
    }
    if (taken)
        update();
    return taken;
}

void VtxVirCan::Event_MouseDrag(int x, int y) {
    if (!m_control)
        return;
    m_control->EH_MouseDrag(m_channel, m_layer, x + m_control->Left, y + m_control->Top);
    update();
}

void VtxVirCan::Event_MouseUp(int x, int y) {
    if (!m_control)
        return;
    const QPointer<VtxVirCan> self(this);
    m_control->EH_MouseUp(m_channel, m_layer, x + m_control->Left, y + m_control->Top);
    if (self)
        update();
}

bool VtxVirCan::Event_MouseWheel(int, int, int, int dy) {
    // An unbound canvas takes no input: the wheel goes on to what lies under it.
    if (!m_control)
        return false;
    {
        const QPointer<VtxVirCan> self(this);
        // The wheel event's own position is ignored; the point of the last Event_MouseMove is
        // used, which is (0, 0) before the first move.
        m_control->EH_MouseWheel(m_channel, m_layer, m_lastX + m_control->Left, m_lastY + m_control->Top, dy);
        if (self)
            update();
    }
    return true;
}

void VtxVirCan::Event_MouseMove(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    if (m_control)
        m_control->EH_MouseMove(m_channel, m_layer, x + m_control->Left, y + m_control->Top);
}

void VtxVirCan::Event_MouseExit() {
    VtXVirPRGCont::ActiveReady = false;
}

bool VtxVirCan::Event_KeyDown(const QString& key) {
    if (!m_control)
        return false;
    const QPointer<VtxVirCan> self(this);
    // Keys go through the window's common handler, not straight to m_control, which only decides
    // whether keys are taken.
    const bool handled = Win_Manage_Module::Win_Key_Down(window(), static_cast<int>(m_channel),
                                                         static_cast<int>(m_layer), key);
    if (self)
        update();
    return handled;
}

void VtxVirCan::Event_GotFocus() {
    if (m_control && m_control->hasFace()) {
        m_control->EH_GotFocus(m_channel, m_layer);
        update();
    }
}

void VtxVirCan::Event_LostFocus() {
    if (m_control && m_control->hasFace()) {
        m_control->EH_LostFocus(m_channel, m_layer);
        update();
    }
}
