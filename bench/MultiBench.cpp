#include "FreshProcess.h"
#include "model/MultiClass.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A full zone as the instrument sends it: 28 controllers, 46 switches (a few
// unused), eight pads, a step-sequencer arpeggiator and an entry/exit list.
MemoryBlock fullZone(int variant) {
    MemoryBlock z(20000);
    int pos = 35;
    z.setByte(pos + 8, 28);
    pos += 8;
    for (int i = 0; i < 28; ++i) {
        z.setByte(pos + 3, (i + variant) % 9 == 0 ? 0xFF : 0);
        pos += (i + variant) % 9 == 0 ? 3 : 53;
    }
    z.setByte(pos + 8, 46);
    pos += 8;
    for (int i = 0; i < 46; ++i) {
        z.setByte(pos + 4, i % 7 == 0 ? 0xFF : 0);
        pos += i % 7 == 0 ? 4 : 157;
    }
    const int padExtra[5] = {4, 6, 15, 33, 3};
    for (int i = 0; i < 8; ++i) {
        z.setByte(pos + 6, i % 5);
        pos += 6 + padExtra[i % 5];
    }
    pos += 4;
    z.setByte(pos + 42, 1);
    int q = pos + 52;
    for (int i = 0; i < 5; ++i) {
        z.setByte(q, 16);
        q += (i == 3 ? 6 : (i == 2 || i == 4 ? 4 : 6) + 16);
    }
    pos = q - 8 + 44 + 8;
    z.setUInt16BE(pos, 2 + variant % 3);
    pos += 1 + 4 * (2 + variant % 3) + 3;
    z.resize(pos);
    return z;
}

MemoryBlock multiImage(int variant) {
    MemoryBlock image(462);
    image.setByte(23, 3);
    image.setByte(24, 11);
    image.setByte(67, 16);
    for (int i = 0; i < 16; ++i)
        image.append(fullZone(variant + i));
    return image;
}

std::vector<MultiClass> thousandMultis() {
    std::vector<MultiClass> multis(1000);
    for (int i = 0; i < 1000; ++i)
        multis[size_t(i)].OBJ_Set_Multi_Data(multiImage(i));
    return multis;
}

// A change of a multi's bytes: the next Calculate_Offsets walks them again.
// Writable access names a new content without changing a byte.
void touch(MultiClass& m) {
    benchmark::DoNotOptimize(m.DATA.data());
}

// Every field a window shows of every zone, read the checked way.
int64_t readAllFields(const MultiClass& m) {
    int64_t sum = 0;
    for (int zone = 0; zone < 16; ++zone) {
        for (int n : {2, 3, 4, 5, 11, 12, 13, 14, 17, 18, 19, 21, 22, 26, 28, 31, 33, 34, 35, 36, 37, 38, 95})
            sum += m.r_MULTI_PAR_VALUE(43, zone, n);
        for (int item = 0; item < 28; ++item)
            for (int code : {0, 2, 3, 4, 5, 6, 7})
                sum += m.r_MULTI_PAR_VALUE(37, zone, 10 * item + code);
        for (int item = 0; item < 46; ++item)
            for (int code : {0, 2, 3, 4, 5, 6, 7, 10, 17, 18, 19})
                sum += m.r_MULTI_PAR_VALUE(39, zone, 100 * item + code);
        for (int n = 257; n <= 291; ++n)
            sum += m.r_MULTI_PAR_VALUE(35, zone, n);
    }
    return sum;
}

// The same fields, planned once and read as a window that shows many fields reads them.
std::vector<MultiClass::PlannedRead> allFieldsPlan() {
    std::vector<MultiClass::PlannedRead> plan;
    for (int n : {2, 3, 4, 5, 11, 12, 13, 14, 17, 18, 19, 21, 22, 26, 28, 31, 33, 34, 35, 36, 37, 38, 95})
        plan.push_back(MultiClass::PlanRead(43, n));
    for (int item = 0; item < 28; ++item)
        for (int code : {0, 2, 3, 4, 5, 6, 7})
            plan.push_back(MultiClass::PlanRead(37, 10 * item + code));
    for (int item = 0; item < 46; ++item)
        for (int code : {0, 2, 3, 4, 5, 6, 7, 10, 17, 18, 19})
            plan.push_back(MultiClass::PlanRead(39, 100 * item + code));
    for (int n = 257; n <= 291; ++n)
        plan.push_back(MultiClass::PlanRead(35, n));
    return plan;
}

int64_t readAllFields(const MultiClass& m, const std::vector<MultiClass::PlannedRead>& plan) {
    int64_t sum = 0;
    for (int zone = 0; zone < 16; ++zone) {
        const MultiClass::ZoneReader reader = m.ReadZone(zone);
        for (const auto& r : plan)
            sum += reader.Read(r);
    }
    return sum;
}

// What every read of the thousand multis adds up to, and how many zones walk:
// a faster walk or read answers the same.
constexpr int64_t kAllFieldsSum = -161778;
constexpr int64_t kWalkedZones = 16000;

bool checkSum(benchmark::State& state, int64_t sum) {
    if (sum == kAllFieldsSum)
        return true;
    static std::string why;
    why = "the fields add up to " + std::to_string(sum) + ", not " + std::to_string(kAllFieldsSum);
    state.SkipWithError(why.c_str());
    return false;
}

void multisLabel(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = multis");
}

// The zone walk of a thousand multis whose bytes changed since their last walk.
void BM_Walk1000Multis(benchmark::State& state) {
    std::vector<MultiClass> multis = thousandMultis();
    int64_t zones = 0;
    for (auto _ : state) {
        zones = 0;
        for (auto& m : multis) {
            touch(m);
            if (m.Calculate_Offsets())
                zones += m.read_ZONE_COUNT();
        }
        benchmark::DoNotOptimize(zones);
    }
    if (zones != kWalkedZones) {
        state.SkipWithError("not every zone walked");
        return;
    }
    multisLabel(state);
}
BENCHMARK(BM_Walk1000Multis)->Unit(benchmark::kMillisecond);

// Each multi walked (again only when changeBytes) and every field read by
// read; returns what the fields add up to.
template <class Read>
int64_t readEach(std::vector<MultiClass>& multis, bool changeBytes, Read read) {
    int64_t sum = 0;
    for (auto& m : multis) {
        if (changeBytes)
            touch(m);
        m.Calculate_Offsets();
        sum += read(m);
    }
    return sum;
}

// A thousand multis, each pass walking and reading them; the check is what
// the fields add up to.
template <class Pass>
void readThousandMultis(benchmark::State& state, Pass pass) {
    std::vector<MultiClass> multis = thousandMultis();
    int64_t sum = 0;
    for (auto _ : state) {
        sum = pass(multis);
        benchmark::DoNotOptimize(sum);
    }
    if (checkSum(state, sum))
        multisLabel(state);
}

const auto kCheckedReads = [](const MultiClass& m) { return readAllFields(m); };

// Every field of a thousand walked multis read the checked way, the walk standing.
void BM_ReadAllFields1000WalkedMultis(benchmark::State& state) {
    readThousandMultis(state, [](std::vector<MultiClass>& multis) { return readEach(multis, false, kCheckedReads); });
}
BENCHMARK(BM_ReadAllFields1000WalkedMultis)->Unit(benchmark::kMillisecond);

// A thousand multis whose bytes changed, each walked and every field read the checked way.
[[gnu::noinline]] int64_t WalkAndReadAllFields(std::vector<MultiClass>& multis) {
    return readEach(multis, true, kCheckedReads);
}

void BM_WalkAndReadAllFields1000Multis(benchmark::State& state) {
    readThousandMultis(state, WalkAndReadAllFields);
}
BENCHMARK(BM_WalkAndReadAllFields1000Multis)->Unit(benchmark::kMillisecond);

// The same with the reads planned once.
void BM_WalkAndReadAllFieldsPlanned1000Multis(benchmark::State& state) {
    const std::vector<MultiClass::PlannedRead> plan = allFieldsPlan();
    readThousandMultis(state, [&plan](std::vector<MultiClass>& multis) {
        return readEach(multis, true, [&plan](const MultiClass& m) { return readAllFields(m, plan); });
    });
}
BENCHMARK(BM_WalkAndReadAllFieldsPlanned1000Multis)->Unit(benchmark::kMillisecond);

// The passes scripts/frame-counts counts under valgrind: one first, then as
// many as asked inside CountedWalks, the function whose cost is counted.
[[gnu::noinline]] int64_t CountedWalks(std::vector<MultiClass>& multis, int passes) {
    int64_t sum = 0;
    for (int i = 0; i < passes; ++i)
        sum = WalkAndReadAllFields(multis);
    return sum;
}

[[maybe_unused]] const bool kCountedWalksTask = FreshProcess::Register("multi-walks", [](const QStringList& args) {
    std::vector<MultiClass> multis = thousandMultis();
    WalkAndReadAllFields(multis);
    const int passes = std::max(1, args.value(0).toInt());
    const int64_t sum = CountedWalks(multis, passes);
    if (sum != kAllFieldsSum) {
        std::fprintf(stderr, "the fields add up to %lld, not %lld\n", static_cast<long long>(sum),
                     static_cast<long long>(kAllFieldsSum));
        return 1;
    }
    std::printf("passes %d\n", passes);
    return 0;
});

} // namespace
