#pragma once
#include "engine/core/HandlerKey.h"
#include "engine/core/Object.h"

#include <cassert>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// One subscriber of a HandlerList: what to call, the key that removes it again and, when it belongs to an
// engine object, that object's life, so a handler whose object is gone is skipped instead of called.
template <class... Args>
class Handler {
public:
    using Function = std::function<void(Args...)>;
    static constexpr bool kTakesArguments = sizeof...(Args) > 0;

    // Subscribers may take the event's arguments or none. Objects derived from engine::Object are
    // tracked automatically.
    template <class C, std::derived_from<C> T>
    static Handler Bind(T* object, void (C::*function)(Args...)) {
        return Member(object, function,
                      [object, function](Args... args) { (object->*function)(std::forward<Args>(args)...); });
    }
    template <class C, std::derived_from<C> T>
    static Handler Bind(T* object, void (C::*function)(Args...) const) {
        return Member(object, function,
                      [object, function](Args... args) { (object->*function)(std::forward<Args>(args)...); });
    }
    template <class C, std::derived_from<C> T>
    static Handler Bind(T* object, void (C::*function)()) requires kTakesArguments {
        return Member(object, function, [object, function](Args...) { (object->*function)(); });
    }
    template <class C, std::derived_from<C> T>
    static Handler Bind(T* object, void (C::*function)() const) requires kTakesArguments {
        return Member(object, function, [object, function](Args...) { (object->*function)(); });
    }

    // `function` may take the event's arguments or none.
    template <class F>
    static Handler Keyed(HandlerKey key, F&& function) {
        return Handler(key, Wrap(std::forward<F>(function)), nullptr);
    }

    // Lives as long as `owner`: for plain sub-objects of a component, which have no life of their own.
    template <class F>
    static Handler Owned(const Object& owner, HandlerKey key, F&& function) {
        return Handler(key, Wrap(std::forward<F>(function)), owner.lifeToken());
    }

    const HandlerKey& key() const { return key_; }

    // False once the object it belongs to has finished its destruction; true while it is still destroying.
    bool IsAlive() const { return !life_ || life_->object != nullptr; }

    void operator()(Args... args) const {
        if (IsAlive()) function_(std::forward<Args>(args)...);
    }

private:
    Handler(HandlerKey key, Function function, std::shared_ptr<const LifeToken> life)
        : function_(std::move(function)), key_(key), life_(std::move(life)) {
        assert(function_ && "Handler: empty function");
    }

    template <class T, class M, class F>
    static Handler Member(T* object, M member, F&& call) {
        assert(object && "Handler::Bind: null object");
        std::shared_ptr<const LifeToken> life;
        if constexpr (std::derived_from<T, Object>) life = static_cast<const Object*>(object)->lifeToken();
        return Handler(HandlerKey(object, member), Function(std::forward<F>(call)), std::move(life));
    }

    template <class F>
    static Function Wrap(F&& function) {
        if constexpr (std::invocable<F&, Args...>) {
            return Function(std::forward<F>(function));
        } else {
            static_assert(std::invocable<F&>,
                          "Handler: function takes neither the event's arguments nor none");
            return Function([inner = std::forward<F>(function)](Args...) mutable { inner(); });
        }
    }

    Function function_;
    HandlerKey key_;
    std::shared_ptr<const LifeToken> life_;  // null: not tied to any object's life
};

}  // namespace engine
