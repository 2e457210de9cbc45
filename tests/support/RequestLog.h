#pragma once

#include "platform/Bytes.h"
#include "support/SentMidi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

namespace TestSupport {

// The dump requests the program put on the wire, in order, each in a test's
// own words, with other events noted between them as they happen. Compares
// with a QStringList as the list of everything so far.
class RequestLog {
public:
    struct Request {
        int64_t id;
        int area, channel, part, index;
    };
    using Describe = std::function<QString(const Request&)>;

    explicit RequestLog(Describe describe) : m_describe(std::move(describe)) {}

    RequestLog& operator<<(const QString& note) {
        drain();
        m_log << note;
        return *this;
    }
    void clear() {
        drain();
        m_log.clear();
    }
    bool isEmpty() const { return list().isEmpty(); }
    QStringList list() const {
        drain();
        return m_log;
    }
    friend bool operator==(const RequestLog& log, const QStringList& expected) {
        return log.list() == expected;
    }
    friend void PrintTo(const RequestLog& log, std::ostream* os) {
        *os << '"' << log.list().join("\", \"").toStdString() << '"';
    }

private:
    // Header (5 bytes), area, bank, program, channel, part, index, 00, F7.
    void drain() const {
        for (const QByteArray& m : m_sent.all())
            if (m.size() == 13 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 11) == 0)
                m_log << m_describe({Bytes::at(m, 6) * 128 + Bytes::at(m, 7), Bytes::at(m, 5),
                                     Bytes::at(m, 8), Bytes::at(m, 9), Bytes::at(m, 10)});
        m_sent.clear();
    }

    mutable SentMidi m_sent;
    Describe m_describe;
    mutable QStringList m_log;
};

} // namespace TestSupport
