/*
 * Keeps the texts packed in slots 0 to Count - 1: adding appends, moving swaps neighbours, and
 * removing closes the gap.
 */
#include "ui/widgets/grids/ColStrClass.h"

#include <stdexcept>
#include <utility>

void ColStrClass::Add(const QString& text) {
    if (Count >= int64_t(A.size()))
        throw std::out_of_range("ColStrClass::Add: the list is full");
    A[size_t(Count)] = text;
    ++Count;
}

void ColStrClass::Remove() {
    RemoveItem(0);
}

void ColStrClass::Up(int64_t i) {
    if (Count < 2 || i <= 0 || i >= Count)
        return;
    std::swap(A[size_t(i)], A[size_t(i - 1)]);
}

void ColStrClass::Down(int64_t i) {
    if (Count < 2 || i < 0 || i >= Count - 1)
        return;
    std::swap(A[size_t(i)], A[size_t(i + 1)]);
}

void ColStrClass::RemoveItem(int64_t i) {
    if (i < 0 || i >= Count)
        return;
    for (int64_t k = i; k + 1 < Count; ++k)
        A[size_t(k)] = A[size_t(k + 1)];
    --Count;
    // After the shift the last slot still holds a duplicate or the removed text, so it is emptied.
    A[size_t(Count)].clear();
}
