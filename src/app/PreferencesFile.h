#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The preferences file and the file history, read at start-up and written at
// quit by the shell; the values they carry live in the shared state.
namespace MacModule {

// The preferences file INI_FILE in the preferences folder: "R" reads it and
// applies the values that are there and in range (a missing or short file
// keeps the values in force for what it lacks; a short one is damaged, kept
// aside and told). "W" hands its writer the lines whose values changed since
// this run last read or wrote the file (all 56 when it did neither), merged
// into the file as it is then: what another run or a hand wrote on other
// lines stays. Other modes do nothing. Returns false when the file could not
// be read, or could not be handed.
bool ReadWriteIni(const QString& mode);
// "W"; startsOwn: the changes are the start's own, which the next start
// makes again (the quit does not wait for them).
void WriteIniChanges(bool startsOwn);
// The end of the start-up: a file the read did not find, or found damaged,
// is written now (a missing one as what the next start makes anyway).
void WriteIniWhereMissing();
// From the start-up's end: a hand's damage to the file while the program
// runs is found, kept aside and told when it comes (WritesBeside::Follow).
void FollowIniFile();
// Forgets what was read (tests: the next "W" writes all lines).
void ForgetIniRead();
// The leading decimal number of a preferences line (blanks, sign, digits,
// fraction, exponent), cut toward zero; nothing when the line does not start
// with one or its value lies outside 64 bits.
std::optional<int64_t> LeadingNumber(const QString& line);

// The file history "nq1files.log" in the preferences folder: "R" replaces
// Declaration_Module::NQ1_File_Hist by its non-empty lines.
void FileHistory(const QString& mode);
// Reads the file history, then loads the pictures the parameter controls share.
void StartMeUp();

} // namespace MacModule
