#pragma once

#include <memory>
#include <utility>

// Ties deferred work to the lifetime of the object that holds the token: a
// callback made by Guard() does nothing once the holder is gone. A copy of
// the holder gets a token of its own, so work deferred by one object never
// runs on another.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    template <class F> auto Guard(F work) const {
        return [alive = std::weak_ptr<const int>(m_token), work = std::move(work)]() mutable {
            if (!alive.expired())
                work();
        };
    }

    // Says whether the holder still lives, for code that runs a menu or box
    // whose loop may delete it.
    class Watch {
    public:
        explicit Watch(std::weak_ptr<const int> alive) : m_alive(std::move(alive)) {}
        bool alive() const { return !m_alive.expired(); }

    private:
        std::weak_ptr<const int> m_alive;
    };
    Watch Watched() const { return Watch(m_token); }

private:
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};
