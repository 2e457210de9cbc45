/*
 * Keeps the trimmed status words and the untrimmed identity in one application-owned object, and
 * emits changed() only when the trimmed words differ.
 */
#include "midi/ConnectionStatus.h"

#include <QCoreApplication>
#include <QPointer>

ConnectionStatus& ConnectionStatus::instance() {
    // QPointer turns null once the application deletes the object, so no dangling pointer is
    // returned.
    static QPointer<ConnectionStatus> status;
    if (!status)
        status = new ConnectionStatus(QCoreApplication::instance());
    return *status;
}

void ConnectionStatus::set(const QString& text) {
    const QString shown = text.trimmed();
    if (shown == m_text)
        return;
    m_text = shown;
    emit changed(m_text);
}

void ConnectionStatus::setIdentity(const QString& identity) {
    m_identity = identity;
    set(identity);
}
