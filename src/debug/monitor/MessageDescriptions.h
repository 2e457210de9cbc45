#pragma once

#include <QByteArray>
#include <QString>

// The traffic monitor's one-line descriptions of an instrument SysEx message,
// from its first bytes as they went over the wire (F0 first). Pure functions.
namespace MessageDescriptions {

// Received and sent messages: status, area, storage and part words.
QString getRecDesc(const QByteArray& message);
// Transmitted messages: the object-protocol word only.
QString getTrnDesc(const QByteArray& message);

} // namespace MessageDescriptions
