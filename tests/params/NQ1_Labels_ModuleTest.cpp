#include "params/NQ1_Labels_Module.h"

#include <gtest/gtest.h>

using namespace NQ1_Labels_Module;

TEST(NQ1_Labels_Module, EnvelopeTimeCodes) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 s"},      {1, "0.002 s"},  {2, "0.005 s"},  {3, "0.01s"},    {4, "0.02s"},    {102, "1.98s"},
        {103, "2.00s"},  {178, "5.00s"},  {179, "5.10s"},  {228, "10.00s"}, {229, "10.50s"}, {238, "15.00s"},
        {239, "16.00s"}, {248, "25.00s"}, {249, "30.00s"}, {255, "60.00s"}, {256, "0.00s"},  {-1, "0.00s"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PEPASR(code), QString::fromLatin1(text)) << code;
}

TEST(NQ1_Labels_Module, Percent) {
    EXPECT_EQ(PEPPERCENT(50), QStringLiteral("50 %"));
    EXPECT_EQ(PEPPERCENT(0), QStringLiteral("0 %"));
    EXPECT_EQ(PEPPERCENT(-100), QStringLiteral("-100 %"));
}
