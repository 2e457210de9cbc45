#pragma once

#include <QObject>
#include <QString>

// What the program knows of its connection to the instrument, in the words
// MIDI Setup's status line shows: "Not Connected", the instrument's identity,
// or that it did not answer. Windows other than MIDI Setup (the main window's
// status line) follow it through changed().
class ConnectionStatus : public QObject {
    Q_OBJECT
public:
    // Lives as long as the application.
    static ConnectionStatus& instance();

    const QString& text() const { return m_text; }
    void set(const QString& text);
    // The identity the instrument gave last; empty before it answered.
    const QString& identity() const { return m_identity; }
    void setIdentity(const QString& identity);

signals:
    void changed(const QString& text);

private:
    using QObject::QObject;
    QString m_text;
    QString m_identity;
};
