#include "ui/widgets/KeyNames.h"

#include <gtest/gtest.h>

// The octave is the key divided by 12 truncated toward zero, less one; a
// negative key with a remainder has no name.
TEST(KeyNames, NamesByOctaveAndNegativeKeysOnlyAtTheirCs) {
    const std::pair<int, const char*> cases[] = {
        {0, "C-1"}, {60, "C4"}, {61, "C#4"},  {69, "A4"}, {127, "G9"}, {11, "B-1"},  {12, "C0"},
        {-1, ""},   {-11, ""},  {-12, "C-2"}, {-13, ""},  {-23, ""},   {-24, "C-3"}, {131, "B9"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(KeyNames::KeyName(key), QString::fromLatin1(name)) << key;
}
