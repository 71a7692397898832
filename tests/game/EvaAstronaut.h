#pragma once
#include "src/world/Arrowkeys.h"
#include "src/world/Location.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "engine/core/SceneObject.h"

namespace Tavo::testing {

// An astronaut on EVA at `at` with its arrow keys and its jet-pack resources, `airtime` seconds off the
// ground, every part set before it starts; not yet the player.
inline World::Astronaut_EVA* MakeEvaAstronaut(const Location& at, float airtime = 0) {
    engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
    object->SetActive(false);
    auto* location = object->AddComponent<WorldLocation>();
    location->SetValue(at);
    auto* eva = object->AddComponent<World::Astronaut_EVA>();
    eva->location = location;
    eva->arrowkeys = object->AddComponent<Arrowkeys>();
    eva->resources = object->AddComponent<World::Astronaut_Resources>();
    eva->airtime = airtime;
    object->SetActive(true);
    return eva;
}

}  // namespace Tavo::testing
