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

// The preferences file INI_FILE in the preferences folder: "R" reads it and
// applies the values that are there and in range (a missing or short file
// keeps the values in force for what it lacks), "W" writes all 56 lines. Other
// modes do nothing. Returns false when the file could not be read or written.
bool ReadWriteIni(const QString& mode);
// Upper bound of the object chunk sizes the preferences may set.
inline constexpr int kMaxChunkSize = 8192;

// The file history "nq1files.log" in the preferences folder: "R" replaces
// Declaration_Module::NQ1_File_Hist by its non-empty lines.
void FileHistory(const QString& mode);
// Reads the file history, then loads the pictures the parameter controls share.
void StartMeUp();

} // namespace MacModule
