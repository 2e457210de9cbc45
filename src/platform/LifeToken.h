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

private:
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};
