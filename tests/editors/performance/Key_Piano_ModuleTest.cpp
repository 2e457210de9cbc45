#include "editors/performance/Key_Piano_Module.h"

#include <gtest/gtest.h>

TEST(Key_Piano_Module, KeyNamesCarryTheOctaveWithMiddleCAsC4) {
    const struct {
        int key;
        const char* name;
    } cases[] = {{0, "C-1"},  {11, "B-1"}, {12, "C0"},  {36, "C2"}, {60, "C4"}, {61, "C#4"},
                 {70, "A#4"}, {96, "C7"},  {127, "G9"}, {-1, ""},   {128, ""},  {-12, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Key_Piano_Module::KEYLIST(c.key), QString::fromLatin1(c.name)) << c.key;
}
