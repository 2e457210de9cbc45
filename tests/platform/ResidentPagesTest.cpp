#include "platform/ResidentPages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kBytes = 32 * 1024;

constexpr std::array<uint8_t, kBytes> Pattern() {
    std::array<uint8_t, kBytes> bytes{};
    for (size_t i = 0; i < kBytes; ++i)
        bytes[i] = uint8_t((i * 7 + 3) ^ (i >> 9));
    return bytes;
}

// In the program's read-only segment: its pages are the file's bytes.
constexpr std::array<uint8_t, kBytes> kFileBytes = Pattern();

} // namespace

// The pages of constant data are let go of and read the same afterwards; a
// range of less than a page lets go of nothing.
TEST(ResidentPages, PagesOfTheProgramsConstantDataAreLetGoOfAndReadTheSameAfter) {
    const std::array<uint8_t, kBytes> pattern = Pattern();
    const volatile uint8_t* file = kFileBytes.data();
    uint32_t sum = 0;
    for (size_t i = 0; i < kBytes; i += 512)
        sum += file[i]; // resident before the let-go
    EXPECT_GT(Platform::LetGoOfReadOnlyPages(kFileBytes.data(), kBytes), kBytes / 2);
    EXPECT_EQ(std::memcmp(kFileBytes.data(), pattern.data(), kBytes), 0);
    (void)sum;

    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(nullptr, kBytes), 0u);
    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(kFileBytes.data(), 100), 0u) << "less than a page";
}
