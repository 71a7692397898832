/*
 * Creates the effect at the place, then gives it the place's rotation before any attaching;
 * without a place or a created effect nothing more happens.
 */
#include "src/parts/modules/EffectModule.h"

#include "src/world/scene/EffectManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tavo {

void EffectModule::Spawn(engine::Transform* place) {
    if (!place) return;
    engine::Transform* effect =
        World::EffectManager::CreateEffect(effectTemplate.Get(), place->position(), lifetime);
    if (!effect) return;
    effect->SetRotation(place->rotation());
    if (attach) effect->SetParent(place, true);
}

}  // namespace Tavo
