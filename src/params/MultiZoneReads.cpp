#include "params/MultiZoneReads.h"

#include "model/Program_Banks_Module.h"

#include <unordered_map>

namespace New_SetupModule {

namespace {

ZoneReads* s_innermost = nullptr;

// A plan depends on the page and number alone: made once for the process.
const MultiClass::PlannedRead& planned(int page, int number) {
    static std::unordered_map<uint64_t, MultiClass::PlannedRead> plans;
    const uint64_t key = uint64_t(uint32_t(page)) << 32 | uint32_t(number);
    auto it = plans.find(key);
    if (it == plans.end())
        it = plans.emplace(key, MultiClass::PlanRead(page, number)).first;
    return it->second;
}

} // namespace

ZoneReads::ZoneReads(int zone) : m_multi(Program_Banks_Module::NQ1SET), m_zone(zone), m_outer(s_innermost) {
    if (m_multi)
        m_reader = m_multi->ReadZone(zone);
    s_innermost = this;
}

ZoneReads::~ZoneReads() {
    s_innermost = m_outer;
}

int64_t ZoneValue(int page, int zone, int number) {
    const auto& multi = Program_Banks_Module::NQ1SET;
    if (!multi)
        return 0;
    for (const ZoneReads* s = s_innermost; s; s = s->m_outer)
        if (s->m_zone == zone && s->m_multi == multi)
            return s->m_reader.Read(planned(page, number));
    return multi->r_MULTI_PAR_VALUE(page, zone, number);
}

} // namespace New_SetupModule
