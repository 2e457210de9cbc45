#pragma once

#include "params/ProgramPageCache.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class MemoryBlock;
class VtXVirPRGCont;

// The program editor pages (layer, organ, program common): the values they
// show per channel and layer, the limits that follow other parameters, and
// the routines that fill them from the edit programs.
namespace New_ProgramModule {

// The parameter control the pointer entered last; Return, Enter and the arrow
// keys go to it while ACT_READY is set. A control clears it when it goes.
inline VtXVirPRGCont* VTXACT = nullptr;
// Set when the pointer enters a control, cleared by the hosts when the
// pointer is over none of theirs.
inline bool ACT_READY = false;

// The pages' value caches and limits (module state).
inline ProgramPageCache Cache;

inline int64_t& PRG_LAY(int channel, int layer, int parameter) {
    return Cache.lay(channel, layer, parameter);
}
inline int64_t& PRG_COM(int channel, int parameter) {
    return Cache.com(channel, parameter);
}
inline int64_t& PRG_RQ8(int channel, int parameter) {
    return Cache.rq8(channel, parameter);
}

// Stores a layer value with what follows from it: the level also in its
// second control (302), the timbre shift the ranges of transpose and coarse
// pitch (the cached coarse pitch kept inside), an aux send type the maximum
// of its send.
void PRG_LAY_SET(int channel, int layer, int parameter, int64_t value);
// Stores an organ value; Steps (8) sets the drawbars' maximum.
void PRG_RQ8_SET(int channel, int parameter, int64_t value);
// Stores a program-common value; a send unit (176, 177) sets its send's
// maximum. Visibility that follows "Globals" (100) belongs to the page tables.
void PRG_COM_SET(int channel, int parameter, int64_t value);

// Drawbar steps 0..8 and the controller values the instrument uses for them.
int64_t Drawbar_8_Value_Set(int64_t step);
int64_t Drawbar_8_Value_Get(int64_t value);

// Parameters 0..326 are read from a layer's values.
constexpr size_t kLayerValuesRead = 327;
// Fills the layer cache from a layer's values (indexed by parameter number),
// in the order that lets each limit follow the values it depends on.
void APL_StdLayer(int channel, int layer, std::span<const int64_t> values);

// The organ segment must hold every byte the organ page reads.
constexpr int kOrganBytesRead = 88;
// Fills the organ cache from the program's organ segment. A segment too
// short for its fields is refused with a log line and nothing changes (false).
bool APL_RQ8Layer(int channel, const MemoryBlock& segment);
// The same, except that the parameters the control map drives take their
// values from the control-map rows: drivingRow(parameter) gives the value
// of the row that drives it, or nothing when no row does (the segment's byte
// is used then).
bool APL_RQ8Layer_VP(int channel, const MemoryBlock& segment,
                     const std::function<std::optional<int64_t>(int parameter)>& drivingRow);

} // namespace New_ProgramModule
