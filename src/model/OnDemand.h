#pragma once

#include <memory>

// A value that takes its memory only when first written. Reads before that
// see a default-made T, as a plain member would show; copies are deep, so
// objects holding one keep their value semantics. The store keeps thousands
// of empty objects, and only the ones that hold something need their tables.
template <class T> class OnDemand {
public:
    OnDemand() = default;
    OnDemand(const OnDemand& other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    OnDemand& operator=(const OnDemand& other) {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    OnDemand(OnDemand&&) noexcept = default;
    OnDemand& operator=(OnDemand&&) noexcept = default;

    T& get() {
        if (!m_value)
            m_value = std::make_unique<T>();
        return *m_value;
    }
    const T& get() const { return m_value ? *m_value : empty(); }
    bool held() const { return m_value != nullptr; }

private:
    static const T& empty() {
        static const T value{};
        return value;
    }
    std::unique_ptr<T> m_value;
};
