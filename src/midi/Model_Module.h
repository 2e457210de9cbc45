#pragma once

#include <QByteArray>

#include <cstdint>

// Identity bytes of the SysEx header and the dump messages built on them;
// the start-up sequence sets the family and the model of this build, nothing
// changes the device byte. Builds only: sending is the engines' part.
namespace Model_Module {

inline int Family_ID = 0; // 70 (0x46) after start-up
inline int Model_ID = 0;  // 3 after start-up
inline int Device_ID = 0;

// Sets the identity of the NQ2 SE: model 3 of family 70.
void Set_Model_NQE();

// F0 07, then the family, model and device bytes.
QByteArray SYSEX_HEADER();

int64_t GET_BANK_N(int64_t id); // id / 128
int64_t GET_PROG_N(int64_t id); // id - 128 * bank

// Header and the six addressing bytes shared by requests and sends; empty
// (with a log line) when a byte would lie outside 0..127.
QByteArray Dump_Address(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index);

// Dump sends: header, area, bank, program, channel, part, index, flag, then
// data that already ends in F7. A message with a byte outside 0..127 (or data
// that does not end in its F7) is refused with a log line: empty.
QByteArray Dump_Print(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                      const QByteArray& data, int64_t flag);

} // namespace Model_Module
