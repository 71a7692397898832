#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {

// Spawns a part's own effect at a place the part's events name.
class EffectModule : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> effectTemplate;
    bool attach = false;     // the effect becomes a child of the place and moves with it
    float lifetime = 10.0f;  // s

    void Spawn(engine::Transform* place);
};

}  // namespace Tavo
