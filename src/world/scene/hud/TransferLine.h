#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {
class MoveModule;
}

namespace Tavo::World {

// The line from the gauge of the group being emptied to the gauge of the group being filled. Its
// animation runs, round and round, while resource is moving.
class TransferLine : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<MoveModule> transferAnimation;

    // Starts or stops the animation; a stopped one stays where it was.
    void SetAnimating(bool animating);
    bool Animating() const { return animating_; }

protected:
    void Update() override;

private:
    static void KeepRunning(MoveModule& animation);

    bool animating_ = false;
};

}  // namespace Tavo::World
