#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: a process set up as the test program's is
// (no display, a home and temporary folders of its own), files to hand the
// readers, and the way a broken round trip is told.
namespace Fuzz {

// Once, from LLVMFuzzerInitialize: the application as the program has it (a
// reader's refusal looks for the window to show over) and a home of the
// run's own, so no reader or writer touches the user's files.
void Start();
// Every note and question answered at once with no (Start binds it; bind it
// again after a start-up that binds the message boxes).
void BindQuietPrompt();
// Its yes-no questions answered yes from now on (a damaged file read as far
// as it goes), or no again.
void AnswerYes(bool yes);

QByteArray Bytes(const uint8_t* data, size_t size);
// A path in the run's own folder.
QString Scratch(const QString& name);
void Write(const QString& path, const QByteArray& bytes);
QByteArray Read(const QString& path);

// A written file that does not read back as it was written: prints both and
// aborts, so libFuzzer keeps the input.
[[noreturn]] void Broken(const char* what, const QByteArray& first, const QByteArray& second);
// An invariant of a reader that did not hold.
[[noreturn]] void Failed(const char* what, const QByteArray& bytes);

} // namespace Fuzz
