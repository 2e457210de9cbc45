#pragma once

#include <QByteArray>
#include <QString>

// The traffic monitor's one-line descriptions of an instrument SysEx message,
// from its first bytes as they went over the wire (F0 first). Pure functions.
namespace MessageDescriptions {

// Received messages: status, area, storage and part words.
QString getRecDesc(const QByteArray& message);
// Sent messages: as received ones without the status word, since byte 11 of
// a request or an edit is no reply status (a dump request would read "ACK").
QString getSentDesc(const QByteArray& message);
// Transmitted messages: the object-protocol word only.
QString getTrnDesc(const QByteArray& message);

} // namespace MessageDescriptions
