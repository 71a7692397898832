/*
 * Measures, transforms, picks and moves groups of parts through their polygon outlines. Moving a
 * group to a position first measures its world bounds, then shifts each part by one common delta.
 * Picking gathers the outlines near a point, keeps those with the greatest depth there and settles
 * what remains by signed distance. No state is kept between calls: results come back as return
 * values or out parameters, and edits go straight into the parts passed in.
 */
#include "src/parts/PartGridUtility.h"

#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/geometry/LaunchColliderBounds.h"
#include "src/parts/geometry/PolygonData.h"

#include "src/foundation/util/MathUtility.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace Tavo {

bool PartGridUtility::GetBuildBounds(engine::Rect& bounds, bool withLaunchColliders,
                                     const std::vector<Part*>& parts) {
    // The inverted infinities let the first vertex replace both corners. They also serve as the
    // "nothing found" marker tested at the end.
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vector2 min{inf, inf};
    engine::Vector2 max{-inf, -inf};
    const auto add = [&](const PolygonData& module) {
        if (!module.polygon) return;
        for (engine::Vector2 p : module.polygon->GetVerticesWorld(*module.transform())) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    };
    for (Part* part : parts) {
        for (PolygonData* module : part->GetModules<PolygonData>())
            if (module->BuildCollider() || module->Click()) add(*module);
        if (!withLaunchColliders) continue;
        for (LaunchColliderBounds* marker : part->GetModules<LaunchColliderBounds>())
            if (const PolygonData* shape = marker->shape.Get()) add(*shape);
    }
    bounds = engine::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
    // On false, bounds was computed from the infinities and must not be used.
    return min.x != inf;
}

void PartGridUtility::ApplyOrientation(const Orientation& change, engine::Vector2 pivot,
                                       const std::vector<Part*>& parts) {
    for (Part* part : parts) {
        if (OrientationModule* module = part->orientation.Get()) {
            const Orientation& current = module->orientation.Value();
            // For a part already rotated, x and y of the change trade places, because its own axes
            // are turned against the build's. A change of (-1, 1, 0) is applied to such a part as
            // (1, -1, 0).
            const Orientation applied =
                current.IsRotated() ? Orientation(change.y, change.x, change.z) : change;
            module->orientation.SetValue(Orientation::Add(current, applied));
        }
        // The offset from the pivot takes the unswapped change, since it is measured in the
        // build's frame. Parts without an orientation module are still moved.
        part->SetPosition(pivot + Orientation::Multiply(part->Position() - pivot, change));
        part->RegenerateMesh();
    }
}

namespace {

// Signed distance from the point to the module's world outline pieces; +infinity without an outline.
float SignedDistance(const PolygonData& module, engine::Vector2 point) {
    if (!module.polygon) return std::numeric_limits<float>::infinity();
    return Polygon::GetSignedDistance(point, module.polygon->GetConvexPolygonsWorld(*module.transform()));
}

}  // namespace

std::optional<PartPolygonHit> PartGridUtility::GetClickedPart(const std::vector<Part*>& parts,
                                                              engine::Vector2 point, float threshold) {
    std::vector<PartPolygonHit> hits;
    for (Part* part : parts)
        for (PolygonData* module : part->GetClickPolygons())
            if (SignedDistance(*module, point) <= threshold) hits.emplace_back(part, module);
    if (hits.empty()) return std::nullopt;
    // A lone candidate wins outright; depth and distance matter only between competing hits.
    if (hits.size() == 1) return hits.front();

    const std::vector<PartPolygonHit> deepest = FilterHitsByDepth(point, hits, threshold);
    if (deepest.size() == 1) return deepest.front();
    float distance = 0.0f;
    std::optional<PartPolygonHit> nearest = GetNearestHit(point, deepest, distance);
    if (!nearest || !(distance < threshold)) return std::nullopt;
    return nearest;
}

std::vector<PartPolygonHit> PartGridUtility::FilterHitsByDepth(engine::Vector2 point,
                                                               const std::vector<PartPolygonHit>& hits,
                                                               float threshold) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A failed raycast also counts as -infinity, so it ties with this start value and the hit is
    // kept until some finite depth turns up.
    float best = -inf;
    std::vector<PartPolygonHit> result;
    for (const PartPolygonHit& hit : hits) {
        if (!hit.polygon->Click()) continue;
        // Every outline of the part near the point gives a depth sample of the hit's own outline, taken
        // at the point in that outline's frame.
        for (PolygonData* module : hit.part->GetModules<PolygonData>()) {
            if (SignedDistance(*module, point) > threshold) continue;
            const engine::Vector3 local =
                module->transform()->InverseTransformPoint({point.x, point.y, 0.0f});
            float depth = 0.0f;
            if (!hit.polygon->Raycast({local.x, local.y}, depth)) depth = -inf;
            // Equal depths accumulate and a greater one discards the earlier hits: samples of
            // -infinity, 2, 2, 1 leave the two hits at 2. One hit can be listed repeatedly when
            // several outlines of its part tie.
            if (depth < best) continue;
            if (depth > best) result.clear();
            result.push_back(hit);
            best = depth;
        }
    }
    return result;
}

std::optional<PartPolygonHit> PartGridUtility::GetNearestHit(engine::Vector2 point,
                                                             const std::vector<PartPolygonHit>& hits,
                                                             float& distance) {
    distance = std::numeric_limits<float>::infinity();
    std::optional<PartPolygonHit> nearest;
    for (const PartPolygonHit& hit : hits) {
        const float d = SignedDistance(*hit.polygon, point);
        // The first hit is taken whatever its distance, so only an empty list gives no result. On
        // a tie the earlier hit stays.
        if (nearest && !(d < distance)) continue;
        distance = d;
        nearest = hit;
    }
    return nearest;
}

void PartGridUtility::MovePartsToPosition(engine::Vector2 position, engine::Vector2 pivot, bool roundToHalf,
                                          bool withLaunchColliders, const std::vector<Part*>& parts) {
    engine::Rect bounds;
    if (!GetBuildBounds(bounds, withLaunchColliders, parts)) return;
    // The pivot is a fraction of the bounds. With bounds at (2, 1) sized (4, 2), pivot (0.5, 0.5)
    // is the point (4, 2), so a target of (10, 5) gives a delta of (6, 3).
    MoveParts(position - (bounds.position() + engine::Vector2::Scale(pivot, bounds.size())), roundToHalf,
              parts);
}

void PartGridUtility::MoveParts(engine::Vector2 delta, bool roundToHalf, const std::vector<Part*>& parts) {
    if (delta.Magnitude() < 0.001f) return;
    // Rounding the shared delta, not each position, preserves the spacing between parts; 1.3
    // becomes 1.5 for all of them.
    if (roundToHalf)
        delta = {MathUtility::RoundToStep(delta.x, 0.5f), MathUtility::RoundToStep(delta.y, 0.5f)};
    for (Part* part : parts) {
        engine::Transform* transform = part->transform();
        transform->SetLocalPosition(transform->localPosition() + engine::Vector3(delta.x, delta.y, 0.0f));
    }
}

}  // namespace Tavo
