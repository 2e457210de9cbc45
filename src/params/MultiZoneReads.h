#pragma once

#include "model/MultiClass.h"

#include <cstdint>
#include <memory>

// A page that shows many fields of one zone at once (a refresh, a paint)
// stands a ZoneReads for that zone: while it stands, ZoneValue and so the
// multi rows' values of the zone and riff pages (43 and 35) take that
// zone's walked spans once and each parameter's read planned once. Values
// and refusals are the checked read's: the reader falls back to it
// wherever the two could differ.
namespace New_SetupModule {

class ZoneReads {
public:
    explicit ZoneReads(int zone);
    ~ZoneReads();
    ZoneReads(const ZoneReads&) = delete;
    ZoneReads& operator=(const ZoneReads&) = delete;

private:
    friend int64_t ZoneValue(int page, int zone, int number);
    // Held so the reader's multi stays the edit multi's while it stands.
    std::shared_ptr<MultiClass> m_multi;
    int m_zone = 0;
    MultiClass::ZoneReader m_reader;
    ZoneReads* m_outer = nullptr;
};

// The edit multi's value of (page, zone, number), as r_MULTI_PAR_VALUE
// answers it; 0 without an edit multi.
int64_t ZoneValue(int page, int zone, int number);

} // namespace New_SetupModule
