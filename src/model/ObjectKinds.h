#pragma once

#include "midi/ProtocolCodes.h"

#include <QByteArray>

#include <optional>
#include <span>

// Everything the program knows of one kind of stored object: its type, how
// messages name it, its tagged records and bank section, its working copy
// and factory set, and how it is deleted and read back. One row per kind.
struct ObjectKind {
    ObjectType type;
    const char* name;           // "programs", as messages name the kind
    const char* transferPrefix; // the small kinds' transfer label; null where the class names its own
    const char* recordOpen;     // "Song*Dat*>"
    const char* recordClose;    // "<Song*Dat*"
    const char* innerOpen;      // the inner frame of programs, multis and chains; else null
    const char* innerClose;
    const char* bankOpen; // "Song*Bank>"; null: no bank section (samples)
    const char* bankClose;
    int lastId;                  // 8191, intonation tables 132
    bool skipEmpty;              // the algorithm bank leaves empty objects out
    const char* workingCopy;     // file name after "NQ2SE_"; null: none
    QByteArray (*factoryText)(); // the factory set; null: none or loaded by its own rule
    std::optional<Area> deleteArea;
    const char* deletePrefix; // how the delete question names an object
    bool deleteNamed;         // the question carries the object's name
    // What reads a slot back after the instrument reports it deleted.
    std::optional<TransferOperation> readBack;

    constexpr int typeId() const { return codeOf(type); }
};

namespace ObjectKinds {

// Every kind, in ascending type order.
std::span<const ObjectKind> All();
// The kind of an object-protocol type id; null for ids of no stored kind.
const ObjectKind* Find(int typeId);
const ObjectKind& Of(ObjectType type);
// The kind deleted through an area code; null for other areas.
const ObjectKind* ByDeleteArea(int area);

} // namespace ObjectKinds
