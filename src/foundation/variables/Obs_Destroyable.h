#pragma once
#include "src/foundation/variables/Obs.h"
#include "src/foundation/util/LifeAnchor.h"
#include "engine/core/Ref.h"

#include <utility>

namespace Tavo::Variables {

// An observable scene object that empties itself, with the usual notification (target, empty), when the
// object it holds is destroyed. It keeps exactly one callback on the held object's destroy list.
template <class T>
class Obs_Destroyable : public Obs<engine::Ref<T>> {
    using Base = Obs<engine::Ref<T>>;

public:
    // A copy holds the same object and listens to it on its own.
    Obs_Destroyable(const Obs_Destroyable& other) : Base(other) { Listen(this->Value().Get()); }
    ~Obs_Destroyable() override { StopListening(this->Value().Get()); }

    // Hides the plain setter: the destroy callback moves along with the held object.
    void SetValue(engine::Ref<T> v) {
        T* previous = this->Value().Get();
        this->Assign(std::move(v));
        // The stored value, not the argument, so that a filter cannot leave us listening to an object we
        // do not hold. Without a filter the two are the same.
        StopListening(previous);
        Listen(this->Value().Get());
    }

protected:
    Obs_Destroyable() = default;
    explicit Obs_Destroyable(engine::Ref<T> initial) : Base(std::move(initial)) {
        Listen(this->Value().Get());
    }

private:
    void OnTargetDestroyed() { SetValue(nullptr); }

    engine::HandlerKey Key() const { return engine::HandlerKey(this, &Obs_Destroyable::OnTargetDestroyed); }

    void Listen(T* target) {
        if (!target) return;
        engine::HandlerList<> callback = target->GetOnDestroy();
        callback += life_.template Handler<>(Key(), [this] { OnTargetDestroyed(); });
        target->SetOnDestroy(std::move(callback));
    }
    void StopListening(T* target) {
        if (!target) return;
        engine::HandlerList<> callback = target->GetOnDestroy();
        callback -= Key();
        target->SetOnDestroy(std::move(callback));
    }

    LifeAnchor life_;
};

}  // namespace Tavo::Variables
