/*
 * Checks how the modulation sources in a layer's bytes are stored and looked up. Set_MODS copies
 * the bytes of one layer into boxes kept per channel and layer, and the lookup functions answer
 * from those boxes by parameter number, as a source number, a list of uses or a name. The boxes
 * are module-wide and are not reset between tests, so each test first sets the channels and layers
 * it reads.
 */
#include "params/ModToVP_module.h"

#include <gtest/gtest.h>

namespace {

// Builds a 318-byte layer from pairs of byte offset and value, so a test names only the bytes it
// cares about.
MemoryBlock LayerWith(const std::vector<std::pair<int, int>>& bytes) {
    MemoryBlock b(318);
    for (const auto& [offset, value] : bytes)
        b.setByte(offset, value);
    return b;
}

} // namespace

TEST(LayerModulationMap, SourcesAreHeldAsTheirNumbers) {
    // Byte 168 is block A's first source, 170 its depth control, 145 "Alt Control".
    ModToVP_module::Set_MODS(3, 2, LayerWith({{168, 200}, {170, 128}, {145, 200}, {261, 5}}));
    // 200 does not fit a signed byte and is held as 200 - 256 = -56; the lookup below turns it
    // back into 200.
    EXPECT_EQ(ModToVP_module::Mod_A_Box[3][2][4], -56); // the box keeps the signed byte
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 404, 2), 200);
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 406, 2), 128);
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 9, 2), 200);
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 709, 2), 5);
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 405, 2), 0);
    // Layer 40 is out of range and reads as source 0, just like a parameter that holds no source.
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 404, 40), 0);

    // An empty block changes nothing.
    ModToVP_module::Set_MODS(3, 2, MemoryBlock());
    EXPECT_EQ(ModToVP_module::Get_ModAssignedSource(3, 404, 2), 200);
}

TEST(LayerModulationMap, FindsEveryUseOfASourceParameterByParameter) {
    ModToVP_module::Set_MODS(1, 0, LayerWith({{145, 200}, {22, 7}}));
    ModToVP_module::Set_MODS(1, 1, LayerWith({{145, 200}, {168, 200}}));
    ModToVP_module::Set_MODS(2, 0, LayerWith({{145, 200}})); // another channel's program

    // The vectors start with one value each to show that results are appended. They run in
    // parallel: parameter 9 is found in layers 0 and 1, then 404 in layer 1, so the search goes
    // through the layers within each parameter.
    std::vector<int64_t> parameters = {999}, layers = {99};
    ModToVP_module::isAssigned(1, 200, 1, parameters, layers);
    EXPECT_EQ(parameters, (std::vector<int64_t>{999, 9, 9, 404}));
    EXPECT_EQ(layers, (std::vector<int64_t>{99, 0, 1, 1}));

    std::vector<int64_t> none, noLayers;
    // A last layer of -1 means no layers, so nothing is searched.
    ModToVP_module::isAssigned(1, 200, -1, none, noLayers);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(noLayers.empty());
}

TEST(LayerModulationMap, Descriptions) {
    const struct {
        int64_t parameter;
        const char* text;
    } cases[] = {{9, "Alt Control"},
                 {136, "Envelope Cntr Attack "},
                 {709, "DSP Source 2 Block 4"},
                 {282, "Layer FX send"},
                 {0, ""},
                 {405, ""},
                 {1000, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ModToVP_module::GetModDescriprion(c.parameter), c.text) << c.parameter;
}

// Sources are named as the channel's program names sources outside its
// control map; a parameter outside the table reads source 0, "OFF".
TEST(LayerModulationMap, AssignedSourcesByName) {
    ModToVP_module::Set_MODS(3, 1, LayerWith({{22, 1}, {168, 3}, {145, 6}}));
    const struct {
        int64_t parameter, layer;
        const char* name;
    } cases[] = {{86, 1, "Mod Wheel"}, {404, 1, "Knob 4"}, {9, 1, "Data"},
                 {91, 1, "OFF"},       {405, 1, "OFF"},    {86, 40, "OFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(ModToVP_module::Get_ModAssignedValue(3, c.parameter, c.layer), c.name) << c.parameter;
}
