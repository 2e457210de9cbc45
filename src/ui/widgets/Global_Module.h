#pragma once

#include "platform/MemoryBlock.h"

#include <cstdint>
#include <functional>

// Application-wide state and readers kept beside the drawing theme.
namespace Global_Module {

// True once a recognised instrument has answered the last identity request
// (despite the name: true while connected and identified). Cleared by every
// identity request.
inline bool offline = false;

// The instrument's "User Type" global setting: 0 Regular, 1 Advanced.
inline int USER_TYPE_ADV = 0;

// Repaints the main window's bank browser; set by the main window while it exists.
inline std::function<void()> BankBrowserRepaint;

// Stores a new user level; in multi mode the bank browser repaints to show it.
void Change_Advanced_type(int level);

// Big-endian signed 16-bit field at offset.
int get_ValInt16(const MemoryBlock& block, int64_t offset);
// Big-endian 32-bit count at offset, which must stay below 65536: -1 when
// either high byte is not 0 (read lazily, so a short buffer is not overrun).
int64_t get_ValInt32(const MemoryBlock& block, int64_t offset);

} // namespace Global_Module
