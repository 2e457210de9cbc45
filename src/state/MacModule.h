#pragma once

#include <QByteArray>
#include <QString>

// Platform switches and the byte-string and file helpers shared by the whole
// program. Lengths and positions count bytes; positions start at 1.
namespace MacModule {

inline bool MACX = false;    // start-up sets it: the macOS (CoreMIDI) path everywhere
inline bool FLICKER = false; // nothing sets it
inline QString INI_FILE;     // preferences file name, set by the start-up sequence

// Replaces count bytes of s from the 1-based position start by the first count
// bytes of t. Leaves s unchanged when s is shorter than t or than start.
void MidStr(QByteArray& s, int64_t start, int64_t count, const QByteArray& t);
// Pads s with zero bytes, or cuts it, to exactly n bytes (instrument name fields).
void NameStrN(QByteArray& s, int64_t n);
// Pads s with blanks, or cuts it, to exactly n bytes (aligned text columns).
void NameStr(QByteArray& s, int64_t n);
// The 18-byte name field of the object protocol: up to 16 name bytes, then zeros.
QByteArray FixName(const QByteArray& name);

// Writes data as the whole content of the file at path; true on success.
// The file is replaced atomically: a failed write keeps the previous file.
bool Save_File(const QString& path, const QByteArray& data);
// Writes data as file name in the sub-folder folder of the program's data
// folder, creating the sub-folder when missing; true on success.
bool Save_File_Folder(const QString& folder, const QString& name, const QByteArray& data);

} // namespace MacModule
