#pragma once
#include "src/foundation/util/HandlerArg.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/FieldKind.h"

#include <concepts>

#include <functional>
#include <utility>

namespace Tavo::Variables {

// A value that tells its subscribers when it changes. Each concrete holder decides, through IsEqual, which
// assignments count as a change; only those are stored and announced, in three lists: without argument,
// with the new value, with the old and the new value. Subscribing with += runs the handler once at once.
// Main thread only.
template <class T>
class Obs {
public:
    using ValueType = T;
    using Arg = HandlerArg<T>;
    using Filter = std::function<T(Arg current, Arg proposed)>;

    virtual ~Obs() = default;

    // Only `value` travels with a copy (it is what templates keep); filter and subscribers stay behind.
    Obs(const Obs& other) : value_(other.value_) {}
    Obs& operator=(const Obs&) = delete;

    const T& Value() const { return value_; }
    void SetValue(T v) { Assign(std::move(v)); }
    operator const T&() const { return value_; }

    // Runs on every assignment, even one that changes nothing. There is no way to remove it.
    void SetFilter(Filter filter) {
        filter_ = std::move(filter);
        hasFilter_ = true;
    }

    // Subscriptions read `holder.OnChange() += handler`.
    Obs& OnChange() { return *this; }

    Obs& operator+=(engine::Handler<> handler) {
        handler();
        onChange_ += std::move(handler);
        return *this;
    }
    Obs& operator+=(engine::Handler<Arg> handler) {
        handler(value_);
        onChangeNew_ += std::move(handler);
        return *this;
    }
    Obs& operator+=(engine::Handler<Arg, Arg> handler) {
        handler(value_, value_);
        onChangeOldNew_ += std::move(handler);
        return *this;
    }
    // There is deliberately no removal for handlers of the new value alone.
    Obs& operator-=(const engine::Handler<>& handler) {
        onChange_ -= handler;
        return *this;
    }
    Obs& operator-=(const engine::Handler<Arg, Arg>& handler) {
        onChangeOldNew_ -= handler;
        return *this;
    }

protected:
    Obs() = default;
    explicit Obs(T initial) : value_(std::move(initial)) {}

    // True when assigning b over a is no change.
    virtual bool IsEqual(Arg a, Arg b) const = 0;

    // Stores the value as it is, past the filter, telling no one.
    void StoreWithoutNotify(T v) { value_ = std::move(v); }

    void Assign(T v) {
        if (hasFilter_) v = filter_(value_, v);
        if (IsEqual(value_, v)) return;
        // Old and new belong to this assignment; a handler that assigns again runs its own round first.
        T old = std::exchange(value_, v);
        onChange_.Invoke();
        onChangeNew_.Invoke(v);
        onChangeOldNew_.Invoke(old, v);
    }

private:
    T value_{};
    bool hasFilter_ = false;
    Filter filter_;
    engine::HandlerList<> onChange_;
    engine::HandlerList<Arg> onChangeNew_;
    engine::HandlerList<Arg, Arg> onChangeOldNew_;
};

}  // namespace Tavo::Variables

namespace engine {

namespace detail {
template <class T>
struct IsEngineRef : std::false_type {};
template <class T>
struct IsEngineRef<Ref<T>> : std::true_type {};
}  // namespace detail

// An observable holder in a template keeps its initial value, written as a plain value of its type. Holders
// of engine objects are left out: their value would have to be read in place, past the holder's setter.
template <class H>
requires(std::derived_from<H, Tavo::Variables::Obs<typename H::ValueType>> &&
         !detail::IsEngineRef<typename H::ValueType>::value) struct FieldKind<H> {
    using Value = typename H::ValueType;
    static void Read(const JsonValue& value, H& out, FieldReadContext& context) {
        Value initial{};
        FieldKind<Value>::Read(value, initial, context);
        out.SetValue(std::move(initial));
    }
    static void Copy(const H& from, H& to, CloneContext&) { to.SetValue(from.Value()); }
};

}  // namespace engine
