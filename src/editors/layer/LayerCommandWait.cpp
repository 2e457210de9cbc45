/*
 * Runs a modal wait that ends with the first of three events: the awaited model notification, the
 * deadline or the Cancel button. The notification is connected in the constructor, so the object
 * has to exist before the data can arrive; an answer that comes before Wait is kept, and Wait then
 * returns at once. The three events meet in finish, which fixes the outcome.
 */
#include "editors/layer/LayerCommandWait.h"

#include "model/ModelNotifications.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns null by itself when the dialog is destroyed, so Current cannot hand out a dangling
// pointer.
QPointer<LayerCommandWait> s_current;

} // namespace

LayerCommandWait::LayerCommandWait(int channel, const QString& text, QWidget* parent) : QDialog(parent) {
    build(text);
    // Only the program of the command's channel ends the wait.
    connect(&ModelNotifications::instance(), &ModelNotifications::programPartChanged, this,
            [this, channel](int ch, ModelNotifications::ProgramPart part) {
                if (ch == channel && part == ModelNotifications::ProgramPart::Common)
                    finish(Outcome::Arrived);
            });
}

LayerCommandWait::LayerCommandWait(int channel, int layer, const QString& text, QWidget* parent)
    : QDialog(parent) {
    build(text);
    connect(&ModelNotifications::instance(), &ModelNotifications::layerChanged, this,
            [this, channel, layer](int ch, int l) {
                if (ch == channel && l == layer)
                    finish(Outcome::Arrived);
            });
}

LayerCommandWait::~LayerCommandWait() = default;

void LayerCommandWait::build(const QString& text) {
    setWindowTitle(QStringLiteral("Layer"));
    setModal(true);
    m_text = new QLabel(text, this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(Outcome::Cancelled); });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
}

LayerCommandWait* LayerCommandWait::Current() {
    return s_current.data();
}

LayerCommandWait::Outcome LayerCommandWait::Wait(int timeoutMs) {
    if (m_ended)
        return m_outcome;
    s_current = this;
    // A negative time-out counts as 0 and expires once the event loop of exec runs.
    m_deadline.start(std::max(0, timeoutMs));
    exec();
    s_current = nullptr;
    return m_outcome;
}

void LayerCommandWait::finish(Outcome outcome) {
    // The first ending wins; a late arrival or time-out changes nothing.
    if (m_ended)
        return;
    m_ended = true;
    m_outcome = outcome;
    m_deadline.stop();
    // Before exec there is no window to close, and the recorded outcome is all that Wait needs.
    if (isVisible())
        done(outcome == Outcome::Arrived ? Accepted : Rejected);
}
