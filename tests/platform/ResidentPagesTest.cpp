#include "platform/ResidentPages.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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
// Written by the process: letting go of its pages would lose what was written.
std::array<uint8_t, kBytes> s_written{};

} // namespace

// Only pages of a read-only segment are let go of, and they read the same
// afterwards; memory the process wrote (the heap, writable data) keeps its bytes.
TEST(ResidentPages, OnlyReadOnlyPagesOfAFileAreLetGoOfAndTheyReadTheSameAfter) {
    const std::array<uint8_t, kBytes> pattern = Pattern();
    const volatile uint8_t* file = kFileBytes.data();
    uint32_t sum = 0;
    for (size_t i = 0; i < kBytes; i += 512)
        sum += file[i]; // resident before the let-go
    EXPECT_GT(Platform::LetGoOfReadOnlyPages(kFileBytes.data(), kBytes), kBytes / 2);
    EXPECT_EQ(std::memcmp(kFileBytes.data(), pattern.data(), kBytes), 0);
    (void)sum;

    std::vector<uint8_t> heap(pattern.begin(), pattern.end());
    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(heap.data(), heap.size()), 0u);
    EXPECT_EQ(std::memcmp(heap.data(), pattern.data(), kBytes), 0);

    s_written = pattern;
    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(s_written.data(), s_written.size()), 0u);
    EXPECT_EQ(std::memcmp(s_written.data(), pattern.data(), kBytes), 0);

    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(nullptr, kBytes), 0u);
    EXPECT_EQ(Platform::LetGoOfReadOnlyPages(kFileBytes.data(), 100), 0u) << "less than a page";
}

// The tables are found (the program and its libraries have them) and the
// program goes on working without them, also where a library is reached anew.
TEST(ResidentPages, RelocationTablesAreFoundAndTheProgramWorksOnWithoutThem) {
    EXPECT_GT(Platform::LetGoOfRelocationTables(), 0u);
    const QString text = QString::number(1234567).repeated(3).toCaseFolded();
    EXPECT_EQ(text, QStringLiteral("123456712345671234567"));
}
