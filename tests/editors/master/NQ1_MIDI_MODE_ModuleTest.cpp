/*
 * Checks the words shown for master settings, and the menus built from them, against tables of
 * expected results. Let_MASTER_Label turns a key and a value into text, and MidModesMenu offers
 * the values of a range that have such text. Both are called directly, with no window or model.
 */
#include "editors/master/NQ1_MIDI_MODE_Module.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using NQ1_MIDI_MODE_Module::Let_MASTER_Label;

// The value is 64 bits wide so that a row can hold the extreme ends of the range.
struct LabelCase {
    int64_t key;
    int64_t value;
    const char* text;
};

TEST(MasterLabels, EachKeyGivesItsWordsAndClosedListsGiveNothingOutside) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Values outside a list are treated differently by key. Key 223 gives empty text for 12, key
    // 240 falls back to the plain number for 9, and key 231 answers "No" for 3. Keep these
    // differences when changing a list, because the menus leave out values without words.
    const LabelCase cases[] = {
        {221, -100, "-100 ct"},
        {203, 0, "0 ST"},
        {203, -128, "-128 ST"},
        {212, 16, "Chn: 16"},
        {212, 0, "None"},
        {223, 12, ""},
        {223, 1, "C#"},
        {223, 11, "B"},
        {204, 0, ""},
        {204, 1, "Linear"},
        {204, 10, "GM Receive"},
        {205, 7, "Hardest"},
        {211, 0, ""},
        {211, 3, "Ctl 0/32"},
        {210, 2, "Q Access"},
        {201, 1, "LOCAL"},
        {201, 7, "USB+MIDI+LOCAL"},
        {201, 0, "NONE"},
        {213, 1, "GM"},
        {216, 1, "External"},
        {222, 0, "NONE"},
        {225, 1, "Multitrack"},
        {230, 2, "Favorites"},
        {231, 0, "No"},
        {231, 1, "Yes"},
        {231, 2, "Yes (incl. Pedals)"},
        {231, 3, "No"},
        {232, 0, "Off"},
        {232, 5, "On"},
        {233, 5, "8 hours"},
        {233, 6, ""},
        {234, 1, "On"},
        {235, 1, "Mirror"},
        {236, 0, "Auto"},
        {237, 1, "PassEntry"},
        {238, 0, "Off"},
        {239, 1, "Advanced"},
        {240, -1, "None"},
        {240, 8, "Arp Latch"},
        {240, 9, "9"},
        {241, 0, "Button + Pedal"},
        {242, 1, "Immediate"},
        {242, 2, "AllKeysUp"},
        {243, -1, "None"},
        {243, 6, "Favorite Dec"},
        {243, 7, "7"},
        {250, 120, ""},
        {0, 127, "127"},
        {100, -1, "-1"},
        // The ends of the value range neither overflow nor find a word.
        {240, kMin, "-9223372036854775808"},
        {240, kMax, "9223372036854775807"},
        {223, kMin, ""},
        {223, kMax, ""},
        {221, kMax, "9223372036854775807 ct"},
    };
    // EXPECT lets the loop go on after a mismatch, and the printed key and value identify the
    // failing row.
    for (const LabelCase& c : cases)
        EXPECT_EQ(Let_MASTER_Label(c.key, c.value), QString::fromLatin1(c.text)) << c.key << " " << c.value;
}

TEST(MasterLabels, MenusOfferOnlyValuesWithWordsTaggedByValue) {
    // Both ends of the range are included. The tags are the values themselves, not positions, so
    // key 242 from 1 to 2 gives 1 and 2. A null firstText marks a menu expected to be empty.
    struct MenuCase {
        int64_t key, first, last;
        std::vector<int> tags;
        const char* firstText;
        const char* lastText;
    };
    const MenuCase cases[] = {
        {230, 0, 2, {0, 1, 2}, "List", "Favorites"},
        {233, 0, 5, {0, 1, 2, 3, 4, 5}, "15 min", "8 hours"},
        {239, 0, 1, {0, 1}, "Regular", "Advanced"},
        {242, 1, 2, {1, 2}, "Immediate", "AllKeysUp"},
        {204, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "Linear", "GM Receive"},
        {201, 1, 7, {1, 2, 3, 4, 5, 6, 7}, "LOCAL", "USB+MIDI+LOCAL"},
        // Values without a word are left out.
        {223, 10, 13, {10, 11}, "A#", "B"},
        {250, 20, 320, {}, nullptr, nullptr},
    };
    for (const MenuCase& c : cases) {
        const MenuTree menu = NQ1_MIDI_MODE_Module::MidModesMenu(c.key, c.first, c.last);
        EXPECT_EQ(menu.dismissed, 999);
        EXPECT_EQ(menu.tags(), c.tags) << c.key;
        // An empty menu has no first or last entry to read, so the captions are compared only when
        // words are expected.
        if (c.firstText) {
            ASSERT_FALSE(menu.entries.empty());
            EXPECT_EQ(menu.entries.front().caption, QString::fromLatin1(c.firstText));
            EXPECT_EQ(menu.entries.back().caption, QString::fromLatin1(c.lastText));
        }
    }
    // Key 0 labels its values with plain numbers, so 0 to 127 gives 128 entries. Key 212 has a
    // word for 0 as well, "None", so 0 to 16 gives 17.
    EXPECT_EQ(NQ1_MIDI_MODE_Module::MidModesMenu(0, 0, 127).tags().size(), 128u);
    EXPECT_EQ(NQ1_MIDI_MODE_Module::MidModesMenu(212, 0, 16).tags().size(), 17u);
}

} // namespace
