#pragma once

#include <QByteArray>

#include <cstdint>

// Off-line requests: built like dump requests, handed to Off_Line_Module
// instead of the output port, so nothing reaches the instrument.
namespace DataReq_Module {

// Each returns the request it handed over.
QByteArray Data_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index);
// A program's common: area 2, channel byte 32 for a stored id, else the channel.
QByteArray GDT_PROGRAM_COMM(int64_t id, int64_t channel);

} // namespace DataReq_Module
