#include "params/ModToVP_module.h"

#include "params/Alg_Fun_Module.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ModToVP_module {

namespace {

struct SourceRow {
    int parameter;
    const char* text;
    int offset; // the source's byte in the layer block
};

// The control-source parameters in the order of their descriptions. The
// twelve DSP block rows (4xx to 7xx) hold the block byte as read; it is also
// the box entry 4, 6 or 9 of that block.
constexpr SourceRow kSourceRows[] = {
    {9, "Alt Control", 145},
    {86, "ASR 1 Trigger", 22},
    {91, "ASR 2 Trigger", 28},
    {83, "Cross Fade", 13},
    {14, "Delay Control", 10},
    {406, "DSP Depth Cntr Block 1", 170},
    {506, "DSP Depth Cntr Block 2", 192},
    {606, "DSP Depth Cntr Block 3", 236},
    {706, "DSP Depth Cntr Block 4", 258},
    {214, "DSP Depth Cntr Level", 214},
    {224, "DSP Depth Cntr Pitch", 154},
    {404, "DSP Source 1 Block 1", 168},
    {504, "DSP Source 1 Block 2", 190},
    {604, "DSP Source 1 Block 3", 234},
    {704, "DSP Source 1 Block 4", 256},
    {212, "DSP Source 1 Level", 212},
    {222, "DSP Source 1 Pitch", 152},
    {409, "DSP Source 2 Block 1", 173},
    {509, "DSP Source 2 Block 2", 195},
    {609, "DSP Source 2 Block 3", 239},
    {709, "DSP Source 2 Block 4", 261},
    {217, "DSP Source 2 Level", 217},
    {227, "DSP Source 2 Pitch", 157},
    {17, "Enable", 5},
    {136, "Envelope Cntr Attack ", 66},
    {137, "Envelope Cntr Decay", 70},
    {139, "Envelope Cntr Impact", 80},
    {138, "Envelope Cntr Release", 74},
    {112, "Function 1 in A", 35},
    {116, "Function 1 in B", 36},
    {113, "Function 2 in A", 39},
    {117, "Function 2 in B", 40},
    {114, "Function 3 in A", 55},
    {118, "Function 3 in B", 56},
    {115, "Function 4 in A", 59},
    {119, "Function 4 in B", 60},
    {282, "Layer FX send", 282},
    {98, "LFO 1 Rate Control", 42},
    {103, "LFO 2 Rate Control", 48},
};

constexpr int kLastOffsetRead = 282;

int64_t signedByte(const MemoryBlock& block, int offset) {
    const int b = block.byteAt(offset);
    return b > 127 ? b - 256 : b;
}

} // namespace

BoxTable& Box(int box) {
    switch (box) {
    case 0:
        return Mod_A_Box;
    case 1:
        return Mod_B_Box;
    case 2:
        return Mod_C_Box;
    case 3:
        return Mod_D_Box;
    default:
        throw std::out_of_range("ModToVP_module: no modulation box " + std::to_string(box));
    }
}

void Set_MODS(int channel, int layer, const MemoryBlock& block) {
    if (block.isEmpty())
        return;
    if (channel < 0 || channel >= kChannels || layer < 0 || layer >= kLayers)
        throw std::out_of_range("Set_MODS: channel or layer outside the tables");
    if (block.size() <= kLastOffsetRead)
        throw std::out_of_range("Set_MODS: layer block too short");
    for (int box = 0; box < 4; ++box) {
        auto& row = Box(box)[channel][layer];
        const int f = kBoxFunctionByte[box];
        for (int k = 0; k <= 10; ++k)
            row[k] = signedByte(block, f + 1 + k);
        row[13] = signedByte(block, f + 14);
    }
    for (int box = 0; box < 4; ++box)
        Box(box)[channel][layer][14] = Alg_Fun_Module::AlgFU(block.byteAt(kBoxFunctionByte[box]));
    // Sources are read unsigned for the DSP block rows too: a block source of
    // 128 or more (the inverted and combined sources) keeps its number, where
    // the box entry holds it signed.
    auto& src = Mod_L_Src[channel][layer];
    for (const auto& r : kSourceRows)
        src[r.parameter] = block.byteAt(r.offset);
}

QString GetModDescriprion(int64_t parameter) {
    for (const auto& r : kSourceRows)
        if (r.parameter == parameter)
            return QString::fromLatin1(r.text);
    return {};
}

void isAssigned(int channel, int64_t source, int64_t lastLayer, std::vector<int64_t>& parameters,
                std::vector<int64_t>& layers) {
    if (channel < 0 || channel >= kChannels)
        return;
    const int64_t last = std::min<int64_t>(lastLayer, kLayers - 1);
    for (const auto& r : kSourceRows)
        for (int64_t l = 0; l <= last; ++l)
            if (Mod_L_Src[channel][size_t(l)][size_t(r.parameter)] == source) {
                parameters.push_back(r.parameter);
                layers.push_back(l);
            }
}

int64_t Get_ModAssignedSource(int channel, int64_t parameter, int64_t layer) {
    if (channel < 0 || channel >= kChannels || layer < 0 || layer >= kLayers || parameter < 0 ||
        parameter >= kSources)
        return 0;
    return Mod_L_Src[channel][size_t(layer)][size_t(parameter)];
}

QString Get_ModAssignedValue(int channel, int64_t parameter, int64_t layer) {
    const int64_t source = Get_ModAssignedSource(channel, parameter, layer);
    // The eighteen rows of the DSP blocks carry the block caption first.
    const bool dspRow = GetModDescriprion(parameter).startsWith(QLatin1String("DSP "));
    return (dspRow ? GetDspBlockDesc() : QString()) + VP_Module::get_ModControl(channel, source, false);
}

void ChangeModValue(int64_t parameter, int channel, int64_t layer, int64_t dx, int64_t dy) {
    if (channel < 0 || channel >= kChannels || layer < 0 || layer >= kLayers || parameter < 0 ||
        parameter >= kSources)
        return;
    // The value the layer's page holds; a block row's source as its byte, as Set_MODS reads it.
    const auto stored = [&]() -> std::optional<int64_t> {
        try {
            const int64_t v = New_ProgramModule::PRG_LAY(channel, int(layer), int(parameter));
            return parameter >= 400 ? (v & 0xFF) : v;
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    };
    const std::optional<int64_t> before = stored();
    New_ProgramModule::LAYR_ShowMenu(channel, int(layer), int(parameter), dx, dy);
    // The row shows the source chosen at once: waiting for the layer to come
    // back would show the old source after the choice.
    const std::optional<int64_t> after = stored();
    if (after && after != before && !GetModDescriprion(parameter).isEmpty())
        Mod_L_Src[size_t(channel)][size_t(layer)][size_t(parameter)] = *after;
}

QString GetDspBlockDesc() {
    return {};
}

} // namespace ModToVP_module
