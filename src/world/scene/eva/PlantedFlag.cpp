/*
 * Runs a planted flag from its start to its removal: it stands the drawn flag upright on its
 * planet, plays the planting animation, and answers clicks on the flag and whether the player's
 * astronaut is near. Enabling and disabling enter and remove it in the EvaManager's list. The
 * start and the animation both write the holder's scale, so planting_ settles which of them may.
 */
#include "src/world/scene/eva/PlantedFlag.h"

#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapFlag.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace Tavo::World {

namespace {

// How far from the top of the pole a click still picks the flag.
constexpr float kSelectReach = 0.5f;  // m

}  // namespace

// Gives the distance from the touch to the pole's top less the reach, so a touch 0.2 away gives
// -0.3. A hidden flag gives infinity and so never counts as the nearest.
float PlantedFlag::TryWorldSelect(engine::Vector2 touchPosition) const {
    if (!holder || !holder->sceneObject()->activeInHierarchy()) return std::numeric_limits<float>::infinity();
    const engine::Vector3 top = holder->TransformPoint({0.0f, 1.0f, 0.0f});
    return (engine::Vector2{top.x, top.y} - touchPosition).Magnitude() - kSelectReach;
}

void PlantedFlag::OnCreate() {
    Player::OnCreate();
    WorldView::SetFramingRule(typeid(PlantedFlag), [](const Player&) { return kFramingY; });
    SelectionMenu::SetEndMissionRule(typeid(MapFlag), [](const SelectableObject& object) {
        const PlantedFlag* flag = static_cast<const MapFlag&>(object).flag.Get();
        return flag && flag->PlayerAstronautNear();
    });
}

bool PlantedFlag::PlayerAstronautNear() const {
    const Astronaut_EVA* astronaut = EvaManager::PlayerAstronaut();
    const WorldLocation* there = astronaut ? astronaut->location.Get() : nullptr;
    // Positions are measured from their own planet's centre, so subtracting them means something
    // only on the same planet.
    if (!there || !location || there->planet.Value().Get() != location->planet.Value().Get()) return false;
    const engine::Vector2 apart = (there->position.Value() - location->position.Value()).ToVector2();
    return apart.Magnitude() <= kEndMissionReach;
}

void PlantedFlag::OnStart() {
    // Upright on the surface: the pole points away from the planet's centre.
    const float angle = location ? static_cast<float>(location->position.Value().AngleDegrees()) : 90.0f;
    if (holder) {
        // An animation begun before this start has already set a small scale; writing the full one
        // here would show the finished flag for a moment.
        if (!planting_) holder->SetLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
        // The drawing's pole points up at zero rotation, so a flag at 90 degrees on the planet
        // needs no turn and one at 0 degrees turns by -90.
        holder->SetEulerAngles({0.0f, 0.0f, angle - 90.0f});
    }
    if (mapIcon) mapIcon->SetRotation(angle);
}

void PlantedFlag::ShowPlantAnimation() {
    StartRoutine(Plant());
}

// With a physics step of 0.02 s the pole gains 0.04 a step and stands after about half a second;
// the cloth then widens from a quarter to full. The clamp lands exactly on 1 or -1, which lets the
// loops end on an exact comparison. The holder is tested again after each wait because it may be
// gone by then.
engine::Routine PlantedFlag::Plant() {
    if (!holder) co_return;
    planting_ = true;
    const float side = static_cast<float>(direction);
    engine::Vector3 scale{0.25f * side, 0.0f, 1.0f};
    holder->SetLocalScale(scale);
    while (holder && scale.y != 1.0f) {
        scale.y = std::clamp(scale.y + kRiseRate * engine::Time::fixedDeltaTime(), -1.0f, 1.0f);
        holder->SetLocalScale(scale);
        co_await engine::NextPhysicsStep{};
    }
    while (holder && scale.x != side) {
        scale.x = std::clamp(scale.x + kUnfoldRate * side * engine::Time::fixedDeltaTime(), -1.0f, 1.0f);
        holder->SetLocalScale(scale);
        co_await engine::NextPhysicsStep{};
    }
    planting_ = false;
}

// A flag enabled again goes to the end of the list, so its save index can change.
void PlantedFlag::OnEnable() {
    if (EvaManager* manager = EvaManager::main.Get()) manager->flags.push_back(this);
}

void PlantedFlag::OnDisable() {
    if (EvaManager* manager = EvaManager::main.Get())
        std::erase_if(manager->flags,
                      [this](const engine::Ref<PlantedFlag>& flag) { return flag.Get() == this; });
}

}  // namespace Tavo::World
