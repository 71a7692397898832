#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

// A component of type T on the owner's object, looked up once on first use and never again: one added
// or removed later is not noticed.
template <class T>
class OptionalComponent {
public:
    explicit OptionalComponent(const engine::Component* owner) : owner_(owner) {}
    OptionalComponent(const OptionalComponent&) = delete;
    OptionalComponent& operator=(const OptionalComponent&) = delete;

    bool Has() {
        Lookup();
        return static_cast<bool>(value_);
    }
    T* Value() {
        Lookup();
        return value_.Get();
    }

private:
    void Lookup() {
        if (looked_) return;
        looked_ = true;
        value_ = owner_->GetComponent<T>();
    }

    const engine::Component* owner_;
    bool looked_ = false;
    engine::Ref<T> value_;
};

}  // namespace Tavo
