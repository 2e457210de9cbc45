#pragma once

#include <utility>

// Sets a global, hook or switch for one scope and puts its previous value
// back when the scope ends, also when an assertion left the test early:
//   ScopedValue tell(App::Tell, [&](const QString& t) { told << t; });
// Constructed from the slot alone, it only restores: whatever the scope
// assigns is undone at its end.
template <class T> class ScopedValue {
public:
    explicit ScopedValue(T& slot) : m_slot(slot), m_saved(slot) {}
    template <class U> ScopedValue(T& slot, U&& value) : m_slot(slot), m_saved(std::move(slot)) {
        m_slot = std::forward<U>(value);
    }
    ~ScopedValue() { m_slot = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_slot;
    T m_saved;
};

template <class T> ScopedValue(T&) -> ScopedValue<T>;
template <class T, class U> ScopedValue(T&, U&&) -> ScopedValue<T>;
