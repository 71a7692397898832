/*
 * Keeps a physics collider in step with a polygon module's fast outline. Initialize subscribes
 * RebuildCollider to the module's changes, and each rebuild picks the collider type, removes the
 * other one and reuses an existing component of the right type.
 */
#include "src/parts/geometry/PolygonCollider.h"

#include "src/app/services/GameManager.h"
#include "src/parts/geometry/PolygonData.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonOutlineCollider.h"

#include <cmath>

namespace Tavo {

namespace {

// The corner order BoxPolygon publishes: bottom-left, top-left, top-right, bottom-right (or mirrored).
bool IsAxisAlignedBox(const std::vector<engine::Vector2>& p) {
    // The comparisons are exact, so a box that is even slightly turned gets the polygon collider.
    return p.size() == 4 && p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
}

template <class T>
void Remove(engine::Ref<T>& collider) {
    if (T* existing = collider.Get()) engine::DestroyImmediate(existing);
    collider = nullptr;
}

}  // namespace

void PolygonCollider::Initialize() {
    if (!GameManager::main || !polygon) return;
    polygon->onChange += engine::Handler<>::Bind(this, &PolygonCollider::RebuildCollider);
}

void PolygonCollider::RebuildCollider() {
    if (!polygon || !polygon->polygonFast) return;
    const std::vector<engine::Vector2>& points = polygon->polygonFast->vertices();
    if (IsAxisAlignedBox(points)) {
        Remove(collider_Polygon);
        if (!collider_Box) collider_Box = sceneObject()->AddComponent<engine::BoxCollider>();
        // Corners 0 and 2 are opposite. For (0, 0), (0, 2), (1, 2), (1, 0) the size is 1 by 2 and
        // the offset (0.5, 1); abs keeps the size positive when the box is mirrored.
        collider_Box->SetSize({std::abs(points[2].x - points[0].x), std::abs(points[2].y - points[0].y)});
        collider_Box->SetOffset((points[0] + points[2]) / 2.0f);
    } else {
        Remove(collider_Box);
        if (!collider_Polygon)
            collider_Polygon = sceneObject()->AddComponent<engine::PolygonOutlineCollider>();
        collider_Polygon->SetPoints(points);
    }
}

}  // namespace Tavo
