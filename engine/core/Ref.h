#pragma once
#include "engine/core/Object.h"

#include <memory>

namespace engine {

// A weak handle to an engine object: reads as empty once the object's destruction has finished.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = static_cast<const Object*>(object)->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->object ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Compares identity of the referenced object, even after it is gone: a destroyed object equals null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
