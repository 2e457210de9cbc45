/*
 * Keeps a controller page in step with the edit multi by listening to the notification hub and
 * dropping what concerns other zones. An edit goes straight to Update_Param(), a general zone
 * change queues one Repaint_Controls(), and a received zone or a show runs Update_Controls(). The
 * paths share m_repaintPending: clearing it cancels a queued repaint.
 */
#include "editors/multi/ControllerPage.h"

#include "state/Declaration_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"

#include <QShowEvent>
#include <QTimer>

// Made for the current zone.
ControllerPage::ControllerPage(QWidget* parent) : QWidget(parent), m_zone{Declaration_Module::CUR_CHANNEL} {
    setGeometry(-1000, -50, 623, 372);
    hide();
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::multiZoneParameterChanged, this, [this](int zone, int group, int n) {
        if (zone != m_zone.zone)
            return;
        // An edit: its own control is redrawn, the zone's announcement of it needs no whole repaint.
        m_repaintPending = false;
        Update_Param(group, n);
    });
    connect(&hub, &ModelNotifications::multiZoneChanged, this, [this](int zone) {
        // A hidden page can skip the change, because showEvent() refreshes it anyway.
        if (zone != m_zone.zone || !isVisible() || m_repaintPending)
            return;
        m_repaintPending = true;
        // The zero timer fires once control is back in the event loop, so a burst of changes gives
        // one repaint. With the page as context, the call is dropped if the page is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            if (!m_repaintPending)
                return;
            m_repaintPending = false;
            Repaint_Controls();
        });
    });
    connect(&hub, &ModelNotifications::transferStatus, this,
            [this](ModelNotifications::StatusLine line, const ModelNotifications::TransferStep& step) {
                if (line != ModelNotifications::StatusLine::Multi ||
                    step.kind != ModelNotifications::TransferStep::Kind::ZoneReceived ||
                    step.zone != m_zone.zone || !isVisible())
                    return;
                m_repaintPending = false;
                Update_Controls();
            });
}

void ControllerPage::SetZone(ZoneRef zone) {
    m_zone = zone;
    handZone();
}

void ControllerPage::setWorkPlace(int top, int height) {
    m_workTop = top;
    m_workHeight = height;
}

// The place is set before showing, so showEvent() finds the geometry right and leaves it.
void ControllerPage::RestoreMe() {
    setGeometry(110, m_workTop, 860, m_workHeight);
    setVisible(true);
}

void ControllerPage::HideMe() {
    setVisible(false);
    setGeometry(50, -1001, 20, 10);
}

void ControllerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window, and needs no
    // refresh.
    if (event->spontaneous())
        return;
    // Shown by the window: at its working place, with the current zone's values.
    if (geometry() != QRect(110, m_workTop, 860, m_workHeight))
        setGeometry(110, m_workTop, 860, m_workHeight);
    m_repaintPending = false;
    Update_Controls();
}

void ControllerPage::askAddition() const {
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupZoneAdd, 0, 0, m_zone.zone);
}
