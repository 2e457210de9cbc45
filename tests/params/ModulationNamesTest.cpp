/*
 * Checks the texts shown for control sources, subsystems and destinations. Several functions name
 * the same numbers in their own way, so the expected text depends on the function asked and, for
 * some, on the channel. VP_Module::ControlDescription supplies the program's own names; most tests
 * bind it to a map, while the last fills the real tables by decoding a control map and its info
 * pages.
 */
#include "params/Modul_Module.h"
#include "params/VP_Module.h"
#include "params/VP_Module_Names.h"

#include "midi/ReplyHooks.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Binds the per-channel control descriptions for one test.
struct Descriptions {
    // Keyed by channel and control, so a test can show that a name given on one channel does not
    // appear on another.
    std::map<std::pair<int, int>, QString> names;
    ScopedValue<std::function<QString(int, int)>> bound{VP_Module::ControlDescription,
                                                        [this](int channel, int control) {
                                                            auto it = names.find({channel, control});
                                                            return it == names.end() ? QString() : it->second;
                                                        }};
};

} // namespace

TEST(ControlSourceNames, ShortNamesAndTheirFallbacks) {
    // Numbers without a name of their own fall back to "MIDI" and two digits, as 3 gives "MIDI
    // 03". Those with no meaning, such as 133, 251 and anything outside 0 to 255, give an empty
    // text. Sources that exist for effects and for layers keep separate texts: 40 is "FX LFO 2"
    // and 116 is "LFO 2".
    const std::pair<int64_t, const char*> cases[] = {
        {0, "OFF"},
        {3, "MIDI 03"},
        {10, "MIDI 10"},
        {95, "MIDI 95"},
        {127, "ON"},
        {128, "-ON"},
        {132, "GHiKey"},
        {133, ""},
        {251, ""},
        {256, ""},
        {255, "Soft Pd+ MW"},
        {40, "FX LFO 2"},
        {116, "LFO 2"},
        {42, "FX FUN 4"},
        {119, "FUN 4"},
        {111, "ASR 2"},
        {38, "FX ASR 2"},
        {59, "~ Bckl"},
        {41, "Data + Mpr"},
        {117, "Data+MP"},
        {254, "Slider 9+Switch 9"},
        {-1, ""},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Modul_Module::get_FXModControl(number), QString::fromLatin1(text)) << number;
}

TEST(ControlSourceNames, PanelInputs) {
    // The fallback changes form at the top of the range: 127 gives "CONTROLLER #127" while 129
    // gives "CC# 129".
    const std::pair<int64_t, const char*> cases[] = {
        {29, "VARIATION "},     {128, "Description"}, {0, "CONTROLLER #0"}, {127, "CONTROLLER #127"},
        {65, "CONTROLLER #65"}, {129, "CC# 129"},     {3, "KNOB 4"},        {90, "SWITCH 5"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Modul_Module::Description_Control_NQE(number), QString::fromLatin1(text)) << number;
}

TEST(ControlSourceNames, EditorNamesWithTheFlagClear) {
    Descriptions described;
    // Channel 0 has a name for control 14, yet the expected text is "14 Knob 1" on both channels,
    // because the program is not asked while the flag is clear.
    described.names[{0, 14}] = QStringLiteral("Cutoff");
    // Here a number without a name comes back as plain digits, as 133 and 300 do, and not as an
    // empty text. A negative one takes the padded MIDI form, so -5 gives "MIDI -05".
    const std::pair<int64_t, const char*> cases[] = {
        {0, "OFF"},          {127, "ON"},         {128, "-ON"},   {3, "Knob 4"},          {9, "9 Knob 5"},
        {69, "69 Switch 4"}, {89, "89 Switch 4"}, {2, "MIDI 02"}, {38, "MIDI 38"},        {95, "MIDI 95"},
        {133, "133"},        {251, "251"},        {300, "300"},   {254, "Slid.5+Sw. 5 "}, {14, "14 Knob 1"},
        {-5, "MIDI -05"},
    };
    for (const auto& [number, text] : cases)
        for (int channel : {0, 7})
            EXPECT_EQ(VP_Module::get_ModControl(channel, number, false), QString::fromLatin1(text)) << number;
}

TEST(ControlSourceNames, EditorNamesWithTheFlagSetAskTheProgramFirst) {
    Descriptions described;
    described.names[{2, 14}] = QStringLiteral("Cutoff");
    EXPECT_EQ(VP_Module::get_ModControl(2, 14, true), QStringLiteral("Cutoff"));
    // Channel 3 has no name for control 14, so the fixed text is used. It differs from the "14
    // Knob 1" given for the same number when the flag is clear.
    EXPECT_EQ(VP_Module::get_ModControl(3, 14, true), QStringLiteral("Knob 5"));
    EXPECT_EQ(VP_Module::get_ModControl(3, 21, true), QStringLiteral("MIDI 21"));
    EXPECT_EQ(VP_Module::get_ModControl(3, 40, true), QStringLiteral("MIDI 40"));
    EXPECT_EQ(VP_Module::get_ModControl(3, 1, true), QStringLiteral("Mod Wheel"));
    EXPECT_EQ(VP_Module::get_ModControl(3, 96, true), QStringLiteral("Note St"));
    EXPECT_EQ(VP_Module::get_ModControl(3, 2, true), QStringLiteral("MIDI 02"));
}

TEST(ControlMapNames, SubsystemsAndDestinations) {
    // Layer inserts are numbered from 1 starting at 5, so 12 is "Layer Insert 8". Numbers on
    // either side of the range give an empty text.
    const std::pair<int64_t, const char*> subsystems[] = {
        {0, "Global"}, {4, "Prg Insert"}, {5, "Layer Insert 1"}, {12, "Layer Insert 8"}, {13, ""}, {-1, ""}};
    for (const auto& [number, text] : subsystems)
        EXPECT_EQ(VP_Module::Description_SubSystem(number), QString::fromLatin1(text)) << number;

    Descriptions described;
    described.names[{1, 14}] = QStringLiteral("Drive");
    // Destinations 0 and 128 have fixed names, "Bank" and "Pitch", and these must win over what
    // the program calls them.
    described.names[{1, 0}] = QStringLiteral("never shown");
    described.names[{1, 128}] = QStringLiteral("never shown");
    // A program's name is added in brackets behind the MIDI number, as for 14, and does not
    // replace it. -1 is "OFF", while -2 is already "Unused".
    const std::pair<int64_t, const char*> destinations[] = {
        {-1, "OFF"},       {0, "Bank"},          {101, "RegParM"}, {102, "MIDI 102"},       {100, "RegParL"},
        {119, "MIDI 119"}, {120, "Sound OFF"},   {159, "Unused"},  {164, "Unused"},         {169, "Unused"},
        {179, "Unused"},   {182, "Unused"},      {-2, "Unused"},   {14, "MIDI 14 (Drive)"}, {128, "Pitch"},
        {7, "MIDI 07"},    {134, "Key Numuber"},
    };
    for (const auto& [number, text] : destinations)
        EXPECT_EQ(VP_Module::SEP_ModDestVP(1, number), QString::fromLatin1(text)) << number;
    EXPECT_EQ(VP_Module::SEP_ModDestVP(2, 14), QStringLiteral("MIDI 14"));
}

// The names reach the menus from the channel's control-map table once start-up has made the tables.
TEST(ControlMapNames, ComeFromTheChannelsControlMapTable) {
    // No new values are given here: the two objects hold the present ones while Initialize_INFOVP
    // and the decoding below change the tables.
    ScopedValue tables(VP_Module::INFOVP);
    ScopedValue described(VP_Module::ControlDescription);
    // Has to come before the decoding, which needs the tables to be there to fill.
    VP_Module::Initialize_INFOVP();
    ReplyHooks::Decode_VP(3, ProgramFixtures::ControlMap(2));
    // Channel 3 alone receives names, so channel 4 below has a table but shows plain numbers.
    ReplyHooks::Decode_IP(3, ProgramFixtures::InfoPages({"Drive & Tone"}));
    EXPECT_EQ(VP_Module::SEP_ModDestVP(3, 1), QStringLiteral("MIDI 01 (Drive & Tone)"));
    EXPECT_EQ(VP_Module::SEP_ModDestVP(4, 1), QStringLiteral("MIDI 01"));
    EXPECT_EQ(VP_Module::SEP_ModDestVP(16, 1), QStringLiteral("MIDI 01")); // no table, no name
    const MenuTree menu = Modul_Module::MultiDestMenu(3);
    // The menu writes "MIDI 1" without padding, whereas SEP_ModDestVP gives "MIDI 01" for the same
    // control.
    ASSERT_NE(menu.find({"PARAMETERS", "MIDI 1 (Drive & Tone)"}), nullptr);
    EXPECT_EQ(Modul_Module::MultiDestMenu(4).find({"PARAMETERS"}), nullptr);
}
