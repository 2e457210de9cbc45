/*
 * Maps envelope and ASR points to parameter numbers, converts between parameter levels and graph
 * heights, and reads or edits the values behind them. The mapping half is plain arithmetic over
 * one small table. Read takes values from the program cache, and Put sends an edit through the
 * parameter's control. An unknown envelope, ASR or point gives the number -1, which Read answers
 * with 0 and Put with false, so callers can chain the calls.
 */
#include "editors/layer/panels/LRC_EnvelopeRules.h"

#include <algorithm>

namespace LRC_EnvelopeRules {

namespace {

struct Envelope {
    int timeBase;  // time of point n: timeBase + n
    int levelBase; // level of point n: levelBase + n
    int lastLevel; // the level of point 7 where it is not levelBase + 7
    int64_t maxY;
    int64_t offset; // graph level minus level
    int groupedLevels;
};

// The first envelope has its seventh level at 144, away from 35 to 40, so a group shift covers
// just six of its levels. The other two run on without a gap: 50 + 7 = 57.
constexpr Envelope kEnvelopes[] = {
    {27, 34, 144, 100, 0, 6},
    {43, 50, 57, 200, 100, 7},
    {59, 66, 73, 200, 100, 7},
};

const Envelope* Of(int envelope) {
    return envelope >= 0 && envelope < LRC_EnvelopeRules::kEnvelopes ? &kEnvelopes[envelope] : nullptr;
}

bool IsPoint(int point) {
    return point >= 1 && point <= kPoints;
}

} // namespace

int TimeId(int envelope, int point) {
    const Envelope* e = Of(envelope);
    return e && IsPoint(point) ? e->timeBase + point : -1;
}

int LevelId(int envelope, int point) {
    const Envelope* e = Of(envelope);
    if (!e || !IsPoint(point))
        return -1;
    return point == kPoints ? e->lastLevel : e->levelBase + point;
}

int64_t GraphMaxY(int envelope) {
    const Envelope* e = Of(envelope);
    return e ? e->maxY : 0;
}

// Envelope 1 holds levels from -100 to 100 and draws them from 0 to 200: level -30 is drawn at 70,
// and -150 is held at 0.
int64_t GraphLevel(int envelope, int64_t level) {
    const Envelope* e = Of(envelope);
    return e ? std::clamp<int64_t>(level + e->offset, 0, e->maxY) : 0;
}

// Undoes GraphLevel inside the graph's range. The clamp comes before the offset: 250 on envelope 1
// becomes 200, then level 100.
int64_t LevelOf(int envelope, int64_t graphLevel) {
    const Envelope* e = Of(envelope);
    return e ? std::clamp<int64_t>(graphLevel, 0, e->maxY) - e->offset : 0;
}

int64_t LevelMin(int envelope) {
    const Envelope* e = Of(envelope);
    return e ? -e->offset : 0;
}

int64_t LevelMax(int envelope) {
    const Envelope* e = Of(envelope);
    return e ? e->maxY - e->offset : 0;
}

// A negative maxX counts as 0, since std::clamp needs an upper bound that is not below the lower
// one.
int64_t GraphTime(int64_t time, int64_t maxX) {
    return std::clamp<int64_t>(time, 0, std::max<int64_t>(maxX, 0));
}

std::vector<int> GroupIds(int envelope, bool levels) {
    const Envelope* e = Of(envelope);
    std::vector<int> ids;
    if (!e)
        return ids;
    const int count = levels ? e->groupedLevels : kPoints;
    // Envelope 0 gives times 28 to 34 or levels 35 to 40.
    for (int n = 1; n <= count; ++n)
        ids.push_back(levels ? e->levelBase + n : e->timeBase + n);
    return ids;
}

Target AsrTime(int asr, int point, bool globals) {
    if (point < 1 || point > 3)
        return {ControlRows::Table::Layer, -1};
    if (asr == 0)
        return {ControlRows::Table::Layer, 87 + point};
    // Point 2 is common parameter 64 with globals on, and layer parameter 94 otherwise.
    if (asr == 1)
        return globals ? Target{ControlRows::Table::Common, 62 + point}
                       : Target{ControlRows::Table::Layer, 92 + point};
    return {ControlRows::Table::Layer, -1};
}

} // namespace LRC_EnvelopeRules

#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace LRC_EnvelopeRules {

namespace {

VtXVirPRGCont* ControlOf(ControlRows::Table table, int id) {
    auto pick = [id](auto& array) -> VtXVirPRGCont* {
        return id >= 0 && size_t(id) < array.size() ? array[size_t(id)].get() : nullptr;
    };
    switch (table) {
    case ControlRows::Table::Layer:
        return pick(New_ProgramModule::VTXLAY);
    case ControlRows::Table::Common:
        return pick(New_ProgramModule::VTXCOM);
    case ControlRows::Table::Organ:
        return pick(New_ProgramModule::VTXRQ8);
    case ControlRows::Table::Master:
    // These tables yield no control here, so Put returns false for them.
    case ControlRows::Table::Fm:
    case ControlRows::Table::FmInput:
        break;
    }
    return nullptr;
}

bool InCache(int channel, int layer) {
    using Cache = ProgramPageCache;
    return channel >= 0 && channel < Cache::kChannels && layer >= 0 && layer < Cache::kLayers;
}

} // namespace

int64_t Read(LayerRef ref, ControlRows::Table table, int id) {
    const int channel = ref.channel, layer = ref.layer;
    if (id < 0 || !InCache(channel, layer))
        return 0;
    if (table == ControlRows::Table::Common)
        return New_ProgramModule::PRG_COM(channel, id);
    return New_ProgramModule::PRG_LAY(channel, layer, id);
}

bool Put(LayerRef ref, ControlRows::Table table, int id, int64_t value) {
    VtXVirPRGCont* c = ControlOf(table, id);
    if (!c)
        return false;
    // Should Max lie below Min, the upper bound becomes Min and the value ends up there.
    c->PutValue(ref.channel, ref.layer, std::clamp(value, c->Min, std::max(c->Min, c->Max)));
    return true;
}

bool GlobalsOn(int channel) {
    const auto& programs = Program_Banks_Module::NQ1EDIT;
    // A channel without a program counts as globals off, which leaves ASR 2 on the layer's own
    // times.
    if (channel < 0 || size_t(channel) >= programs.size() || !programs[size_t(channel)])
        return false;
    return programs[size_t(channel)]->GlobalsON;
}

} // namespace LRC_EnvelopeRules
