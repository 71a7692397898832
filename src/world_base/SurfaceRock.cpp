/*
 * Handles selecting and collecting one rock out of those listed in rockInstances. TrySelect stores
 * the nearest rock in selectedRock and makes this object the world selection; the menu position,
 * name and collect rule then read from it. CollectRock takes the rock out of the list and the
 * scene and records its id under the planet's code name. Scene coordinates serve for distances,
 * global ones for directions and angles round the planet.
 */
#include "src/world_base/SurfaceRock.h"

#include "src/world/WorldView.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"

#include "src/app/GameIcons.h"
#include "src/career/AstronautManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace Tavo {

namespace {

engine::Vector2 ScenePoint(const engine::Transform& t) {
    const engine::Vector3 p = t.position();
    return {p.x, p.y};
}

// Without a world view there is no offset to apply, so the scene point itself is returned.
Double2 GlobalPoint(const engine::Transform& t) {
    const engine::Vector2 p = ScenePoint(t);
    return WorldView::main ? WorldView::ToGlobalPosition(p) : Double2(p.x, p.y);
}

const Planet* ViewPlanet() {
    return WorldView::main ? WorldView::main->ViewLocation().planet.Get() : nullptr;
}

}  // namespace

// Adding 10 turns before fmod keeps the fraction positive for angles down to minus ten turns. For
// -π/2 and a radius of 100 m, 9.75 gives 0.75, and 0.75 × 628.3185 × 100 is cut to 47123. Ids
// compare equal only if angle and radius are the same as before, so a change to this formula would
// orphan the ids already recorded.
long SurfaceRock::GetRockID(double angle, const Planet& planet) {
    const double f = std::fmod(angle / (2.0 * std::numbers::pi) + 10.0, 1.0);
    const double circumference = 2.0 * std::numbers::pi * planet.Radius();
    return static_cast<long>(f * circumference * 100.0);
}

void SurfaceRock::OnCreate() {
    main = this;
    // The cast relies on the rule being registered for exactly this type.
    World::SelectionMenu::SetEndMissionRule(typeid(SurfaceRock), [](const SelectableObject& object) {
        return static_cast<const SurfaceRock&>(object).CanCollect();
    });
}

// Compares squared distances, so the limit of 0.7 is a radius of about 0.84 scene units. The
// comparison is strict: between equally near rocks the one shown first wins. A miss leaves the
// earlier selection as it was.
bool SurfaceRock::TrySelect(engine::Vector2 point) {
    engine::Transform* nearest = nullptr;
    float nearestDistance = kSelectDistanceSqr;
    for (const auto& [key, placed] : rockInstances) {
        engine::Transform* rock = placed.rock.Get();
        if (!rock) continue;
        const engine::Vector3 scale = rock->lossyScale();
        if (scale.x * scale.y > kMaxSelectableArea) continue;
        const float distance = (ScenePoint(*rock) - point).SqrMagnitude();
        if (distance < nearestDistance) {
            nearest = rock;
            nearestDistance = distance;
        }
    }
    if (!nearest) return false;
    // Set before the menu is told, so that code reacting to the selection already reads the new
    // rock.
    selectedRock = nearest;
    if (World::SelectionMenu* menu = World::SelectionMenu::main.Get()) menu->selected_World.SetValue(this);
    return true;
}

bool SurfaceRock::CanCollect() const {
    const World::Astronaut_EVA* astronaut = World::EvaManager::PlayerAstronaut();
    const engine::Transform* rock = selectedRock.Get();
    if (!astronaut || !rock) return false;
    return (ScenePoint(*astronaut->transform()) - ScenePoint(*rock)).Magnitude() <= kCollectDistance;
}

// Checks for an astronaut and a listed rock, but leaves the distance to CanCollect.
void SurfaceRock::CollectRock() {
    World::Astronaut_EVA* astronaut = World::EvaManager::PlayerAstronaut();
    engine::Transform* rock = selectedRock.Get();
    if (!astronaut || !rock) return;
    const Placement* found = rockInstances.Find(rock);
    // A rock no longer listed went with its chunk: there is nothing left to collect.
    if (!found) return;
    // A copy, because erasing the entry below ends the life of what found points to, while the
    // planet and angle are still needed for the id.
    const Placement placed = *found;

    if (astronaut->stats)
        astronaut->stats->OnCollectRock(GlobalPoint(*rock).AngleDegrees());
    rockInstances.Erase(rock);
    engine::Destroy(rock->sceneObject());
    selectedRock = nullptr;
    if (World::SelectionMenu* menu = World::SelectionMenu::main.Get())
        if (menu->selected_World.Value().Get() == this) menu->selected_World.SetValue(nullptr);
    if (AstronautManager* astronauts = AstronautManager::main.Get(); astronauts && placed.planet)
        astronauts->state.collectedRocks[placed.planet->codeName].insert(
            GetRockID(placed.angle, *placed.planet));
}

Location SurfaceRock::Location() const {
    const engine::Transform* rock = selectedRock.Get();
    return Tavo::Location(WorldView::main ? WorldView::main->ViewLocation().planet : nullptr,
                          rock ? GlobalPoint(*rock) : Double2(), Double2());
}

// Global coordinates give the direction away from the planet's centre, which the scene position
// alone can't. The menu is raised along it by a fifth of the rock's height scale: 0.06 units for a
// scale of 0.3.
engine::Vector3 SurfaceRock::Select_MenuPosition() const {
    const engine::Transform* rock = selectedRock.Get();
    if (!rock) return transform()->position();
    const Double2 outwards = GlobalPoint(*rock).normalized();
    const float lift = rock->localScale().y * 0.2f;
    const engine::Vector3 p = rock->position();
    return {p.x + static_cast<float>(outwards.x) * lift, p.y + static_cast<float>(outwards.y) * lift, p.z};
}

std::string SurfaceRock::Select_DisplayName() const {
    const Planet* planet = ViewPlanet();
    return TranslationState::current()
        .Planets_Rock()
        .Inject(planet ? planet->DisplayName : TranslationField::FromText(""), "planet")
        .GetText();
}

std::string SurfaceRock::Select_EndMissionText() const {
    return TranslationState::current().Collect_Rock().ToText();
}

std::shared_ptr<const engine::Sprite> SurfaceRock::Select_EndMissionIcon() const {
    return GameIcons::main ? GameIcons::main->buttonIcons.collectRock : nullptr;
}

}  // namespace Tavo
