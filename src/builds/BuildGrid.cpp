#include "src/builds/BuildGrid.h"

#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Tavo {

namespace {

const std::vector<Part*>& PartsOf(const engine::Ref<PartGrid>& grid) {
    static const std::vector<Part*> none;
    return grid && grid->partsHolder ? grid->partsHolder->parts : none;
}

}  // namespace

std::vector<Part*> BuildGrid::GetSelectedParts() const {
    std::vector<Part*> parts;
    const BuildSelector* chosen = selector.Get();
    const PartHolder* active = activeGrid ? activeGrid->partsHolder.Get() : nullptr;
    if (!chosen || !active) return parts;
    for (Part* part : chosen->GetSelectedParts())
        if (active->ContainsPart(part)) parts.push_back(part);
    return parts;
}

bool BuildGrid::IsMirrorPart(Part& part, Part& other) const {
    const float centerX = gridSize ? gridSize->centerX : 0.0f;
    const engine::Vector3 p = part.transform()->position();
    const engine::Vector3 o = other.transform()->position();
    if (std::abs(o.y - p.y) > kMirrorTolerance || std::abs(o.x - (2.0f * centerX - p.x)) > kMirrorTolerance)
        return false;
    // The mirror turns the x axis round and keeps the y axis.
    const engine::Vector3 vp = part.transform()->TransformVector({1, 1, 0});
    const engine::Vector3 vo = other.transform()->TransformVector({1, 1, 0});
    const float sx = vo.x + vp.x;
    const float dy = vo.y - vp.y;
    if (sx * sx + dy * dy > kMirrorTolerance) return false;
    return part.sceneObject()->name() == other.sceneObject()->name();
}

std::vector<Part*> BuildGrid::GetMirrorParts(const std::vector<Part*>& parts) const {
    std::vector<Part*> mirrors;
    for (Part* part : parts) {
        if (!part) continue;
        for (const engine::Ref<PartGrid>* grid : {&activeGrid, &inactiveGrid})
            for (Part* other : PartsOf(*grid))
                if (other && IsMirrorPart(*part, *other)) mirrors.push_back(other);
    }
    return mirrors;
}

bool BuildGrid::RaycastParts(engine::Vector2 point, PartPolygonHit& hit) const {
    for (const engine::Ref<PartGrid>* grid : {&activeGrid, &inactiveGrid})
        if (auto found = PartGridUtility::GetClickedPart(PartsOf(*grid), point, kClickThreshold)) {
            hit = *found;
            return true;
        }
    return false;
}

}  // namespace Tavo
