/*
 * Keeps a list in a vector whose size is apart from the item count. Add, Insert and Remove size
 * the storage first, then write entries and change Count last, while Clear only resets Count.
 * Positions past the last item are ignored or clamped; negative ones otherwise throw.
 */
#include "platform/STCollection.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

STCollection::STCollection() : Item(101) {}

// Negative positions are outside the storage and fail like any bad index.
QByteArray& STCollection::at(int64_t index) {
    // The bound is the storage, not Count, so callers check Count themselves.
    if (index < 0 || index >= static_cast<int64_t>(Item.size()))
        throw std::out_of_range("STCollection: index " + std::to_string(index) + " outside the list");
    return Item[static_cast<size_t>(index)];
}

void STCollection::resizeToLastIndex(int64_t lastIndex) {
    Item.resize(static_cast<size_t>(std::max<int64_t>(lastIndex + 1, 0)));
}

void STCollection::Add(const QByteArray& s) {
    resizeToLastIndex(Count);
    Item[static_cast<size_t>(Count)] = s;
    ++Count;
}

void STCollection::Clear() {
    Count = 0;
}

void STCollection::Replace(int64_t index, const QByteArray& s) {
    if (index > Count - 1)
        return;
    at(index) = s;
}

void STCollection::Remove(int64_t first, int64_t last) {
    if (last < first)
        std::swap(first, last);
    if (first > Count - 1)
        return;
    if (first < 0)
        throw std::out_of_range("STCollection: index " + std::to_string(first) + " outside the list");
    // A range that runs past the last item removes up to the last item, so the
    // count can never go wrong.
    if (last > Count - 1)
        last = Count - 1;
    const int64_t k = last - first + 1;
    // Makes room for reads k places beyond the last item: removing 1 to 2 of five items reads up
    // to index 6.
    resizeToLastIndex(Count + k - 1);
    for (int64_t i = first; i <= Count - 1; ++i)
        Item[static_cast<size_t>(i)] = Item[static_cast<size_t>(i + k)];
    Count -= k;
}

void STCollection::Remove1st() {
    if (Count <= 0)
        return; // nothing to remove; the count never goes negative
    --Count;
    for (int64_t i = 0; i <= Count - 1; ++i)
        Item[static_cast<size_t>(i)] = Item[static_cast<size_t>(i + 1)];
}

void STCollection::Insert(const std::vector<QByteArray>& items, int64_t before) {
    const auto m = static_cast<int64_t>(items.size());
    if (before > Count)
        before = Count;
    if (before < 0)
        throw std::out_of_range("STCollection: index " + std::to_string(before) + " outside the list");
    // The new items overwrite old ones, so the shift reads from a copy: X, Y before position 1 of
    // A, B, C gives A, X, Y, B, C.
    const std::vector<QByteArray> saved(Item.begin(), Item.begin() + Count);
    resizeToLastIndex(Count + m - 1);
    for (int64_t j = 0; j < m; ++j)
        Item[static_cast<size_t>(before + j)] = items[static_cast<size_t>(j)];
    for (int64_t i = before; i < Count; ++i)
        Item[static_cast<size_t>(i + m)] = saved[static_cast<size_t>(i)];
    Count += m;
}

void STCollection::ExhangeTwo(int64_t a, int64_t b) {
    if (a > Count - 1 || b > Count - 1)
        return;
    // Both positions are checked before the swap, so a negative one throws with nothing changed.
    std::swap(at(a), at(b));
}
