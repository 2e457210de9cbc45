#pragma once

#include "midi/Connection.h"

#include <QString>

// Sets the connection's words for one scope (as MIDI Setup would say them)
// and puts the words before back when it ends.
class ScopedConnectionWords {
public:
    explicit ScopedConnectionWords(const QString& words) : m_kept(Connection::instance().text()) {
        Connection::instance().set(words);
    }
    ~ScopedConnectionWords() { Connection::instance().set(m_kept); }
    ScopedConnectionWords(const ScopedConnectionWords&) = delete;
    ScopedConnectionWords& operator=(const ScopedConnectionWords&) = delete;

private:
    QString m_kept;
};
