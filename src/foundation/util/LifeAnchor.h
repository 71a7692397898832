#pragma once
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"

#include <memory>
#include <utility>

namespace Tavo {

// Ties handlers that a plain member object (a holder, a composed value) subscribes elsewhere to that
// object's own life: once the object is gone its handlers are skipped, the way the engine skips handlers of
// destroyed components. Such objects live inside components and end with them, and they never unsubscribe.
// A copy is a new life: it does not inherit the subscriptions of the original.
class LifeAnchor {
public:
    LifeAnchor() = default;
    LifeAnchor(const LifeAnchor&) {}
    LifeAnchor& operator=(const LifeAnchor&) { return *this; }

    template <class... Args, class F>
    engine::Handler<Args...> Handler(engine::HandlerKey key, F&& function) const {
        return engine::Handler<Args...>::Keyed(
            key, [life = std::weak_ptr<const char>(token_), inner = std::forward<F>(function)](Args... args) {
                if (!life.expired()) inner(std::forward<Args>(args)...);
            });
    }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace Tavo
