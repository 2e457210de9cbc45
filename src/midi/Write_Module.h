#pragma once

#include <memory>

class SpoolClass;

// The transmit queue in use and the switch of a running transfer.
namespace Write_Module {

// Replaced by a fresh queue by every sender that queues; none at start.
inline std::shared_ptr<SpoolClass> SendSpool;
// True while a queued transfer runs: acknowledgements then drive the queue.
inline bool SendSpoolON = false;

} // namespace Write_Module
