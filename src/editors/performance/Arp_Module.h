#pragma once

// The arpeggiator editor's shared state.
namespace Arp_Module {

inline bool ArpLib_on = false; // the arpeggiator preset library window is open

} // namespace Arp_Module
