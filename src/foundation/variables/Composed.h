#pragma once
#include "src/foundation/util/HandlerArg.h"
#include "src/foundation/variables/ComposedChanges.h"
#include "src/foundation/util/LifeAnchor.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <utility>

namespace Tavo::Variables {

class VariablesModule;

// A value computed from inputs (part variables, other composed values). It computes on first use, keeps
// the result, and recomputes, announcing a change, whenever an input announces one. It never unsubscribes;
// its subscriptions end with it. Main thread only.
template <class T>
class Composed {
public:
    using Arg = HandlerArg<T>;

    // Where number expressions look up their names; absent for values made by code. Kept in templates.
    engine::Ref<VariablesModule> variables;

    virtual ~Composed() = default;
    // A copy keeps what templates keep and computes again on its own first use.
    Composed(const Composed& other) : variables(other.variables) {}
    Composed& operator=(const Composed&) = delete;

    const T& Value() {
        Initialize();
        return value_;
    }
    // Overrides the computed value until the next recalculation. It does not initialise: an override made
    // before the first read is replaced by the first computation.
    void SetValue(T v) {
        if (IsEqual(value_, v)) return;
        T old = std::exchange(value_, v);
        ComposedChanges::Note();
        onChange_.Invoke();
        onChangeOldNew_.Invoke(old, v);
    }

    // Subscriptions read `composed.OnChange() += handler`. Adding computes the value first (when not yet
    // done), then runs the handler once at once.
    Composed& OnChange() { return *this; }
    Composed& operator+=(engine::Handler<> handler) {
        Initialize();
        handler();
        onChange_ += std::move(handler);
        return *this;
    }
    Composed& operator-=(const engine::Handler<>& handler) {
        onChange_ -= handler;
        return *this;
    }

protected:
    Composed() = default;

    // With `subscribe`, first subscribes Recalculate to every input.
    virtual T ComputeValue(bool subscribe) = 0;
    // True when b over a is no change.
    virtual bool IsEqual(Arg a, Arg b) const = 0;

    void Recalculate() { SetValue(ComputeValue(false)); }
    // The handler to put on inputs: lives as long as this value.
    engine::Handler<> RecalculateHandler() {
        return life_.Handler<>(engine::HandlerKey(this, &Composed::Recalculate), [this] { Recalculate(); });
    }

private:
    void Initialize() {
        if (initialized_) return;
        // Set first: a computation that fails leaves the value at zero for good instead of retrying
        // (and failing) on every read.
        initialized_ = true;
        SetValue(ComputeValue(true));
    }

    bool initialized_ = false;
    T value_{};
    engine::HandlerList<> onChange_;
    engine::HandlerList<Arg, Arg> onChangeOldNew_;
    LifeAnchor life_;
};

}  // namespace Tavo::Variables
