#pragma once

#include <array>
#include <cstdint>

// A first-in first-out queue of up to 2001 rows of three integers (the notes
// waiting for the played-note display).
class ColClass {
public:
    virtual ~ColClass() = default;

    std::array<int64_t, 2001> A{};
    std::array<int64_t, 2001> B{};
    int64_t Count = 0;
    std::array<int64_t, 2001> C{};

    // Throws std::out_of_range when the queue is full, leaving it as it was.
    virtual void Add(int64_t a, int64_t b, int64_t c);
    // Drops the oldest row; the caller reads row 0 first.
    virtual void Remove();
};
