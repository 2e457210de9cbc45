#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// Ordered list of strings with an explicit count, filled by the report and
// where-used routines. Item(0) .. Item(Count - 1) are the valid items; the
// storage may hold more entries, which have no meaning.
class STCollection {
public:
    STCollection();
    virtual ~STCollection() = default;

    std::vector<QByteArray> Item;
    int64_t Count = 0;

    // Removes the items first to last, both included (the two may come in any order).
    virtual void Remove(int64_t first, int64_t last);
    virtual void Add(const QByteArray& s);
    virtual void Clear();
    // Inserts items, in order, before the item at position before (appends past the end).
    virtual void Insert(const std::vector<QByteArray>& items, int64_t before);
    virtual void Replace(int64_t index, const QByteArray& s);
    virtual void ExhangeTwo(int64_t a, int64_t b);
    virtual void Remove1st();

private:
    QByteArray& at(int64_t index);
    void resizeToLastIndex(int64_t lastIndex);
};
