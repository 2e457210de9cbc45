/*
 * Keeps the queue in three parallel arrays, with the oldest row at index 0 and new rows written at
 * Count.
 */
#include "ui/widgets/grids/ColClass.h"

#include <stdexcept>

void ColClass::Add(int64_t a, int64_t b, int64_t c) {
    if (Count >= int64_t(A.size()))
        throw std::out_of_range("ColClass::Add: the queue is full");
    A[size_t(Count)] = a;
    B[size_t(Count)] = b;
    C[size_t(Count)] = c;
    ++Count;
}

void ColClass::Remove() {
    if (Count <= 0)
        return;
    // The remaining rows move down one place, in order.
    for (int64_t r = 0; r + 1 < Count; ++r) {
        A[size_t(r)] = A[size_t(r + 1)];
        B[size_t(r)] = B[size_t(r + 1)];
        C[size_t(r)] = C[size_t(r + 1)];
    }
    --Count;
}
