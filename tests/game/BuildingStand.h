#pragma once
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace Tavo::testing {

// How a space-centre building's picture stands in the scene: where its sprite's bottom edge meets the
// world, how high that is above the terrain there and how far the sprite leans from the local vertical.
struct BuildingStand {
    Double2 foot;            // planet frame
    double aboveGround = 0;  // m
    double leanDegrees = 0;  // between the sprite's up and the planet's radius through the foot
    bool drawn = false;      // its sprite is active in the scene

    static std::optional<BuildingStand> Of(const SpaceCenterBuilding& building) {
        const auto* sprite = building.sceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
        const Planet* planet = building.location ? building.location->planet.Value().Get() : nullptr;
        if (!sprite || !sprite->sprite() || !planet) return std::nullopt;
        const engine::Vector2 size = sprite->sprite()->size();
        const engine::Vector2 pivot = sprite->sprite()->pivot();
        const engine::Transform& t = *sprite->transform();
        const engine::Vector3 bottom = t.TransformPoint({(0.5f - pivot.x) * size.x, -pivot.y * size.y, 0.0f});
        const engine::Vector3 up = t.TransformVector({0.0f, 1.0f, 0.0f});
        BuildingStand stand;
        stand.foot = WorldView::ToGlobalPosition({bottom.x, bottom.y});
        const double angle = stand.foot.AngleRadians();
        stand.aboveGround =
            stand.foot.magnitude() - planet->Radius() - planet->GetTerrainHeightAtAngle(angle);
        const double upAngle = std::atan2(static_cast<double>(up.y), static_cast<double>(up.x));
        stand.leanDegrees =
            std::remainder(upAngle - angle, 2.0 * std::numbers::pi) * 180.0 / std::numbers::pi;
        stand.drawn = sprite->sceneObject()->activeInHierarchy();
        return stand;
    }
};

}  // namespace Tavo::testing
