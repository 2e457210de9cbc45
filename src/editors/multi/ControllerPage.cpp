#include "editors/multi/ControllerPage.h"

#include "state/Declaration_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"

#include <QShowEvent>
#include <QTimer>

ControllerPage::ControllerPage(QWidget* parent) : QWidget(parent) {
    setGeometry(-1000, -50, 623, 372);
    hide();
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::multiZoneParameterChanged, this, [this](int zone, int group, int n) {
        if (zone != Declaration_Module::CUR_CHANNEL)
            return;
        // An edit: its own control is redrawn, the zone's announcement of it needs no whole repaint.
        m_repaintPending = false;
        Update_Param(group, n);
    });
    connect(&hub, &ModelNotifications::multiZoneChanged, this, [this](int zone) {
        if (zone != Declaration_Module::CUR_CHANNEL || !isVisible() || m_repaintPending)
            return;
        m_repaintPending = true;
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
                    step.zone != Declaration_Module::CUR_CHANNEL || !isVisible())
                    return;
                m_repaintPending = false;
                Update_Controls();
            });
}

void ControllerPage::setWorkPlace(int top, int height) {
    m_workTop = top;
    m_workHeight = height;
}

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
    if (event->spontaneous())
        return;
    // Shown by the window: at its working place, with the current zone's values.
    if (geometry() != QRect(110, m_workTop, 860, m_workHeight))
        setGeometry(110, m_workTop, 860, m_workHeight);
    m_repaintPending = false;
    Update_Controls();
}

void ControllerPage::askAddition() {
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupZoneAdd, 0, 0,
                                     Declaration_Module::CUR_CHANNEL);
}
