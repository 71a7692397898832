#pragma once
#include "src/foundation/util/I_Destroyable.h"
#include "engine/core/Behaviour.h"

namespace Tavo {

// Base of world objects that holders forget when they go: runs its on-destroy callback, when set, as the
// object is destroyed (while it still counts as present).
class DestroyableBehaviour : public engine::Behaviour, public I_Destroyable {
public:
    void SetOnDestroy(engine::HandlerList<> callback) override { onDestroy = std::move(callback); }
    engine::HandlerList<> GetOnDestroy() const override { return onDestroy; }

protected:
    // Derived kinds that override this call it last, after their own teardown.
    void OnDestroy() override;

private:
    engine::HandlerList<> onDestroy;
};

}  // namespace Tavo
