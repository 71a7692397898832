#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo::World {

// Spawns the flight scene's short-lived effects, removes each after its lifetime and shakes the camera
// for explosions. Without a manager in the scene every call does nothing.
class EffectManager : public engine::Behaviour {
public:
    static inline engine::Ref<EffectManager> main;

    struct LiveEffect {
        engine::Ref<engine::Transform> transform;
        engine::RoutineHandle removal;
    };

    // Scene content: the explosion and the overheat burst.
    engine::Ref<engine::SceneObject> explosionTemplate;
    engine::Ref<engine::SceneObject> explosionSoundTemplate;
    std::vector<std::shared_ptr<LiveEffect>> effects;

    // A copy of `effectTemplate` at `position`, unturned, destroyed after `lifetime` seconds of game time;
    // null without a manager or template.
    static engine::Transform* CreateEffect(const engine::SceneObject* effectTemplate,
                                           engine::Vector3 position, float lifetime);
    static void CreateExplosion(engine::Vector3 position, float size);
    static void CreatePartOverheatEffect(engine::Vector3 position, float size);
    static void ClearEffects();

protected:
    void OnCreate() override { main = this; }

private:
    static void Shake(engine::Vector3 position, float size);
    engine::Routine RemoveAfter(std::shared_ptr<LiveEffect> effect, float lifetime);
    // `fromRoutine`: called by the removal routine itself, which ends on its own.
    void Remove(const std::shared_ptr<LiveEffect>& effect, bool fromRoutine);
};

}  // namespace Tavo::World
