#include "params/New_ProgramModule.h"

#include "app/Declaration_Module.h"
#include "editors/organ/RQ8_Module.h"
#include "platform/ErrorPolicy.h"
#include "platform/MemoryBlock.h"

#include <QString>

namespace New_ProgramModule {
namespace {

bool organMode(int channel) {
    return Declaration_Module::RQ8_MODE.at(static_cast<size_t>(channel));
}

int64_t signedByte(int b) {
    return b >= 128 ? b - 256 : b;
}

} // namespace

// ---- cache stores ----

void PRG_LAY_SET(int channel, int layer, int parameter, int64_t value) {
    PRG_LAY(channel, layer, parameter) = value;
    switch (parameter) {
    case 76: // the output section's second level control shows the same value
        PRG_LAY(channel, layer, 302) = value;
        break;
    case 7: {
        const int64_t shift = value;
        Cache.layMin2(channel, layer) = -128 - shift;
        Cache.layMax2(channel, layer) = 127 - shift;
        if (organMode(channel)) {
            Cache.layMin218(channel, layer) = -128;
            Cache.layMax218(channel, layer) = 127;
            break;
        }
        Cache.layMin218(channel, layer) = -128 - shift;
        Cache.layMax218(channel, layer) = 127 - shift;
        int64_t& coarse = PRG_LAY(channel, layer, 218);
        if (coarse + shift >= 128)
            coarse = 127 - shift;
        if (coarse + shift < -128)
            coarse = -128 - shift;
        break;
    }
    case 290:
    case 291: {
        int64_t& max = parameter == 290 ? Cache.layMax278(channel, layer) : Cache.layMax279(channel, layer);
        if (value == 0)
            max = ProgramPageCache::kSendMaxDb;
        else if (value == 1)
            max = ProgramPageCache::kSendMaxPercent;
        break;
    }
    default:
        break;
    }
}

void PRG_RQ8_SET(int channel, int parameter, int64_t value) {
    PRG_RQ8(channel, parameter) = value;
    if (parameter == 8) {
        if (value == 1)
            Cache.rq8Max8(channel) = ProgramPageCache::kDrawbarSteps;
        else if (value == 0)
            Cache.rq8Max8(channel) = ProgramPageCache::kDrawbarContinuous;
    }
}

void PRG_COM_SET(int channel, int parameter, int64_t value) {
    PRG_COM(channel, parameter) = value;
    if (parameter == 176 || parameter == 177) {
        int64_t& max = parameter == 176 ? Cache.comMax86(channel) : Cache.comMax87(channel);
        if (value == 0)
            max = ProgramPageCache::kSendMaxDb;
        else if (value == 1)
            max = ProgramPageCache::kSendMaxPercent;
    }
}

// ---- drawbar steps ----

namespace {
// Controller value of each drawbar step, and the lowest value of each band.
constexpr int64_t kStepValue[] = {0, 21, 35, 49, 63, 77, 92, 107, 127};
constexpr int64_t kBandStart[] = {0, 14, 28, 42, 56, 70, 84, 100, 114};
} // namespace

int64_t Drawbar_8_Value_Set(int64_t step) {
    if (step < 0 || step > 7)
        return 127;
    return kStepValue[step];
}

int64_t Drawbar_8_Value_Get(int64_t value) {
    int64_t step = 0;
    for (int64_t s = 1; s <= 8; ++s)
        if (value >= kBandStart[s])
            step = s;
    return step;
}

// ---- applying received parts ----

void APL_StdLayer(int channel, int layer, std::span<const int64_t> values) {
    const auto store = [&](int p) { PRG_LAY_SET(channel, layer, p, values[static_cast<size_t>(p)]); };
    const auto run = [&](int first, int last) {
        for (int p = first; p <= last; ++p)
            store(p);
    };
    if (values.size() < kLayerValuesRead) {
        Platform::LogError("New_ProgramModule::APL_StdLayer", "layer values too short; nothing applied");
        return;
    }
    // Timbre shift first: the ranges of transpose and coarse pitch follow it.
    store(7);
    run(0, 76);
    if (organMode(channel))
        PRG_LAY_SET(channel, layer, 2, values[2] - 40);
    run(79, 80);
    run(83, 90);
    run(91, 95);
    run(101, 105);
    run(96, 100);
    run(106, 107);
    // The send types before the sends whose maximum they set.
    for (int p : {280, 281, 277, 275, 290, 291, 278, 292, 279, 293, 282, 283, 320, 323, 325, 326})
        store(p);
    run(112, 144);
    for (int p : {300, 301, 218})
        store(p);
    run(210, 217);
    run(219, 228);
}

namespace {

// One organ segment read in the page's order; `drivingRow` is set for the
// variant whose control-map driven parameters come from the control map.
bool applyOrgan(int channel, const MemoryBlock& segment,
                const std::function<std::optional<int64_t>(int)>* drivingRow) {
    if (segment.size() < kOrganBytesRead) {
        Platform::LogError("New_ProgramModule::APL_RQ8Layer",
                           QStringLiteral("organ segment of %1 bytes, %2 needed; nothing applied")
                               .arg(segment.size())
                               .arg(kOrganBytesRead)
                               .toLatin1()
                               .constData());
        return false;
    }
    const auto byte = [&](int n) -> int { return segment.byteAt(n); };
    const auto setUnsigned = [&](int n) { PRG_RQ8_SET(channel, n, byte(n)); };
    const auto setSigned = [&](int n) { PRG_RQ8_SET(channel, n, signedByte(byte(n))); };
    const auto runSigned = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            setSigned(n);
    };
    const auto runUnsigned = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            setUnsigned(n);
    };
    const auto row = [&](int n) -> std::optional<int64_t> {
        return drivingRow ? (*drivingRow)(n) : std::nullopt;
    };
    const auto switchOf = [](int64_t rowValue) -> int64_t { return rowValue < 64 ? 0 : 1; };

    runSigned(28, 37);
    runSigned(64, 65);
    setSigned(85);
    setSigned(25);
    for (int n : {3, 13, 23})
        setUnsigned(n);
    PRG_RQ8_SET(channel, 7, byte(7) == 255 ? 1 : 0);
    PRG_RQ8_SET(channel, 8, byte(8) == 255 ? 1 : 0);
    const bool steps = PRG_RQ8(channel, 8) == 1;
    // The segment holds the number a drawbar shows (its maximum minus its
    // value), as a step's controller value in step mode; the control map
    // holds the control's own value.
    for (int n = 72; n <= 80; ++n) {
        if (const auto v = row(n)) {
            PRG_RQ8(channel, n) = steps ? Drawbar_8_Value_Get(*v) : *v;
            continue;
        }
        const int b = byte(n);
        PRG_RQ8(channel, n) = steps ? (b == 127 ? 0 : 8 - Drawbar_8_Value_Get(b)) : 127 - b;
    }
    runSigned(14, 22);
    PRG_RQ8(channel, 5) = byte(5) == 255 ? 0 : 1;

    const auto fromRow = [&](int n, const std::function<int64_t(int64_t)>& convert,
                             const std::function<void()>& fromSegment) {
        if (const auto v = row(n))
            PRG_RQ8(channel, n) = convert(*v);
        else
            fromSegment();
    };
    const auto keyClick = [&] {
        if (byte(9) == 255)
            PRG_RQ8_SET(channel, 9, 1);
        if (byte(9) == 0)
            PRG_RQ8_SET(channel, 9, 0);
    };
    fromRow(
        12, [](int64_t v) { return v; }, [&] { setUnsigned(12); });
    setUnsigned(67);
    for (int n : {68, 69})
        fromRow(n, switchOf, [&, n] { setUnsigned(n); });
    fromRow(70, RQ8_Module::VibChorSelect_get, [&] { setUnsigned(70); });
    if (drivingRow)
        fromRow(9, switchOf, keyClick);
    setSigned(24);
    setSigned(87);
    runUnsigned(40, 42);
    for (int n = 43; n <= 46; ++n)
        fromRow(n, switchOf, [&, n] { setUnsigned(n); });
    runUnsigned(47, 59);
    runSigned(60, 63);
    if (!drivingRow)
        keyClick();
    setUnsigned(66);
    runUnsigned(81, 83);
    return true;
}

} // namespace

bool APL_RQ8Layer(int channel, const MemoryBlock& segment) {
    return applyOrgan(channel, segment, nullptr);
}

bool APL_RQ8Layer_VP(int channel, const MemoryBlock& segment,
                     const std::function<std::optional<int64_t>(int parameter)>& drivingRow) {
    return applyOrgan(channel, segment, &drivingRow);
}

} // namespace New_ProgramModule
