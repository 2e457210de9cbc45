#include "ui/widgets/skin/Language_Module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// No translations exist: every key, the buttons' own numbers and any other,
// gives the empty caption and help text, so a button keeps its own.
TEST(Language_Module, EveryKeyGivesTheEmptyCaptionAndHelp) {
    for (const int64_t key : {int64_t(0), int64_t(1), int64_t(5), int64_t(7), int64_t(9), int64_t(10),
                              int64_t(-1), std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Language_Module::TranslateButCap(key).isNull());
        EXPECT_TRUE(Language_Module::TranslateButHelp(key).isNull());
    }
}
