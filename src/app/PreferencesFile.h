#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The preferences file and the file history, read at start-up and written at
// quit by the shell; the values they carry live in the shared state.
namespace MacModule {

// The preferences file INI_FILE in the preferences folder: "R" reads it and
// applies the values that are there and in range (a missing or short file
// keeps the values in force for what it lacks), "W" writes all 56 lines. Other
// modes do nothing. Returns false when the file could not be read or written.
bool ReadWriteIni(const QString& mode);
// The leading decimal number of a preferences line (blanks, sign, digits,
// fraction, exponent), cut toward zero; nothing when the line does not start
// with one or its value lies outside 64 bits.
std::optional<int64_t> LeadingNumber(const QString& line);
// Upper bound of the object chunk sizes the preferences may set.
inline constexpr int kMaxChunkSize = 8192;

// The file history "nq1files.log" in the preferences folder: "R" replaces
// Declaration_Module::NQ1_File_Hist by its non-empty lines.
void FileHistory(const QString& mode);
// Reads the file history, then loads the pictures the parameter controls share.
void StartMeUp();

} // namespace MacModule
