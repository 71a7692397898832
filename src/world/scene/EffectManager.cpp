/*
 * Clones effect templates, keeps one shared LiveEffect entry per clone and starts a routine that
 * removes it in time. The entry is held both by the effects list and by its routine, and Remove is
 * the way out for the timed end as well as for ClearEffects.
 */
#include "src/world/scene/EffectManager.h"

#include "src/world/scene/PlayerController.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"

#include <algorithm>

namespace Tavo::World {
namespace {

constexpr float kBurstLifetime = 8.0f;  // s
constexpr float kShakeRange = 5000.0f;

}  // namespace

engine::Transform* EffectManager::CreateEffect(const engine::SceneObject* effectTemplate,
                                               engine::Vector3 position, float lifetime) {
    if (!main || !effectTemplate) return nullptr;
    engine::SceneObject* object = engine::CloneObject(*effectTemplate);
    engine::Transform* transform = object->transform();
    transform->SetPosition(position);
    transform->SetRotation(engine::Quaternion::Identity());
    auto effect = std::make_shared<LiveEffect>();
    effect->transform = transform;
    effect->removal = main->StartRoutine(main->RemoveAfter(effect, lifetime));
    return transform;
}

void EffectManager::CreateExplosion(engine::Vector3 position, float size) {
    if (!main) return;
    if (engine::Transform* effect = CreateEffect(main->explosionTemplate.Get(), position, kBurstLifetime))
        effect->SetLocalScale(effect->localScale() * size);
    Shake(position, size);
}

void EffectManager::CreatePartOverheatEffect(engine::Vector3 position, float size) {
    if (!main) return;
    CreateEffect(main->explosionSoundTemplate.Get(), position, kBurstLifetime);
    Shake(position, size);
}

void EffectManager::ClearEffects() {
    if (!main) return;
    // A copy, since Remove erases from the list being walked.
    const std::vector<std::shared_ptr<LiveEffect>> live = main->effects;
    for (const auto& effect : live) main->Remove(effect, false);
}

void EffectManager::Shake(engine::Vector3 position, float size) {
    if (!PlayerController::main) return;
    // A size of 10 gives 0.15 and 0.55; even size 0 leaves a shake of 0.05 and 0.5.
    PlayerController::main->CreateShakeEffect(0.01f * size + 0.05f, 0.005f * size + 0.5f, kShakeRange,
                                              Double2(position.x, position.y));
}

// Takes the entry by value: the routine's frame then keeps it alive across the wait, where a
// reference could dangle.
engine::Routine EffectManager::RemoveAfter(std::shared_ptr<LiveEffect> effect, float lifetime) {
    effects.push_back(effect);
    co_await engine::Seconds{lifetime};
    Remove(effect, true);
}

void EffectManager::Remove(const std::shared_ptr<LiveEffect>& effect, bool fromRoutine) {
    // The object may already be gone by other means.
    if (effect->transform) engine::Destroy(effect->transform->sceneObject());
    // Stops the waiting routine, which would otherwise wake later for an effect already removed.
    if (!fromRoutine) StopRoutine(effect->removal);
    std::erase(effects, effect);
}

}  // namespace Tavo::World
