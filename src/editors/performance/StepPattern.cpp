/*
 * Converts a pattern between its byte image and an array of steps, and edits ranges of that array.
 * SetPattern reads the layout that RenderPattern writes after the name bytes. The editing
 * operations work on the steps in place and ignore a range that does not lie within the 48 slots;
 * they do not look at length.
 */
#include "editors/performance/StepPattern.h"

#include <algorithm>
#include <vector>

namespace {

struct Chord {
    std::vector<int> offsets;
};
// Offsets added to the root step's value. Each list starts with 0, so the root returns whenever
// the list wraps.
const Chord kChords[] = {
    {{0, 4}},        {{0, 4, 7}},         {{0, 3, 7}},          {{0, 7, 12, 16, 19}},     {{0, 7, 12, 15, 19}},
    {{0, 4, 7, 10}}, {{0, 3, 7, 10}},     {{0, 7, 10, 12, 16, 19}}, {{0, 7, 10, 12, 15, 19}},
};

bool inside(int first, int last) {
    return first >= 0 && first <= last && last < StepPattern::kMaxSteps;
}

} // namespace

int64_t StepPattern::RangeOfZoom(int zoom) {
    // Zoom 3 gives 36; zoom 11 would give 132 and is cut to 127.
    return std::min<int64_t>(127, 12 * int64_t(std::clamp(zoom, 1, 11)));
}

bool StepPattern::SetPattern(int64_t objectNumber, const MemoryBlock& data, const QByteArray& patternName,
                             int64_t) {
    // The count sits in byte 5, so the block must reach that far before it can be read.
    if (data.size() < 6)
        return false;
    const int n = data.byteAt(5);
    if (n < 1 || n > kMaxSteps || data.size() < 6 + n)
        return false;
    number = objectNumber;
    name = patternName;
    length = n;
    for (int i = 0; i < n; ++i) {
        const int b = data.byteAt(6 + i);
        // Reads the byte as signed: 244 becomes -12, and 128 becomes -128, the off mark.
        const int64_t v = b < 128 ? b : b - 256;
        // Slots from n on keep what they held before.
        steps[size_t(i)] = v == kOffValue ? Step{0, true} : Step{v, false};
    }
    return true;
}

MemoryBlock StepPattern::RenderPattern(int64_t) const {
    MemoryBlock image(kNameBytes);
    for (int i = 0; i < kNameBytes && i < name.size(); ++i)
        image.setByte(i, uint8_t(name[i]));
    for (int b : {0, 1, 1, 0, 0})
        image.append(uint8_t(b));
    image.append(uint8_t(length));
    for (int i = 0; i < length; ++i) {
        const Step& s = steps[size_t(i)];
        const int64_t v = s.off ? kOffValue : s.value;
        image.append(uint8_t(v & 0xFF));
    }
    for (int k = 0; k < 3; ++k)
        image.append(0);
    return image;
}

void StepPattern::ApplyChord(int preset, int first, int last, int64_t range) {
    if (!inside(first, last))
        return;
    const Step root = steps[size_t(first)];
    // A switched-off root has no value to build on.
    if (root.off)
        return;
    const std::vector<int> none{0};
    // A preset outside 0..8 uses the single offset 0, which copies the root's value to the whole
    // range.
    const std::vector<int>& group = preset >= 0 && preset <= 8 ? kChords[preset].offsets : none;
    for (int k = first + 1; k <= last; ++k) {
        // Preset 1 on a root of 5 with range 36 writes 9, 12, 5, 9 and so on after the root. A
        // note above the range falls back to the root: root 10 with range 12 gives 10, not 14.
        const int64_t v = root.value + group[size_t((k - first) % int(group.size()))];
        steps[size_t(k)] = Step{v > range ? root.value : v, false};
    }
}

void StepPattern::ApplyFunction(int code, int first, int last, int64_t range, std::mt19937& random) {
    // Copying takes the whole array, so it comes before the range check and ignores first and
    // last.
    if (code == 0) {
        m_copy = steps;
        return;
    }
    if (!inside(first, last))
        return;
    // Reversing reads steps that the loop has already overwritten, so it needs this snapshot: for
    // 2..5, step 2 gets the old step 5 and step 5 the old step 2.
    const std::array<Step, kMaxSteps> before = steps;
    std::uniform_int_distribution<int64_t> draw(-range, range);
    for (int l = first; l <= last; ++l) {
        Step& s = steps[size_t(l)];
        const Step& was = before[size_t(l)];
        switch (code) {
        case 11:
            s = Step{};
            break;
        case 1:
            if (m_copy)
                s = (*m_copy)[size_t(l)];
            break;
        case 2:
            s = before[size_t(first + last - l)];
            break;
        case 3:
            // A switched-off step stays off; a value stays inside the range.
            if (!was.off)
                s.value = std::clamp<int64_t>(-was.value, -range, range);
            break;
        case 4:
            s = Step{draw(random), false};
            break;
        case 6:
            // A shift by 12 is done in full or not at all: with range 24, 10 becomes 22 but 20
            // stays.
            if (!was.off && was.value + 12 <= range)
                s.value = was.value + 12;
            break;
        case 7:
            if (!was.off && was.value - 12 >= -range)
                s.value = was.value - 12;
            break;
        default:
            break;
        }
    }
}
