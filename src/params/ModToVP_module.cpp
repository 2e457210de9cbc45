#include "params/ModToVP_module.h"

#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ModToVP_module {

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
