#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>
#include <random>

// A shift or velocity pattern as its step editor holds it: 1 to 48 signed
// steps, each a value or switched off, with the pattern's number and name,
// and the editing operations of the editor's menus. Switched off is one
// stored state and one byte of the image (-128) whatever the zoom, so a
// pattern written at one zoom reads back whole at another and a value below
// the zoom's range stays a value.
class StepPattern {
public:
    static constexpr int kMaxSteps = 48;
    static constexpr int kNameBytes = 20;
    static constexpr int64_t kOffValue = -128;

    struct Step {
        int64_t value = 0;
        bool off = false;
        friend bool operator==(const Step&, const Step&) = default;
    };

    int64_t number = 0;
    QByteArray name;
    int length = kMaxSteps;
    std::array<Step, kMaxSteps> steps{};

    // The value range of a zoom 1..11: +-12 per step of zoom, at most +-127.
    static int64_t RangeOfZoom(int zoom);

    // Loads an image from its byte 20 on (the five constant bytes, the count,
    // the steps). Refused whole (false, nothing changed) unless it holds
    // 6 + n bytes with n in 1..48. The byte -128 reads as switched off; the
    // zoom's range does not change what a byte means.
    bool SetPattern(int64_t objectNumber, const MemoryBlock& data, const QByteArray& patternName,
                    int64_t range = 127);
    // The whole image: 20 name bytes, 0 1 1 0 0 n, the steps, 0 0 0.
    MemoryBlock RenderPattern(int64_t range = 127) const;

    // Chord preset 0..8 over the steps first..last, from the first step's value.
    void ApplyChord(int preset, int first, int last, int64_t range);
    // Step function 0..11 of the editor's menu over first..last; every value
    // it writes stays inside -range..range.
    void ApplyFunction(int code, int first, int last, int64_t range, std::mt19937& random);

private:
    std::optional<std::array<Step, kMaxSteps>> m_copy; // "Copy steps"; paste before a copy does nothing
};
