#pragma once

#include <QByteArray>

#include <cstdint>

// Identity bytes of the SysEx header; the start-up sequence sets the family
// and the model of this build, nothing changes the device byte.
namespace Model_Module {

inline int Family_ID = 0; // 70 (0x46) after start-up
inline int Model_ID = 0;  // 3 after start-up
inline int Device_ID = 0;

// Sets the identity of the NQ2 SE: model 3 of family 70.
void Set_Model_NQE();

// Dump sends: header, area, bank, program, channel, part, index, flag, then
// data that already ends in F7. A message with a byte outside 0..127 (or data
// that does not end in its F7) is refused with a log line and not sent.
QByteArray Dump_Print(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                      const QByteArray& data, int64_t flag);
bool Dump_Send(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index, const QByteArray& data,
               int64_t flag);
// The same message; the multi's zone send uses it.
bool Dump_Send_Slow(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                    const QByteArray& data, int64_t flag);

} // namespace Model_Module
