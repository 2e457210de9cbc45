/*
 * Answers single values of the edit multi, through a standing scope's zone reader where one fits
 * and through the checked read otherwise. Standing scopes form a chain linked by their outer
 * pointers, so they must end in the reverse of the order in which they began.
 */
#include "params/MultiZoneReads.h"

#include "model/Program_Banks_Module.h"

#include <array>
#include <vector>

namespace New_SetupModule {

namespace {

ZoneReads* s_innermost = nullptr;

// A plan depends on the page and number alone: the zone and riff pages'
// parameters are planned once for the process.
const MultiClass::PlannedRead* planned(int page, int number) {
    constexpr int kNumbers = 300;
    if ((page != 43 && page != 35) || number < 0 || number >= kNumbers)
        return nullptr;
    // Built on the first call that passes the range check, 300 plans for each page; later calls
    // only index it.
    static const auto plans = [] {
        std::array<std::vector<MultiClass::PlannedRead>, 2> p;
        for (int n = 0; n < kNumbers; ++n) {
            p[0].push_back(MultiClass::PlanRead(43, n));
            p[1].push_back(MultiClass::PlanRead(35, n));
        }
        return p;
    }();
    return &plans[page == 35 ? 1 : 0][size_t(number)];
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
    // Searched from the innermost scope outwards. A scope opened on a multi since replaced is
    // passed over.
    if (const MultiClass::PlannedRead* plan = planned(page, number))
        for (const ZoneReads* s = s_innermost; s; s = s->m_outer)
            if (s->m_zone == zone && s->m_multi == multi)
                return s->m_reader.Read(*plan);
    return multi->r_MULTI_PAR_VALUE(page, zone, number);
}

} // namespace New_SetupModule
