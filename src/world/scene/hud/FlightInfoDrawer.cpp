#include "src/world/scene/hud/FlightInfoDrawer.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/input/ScreenTracker.h"
#include "src/parts/Units.h"
#include "src/translations/InjectedText.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Orbit.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/Planet.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <numbers>
#include <optional>
#include <utility>

namespace Tavo::World {
namespace {

bool Portrait() {
    return Base::screenTracker && Base::screenTracker->Portrait();
}

Player* CurrentPlayer() {
    return PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
}

// The navigation target's location when it is a rocket.
std::optional<Location> TargetRocketLocation() {
    MapNavigation* navigation = Map::navigation.Get();
    auto* target = navigation ? dynamic_cast<MapRocket*>(navigation->target.Value().Get()) : nullptr;
    Rocket* rocket = target ? target->rocket.Get() : nullptr;
    if (!rocket || !rocket->location) return std::nullopt;
    return rocket->location->Value();
}

Difficulty OpenDifficulty() {
    WorldBaseManager* world = Base::worldBase.Get();
    return world && world->settings ? world->settings->difficulty : Difficulty::Normal();
}

}  // namespace

FlightInfoDrawer::Readouts FlightInfoDrawer::ReadoutsFor(const Location& location, const Location* target,
                                                         bool portrait) {
    Readouts out;
    ReadoutsFor(location, target, portrait, out);
    return out;
}

void FlightInfoDrawer::ReadoutsFor(const Location& location, const Location* target, bool portrait,
                                   Readouts& out) {
    Tavo_Translation& texts = TranslationState::current();
    if (target && (location.position - target->position).magnitude() < kRelativeRange) {
        (portrait ? texts.Velocity_Relative_Vertical() : texts.Velocity_Relative_Horizontal())
            .InjectTextInto(
                out.speed,
                Units::FormatSpeed((location.velocity - target->velocity).magnitude(), true, false), "speed");
        (portrait ? texts.Distance_Relative_Vertical() : texts.Distance_Relative_Horizontal())
            .InjectTextInto(out.height,
                            Units::FormatDistance((location.position - target->position).magnitude(), true),
                            "distance");
        return;
    }
    (portrait ? texts.Velocity_Vertical() : texts.Velocity_Horizontal())
        .InjectTextInto(out.speed, Units::FormatSpeed(location.velocity.magnitude(), true, false), "speed");
    const double terrainHeight = location.TerrainHeight();
    const double height = location.Height();
    if (UsesTerrainHeight(terrainHeight, height))
        (portrait ? texts.Height_Terrain_Vertical() : texts.Height_Terrain_Horizontal())
            .InjectTextInto(out.height, Units::FormatDistance(terrainHeight, true), "height");
    else
        (portrait ? texts.Height_Vertical() : texts.Height_Horizontal())
            .InjectTextInto(out.height, Units::FormatDistance(height, true), "height");
}

double FlightInfoDrawer::TargetAngle(double scaledHeight, double heightScale) {
    struct Row {
        double below;  // m, before the scale
        double angle;  // degrees
    };
    static constexpr std::array<Row, 7> kRows{
        {{300, 0}, {1000, 5}, {2500, 10}, {4500, 20}, {7500, 30}, {12000, 45}, {20000, 60}}};
    for (const Row& row : kRows)
        if (scaledHeight < row.below * heightScale) return row.angle;
    return 75;
}

AngleInfo FlightInfoDrawer::AngleFor(const Planet& planet, double apoapsis, const Location& location,
                                     double rotation, double heightScale) {
    if (planet.codeName != "Earth") return {};
    const double apoapsisHeight = apoapsis - planet.Radius();
    // Only while the apoapsis is still inside the atmosphere; a planet without one never qualifies.
    if (!(apoapsisHeight <= planet.AtmosphereHeightPhysics())) return {};
    const Double2 upright =
        location.velocity.Rotate(std::numbers::pi / 2.0 - location.position.AngleRadians());
    if (!(upright.y >= kMinClimbSpeed)) return {};

    AngleInfo info;
    info.hasAngle = true;
    info.angle = 90.0 - rotation;
    while (info.angle < -180.0) info.angle += 360.0;
    while (info.angle > 180.0) info.angle -= 360.0;
    info.targetAngle = TargetAngle(apoapsisHeight / 1.1, heightScale);
    if (info.angle < 0) info.targetAngle = -info.targetAngle;
    if (std::abs(info.angle - info.targetAngle) < kSnapAngle) info.angle = info.targetAngle;
    return info;
}

AngleInfo FlightInfoDrawer::GetAngleInfo() {
    auto* rocket = dynamic_cast<Rocket*>(CurrentPlayer());
    if (!rocket || !rocket->physics || !rocket->location) return {};
    // Only the first path's planet and apoapsis are read: in physics mode that orbit is built in place
    // each frame instead of a whole trajectory, on rails the kept one is read.
    const Physics& physics = *rocket->physics;
    const Orbit* orbit = nullptr;
    std::optional<Orbit> built;
    if (physics.PhysicsMode()) {
        if (Orbit::TryCreateOrbitInPlace(physics.TrajectoryStartLocation(), true, false, built))
            orbit = &*built;
    } else if (physics.trajectory && !physics.trajectory->paths.empty()) {
        orbit = dynamic_cast<const Orbit*>(physics.trajectory->paths.front().get());
    }
    const Planet* planet = orbit ? orbit->Planet().Get() : nullptr;
    if (!planet) return {};
    return AngleFor(*planet, orbit->apoapsis, rocket->location->Value(), rocket->GetRotation(),
                    OpenDifficulty().GetAtmosphereHeightScale(planet->data));
}

std::string FlightInfoDrawer::AngleText(const AngleInfo& info, bool portrait) {
    std::string out;
    AngleText(info, portrait, out);
    return out;
}

void FlightInfoDrawer::AngleText(const AngleInfo& info, bool portrait, std::string& out) {
    Tavo_Translation& texts = TranslationState::current();
    (portrait ? texts.Angle_Vertical() : texts.Angle_Horizontal())
        .InjectTextInto(out, Units::FormatNumber(info.angle, 1, true), "angle");
    InjectedText::InjectInto(out, Units::FormatNumber(info.targetAngle, 1, true), "targetAngle");
}

void FlightInfoDrawer::Write(TextAdapter* text, const std::string& value) {
    if (text) text->SetText(value);
}

void FlightInfoDrawer::PlaceAngleReadout(bool portrait) {
    placedPortrait_ = portrait;
    // Canvas units from the top centre of the screen; both keep their top-left or top-centre pivots.
    if (engine::RectTransform* picture = turnIndicator.Get())
        picture->SetAnchoredPosition(portrait ? engine::Vector2(85, -16) : engine::Vector2(12, -16));
    engine::Transform* row = angleText ? angleText->transform()->parent() : nullptr;
    if (engine::RectTransform* rect = row ? engine::RectTransform::Of(row) : nullptr) {
        rect->SetPivot(portrait ? engine::Vector2(0.5f, 1) : engine::Vector2(0, 1));
        rect->SetAnchoredPosition(portrait ? engine::Vector2(150, -152) : engine::Vector2(150, -16));
        rect->SetSizeDelta(portrait ? engine::Vector2(210, 130) : engine::Vector2(330, 70));
    }
}

void FlightInfoDrawer::Update() {
    const bool portrait = Portrait();
    if (placedPortrait_ != portrait) PlaceAngleReadout(portrait);
    Location location;
    if (Player* player = CurrentPlayer(); player && player->location)
        location = player->location->Value();
    else if (WorldView::main)
        location = WorldView::main->ViewLocation();
    const AngleInfo info = GetAngleInfo();
    currentAngleInfo = info;

    // Before the world has a place to look at there are no heights to read.
    if (location.planet) {
        const std::optional<Location> target = TargetRocketLocation();
        ReadoutsFor(location, target ? &*target : nullptr, portrait, readouts_);
        Write(heightText.Get(), readouts_.height);
        Write(heightTextSide.Get(), readouts_.height);
        Write(velocityText.Get(), readouts_.speed);
        Write(velocityTextSide.Get(), readouts_.speed);
    }
    if (info.hasAngle) {
        AngleText(info, portrait, angleText_);
        Write(angleText.Get(), angleText_);
    }
    if (TextAdapter* text = angleText.Get())
        if (engine::Transform* parent = text->transform()->parent()) {
            engine::SceneObject* row = parent->sceneObject();
            if (row && row->activeSelf() != info.hasAngle) row->SetActive(info.hasAngle);
        }
}

}  // namespace Tavo::World
