#pragma once

#include <QString>

#include <array>
#include <cstdint>

// An ordered list of up to 2001 texts (the layer mixer's favourites).
class ColStrClass {
public:
    virtual ~ColStrClass() = default;

    std::array<QString, 2001> A;
    int64_t Count = 0;

    // Throws std::out_of_range when the list is full, leaving it as it was.
    virtual void Add(const QString& text);
    virtual void Remove();
    virtual void Up(int64_t i);
    virtual void Down(int64_t i);
    virtual void RemoveItem(int64_t i);
};
