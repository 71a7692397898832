/*
 * Stores a module's detailed and fast outlines, publishes their edges as surface chains and
 * answers depth queries against the detailed one. In the flight scene, creation also adds a
 * collider module that refers back to this one.
 */
#include "src/parts/geometry/PolygonData.h"

#include "src/app/services/GameManager.h"
#include "src/parts/geometry/PolygonCollider.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

namespace {

SurfaceData::Chains ChainAlong(const Polygon& outline, engine::Transform* owner) {
    return {std::make_shared<const Surfaces>(outline.vertices(), owner, true)};
}

}  // namespace

void PolygonData::OnCreate() {
    if (!physicsCollider || !GameManager::main) return;
    sceneObject()->AddComponent<PolygonCollider>()->polygon = this;
}

float PolygonData::BaseDepth() {
    return isComposedDepth ? composedBaseDepth.Value() : baseDepth;
}

void PolygonData::SubscribeToComposedDepth(engine::Handler<> action) {
    if (isComposedDepth) composedBaseDepth.OnChange() += std::move(action);
}

bool PolygonData::Raycast(engine::Vector2 point, float& depth) {
    // The depth is written even when the point misses, so callers must go by the return value.
    depth = BaseDepth();
    return polygon && Polygon::GetSignedDistance(point, polygon->convexPolygons()) < 0.0f;
}

// The outline must not be null, because its chain is built by dereferencing it. The pointer is
// copied first and moved second, so both fields share one object.
void PolygonData::SetPolygon(std::shared_ptr<const Polygon> outline) {
    polygon = outline;
    polygonFast = std::move(outline);
    SetSurfaces(ChainAlong(*polygon, transform()));
}

void PolygonData::SetPolygon(std::shared_ptr<const Polygon> outline,
                             std::shared_ptr<const Polygon> fastOutline) {
    polygon = std::move(outline);
    polygonFast = std::move(fastOutline);
    SetSurfaces(ChainAlong(*polygon, transform()), ChainAlong(*polygonFast, transform()));
}

}  // namespace Tavo
