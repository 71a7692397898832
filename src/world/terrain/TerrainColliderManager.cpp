/*
 * Keeps one scene object per strip index and counts its users through a list of owning loaders.
 * The first loader to ask for an index creates the strip, and the last one to give it up destroys
 * it. Each strip remembers its global offset, from which its local position is worked out again
 * whenever the view's offset changes. Loaders reach the manager through `main`, set in OnCreate.
 */
#include "src/world/terrain/TerrainColliderManager.h"

#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/terrain/TerrainColliderLoader.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"

#include "src/world/Player.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonOutlineCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo {

double TerrainColliderManager::GetAngularChunkSize(const Planet& planet) {
    const double a = TerrainModule::GetChunkAngularSize(planet.GetMaxLOD());
    const double spacing = planet.data.terrain ? planet.data.terrain->verticeSize : 0.0;
    // n points make n - 1 steps, hence the subtraction. A chunk of 0.001 with 101 points has steps
    // of 0.00001, so a strip spans 0.0001; kStripVertices is 11 to give the same ten steps.
    return a / (planet.GetVerticeCount(a, spacing) - 1) * 10.0;
}

void TerrainColliderManager::OnCreate() {
    main = this;
    if (WorldView::main)
        WorldView::main->positionOffset.OnChange() +=
            engine::Handler<>::Bind(this, &TerrainColliderManager::PlaceStrips);
}

void TerrainColliderManager::OnDestroy() {
    if (WorldView::main)
        WorldView::main->positionOffset.OnChange() -=
            engine::Handler<>::Bind(this, &TerrainColliderManager::PlaceStrips);
}

void TerrainColliderManager::AddChunks(const std::vector<int>& indexes, TerrainColliderLoader* loader) {
    const Planet* planet = loader ? loader->Planet() : nullptr;
    for (const int index : indexes) {
        // try_emplace leaves an existing strip untouched, so a shared index just gains an owner. A
        // loader that adds an index twice is listed twice and has to remove it twice.
        auto [it, added] = strips.try_emplace(index);
        if (added) CreateStrip(index, planet, it->second);
        it->second.owners.push_back(loader);
    }
    if (!strips.empty()) hasColliders.SetValue(true);
}

// Takes one entry of the loader off each strip. An unknown index is logged and skipped, and a
// loader that isn't an owner leaves the owner list as it was.
void TerrainColliderManager::RemoveChunks(const std::vector<int>& indexes, TerrainColliderLoader* loader) {
    for (const int index : indexes) {
        const auto it = strips.find(index);
        if (it == strips.end()) {
            engine::Log::Info("Couldn't remove chunk: " + std::to_string(index));
            continue;
        }
        std::vector<TerrainColliderLoader*>& owners = it->second.owners;
        const auto owner = std::find(owners.begin(), owners.end(), loader);
        if (owner != owners.end()) owners.erase(owner);
        if (!owners.empty()) continue;
        // The object is destroyed before the erase, because the map entry holds the reference used
        // to reach it.
        if (it->second.object) engine::Destroy(it->second.object.Get());
        strips.erase(it);
    }
    if (strips.empty()) hasColliders.SetValue(false);
}

void TerrainColliderManager::CreateStrip(int index, const Planet* planet, Strip& strip) {
    engine::SceneObject* object = engine::SceneObject::Create("Collider", transform());
    object->SetLayer(sceneObject()->layer());
    strip.object = object;
    if (planet && planet->data.terrain) {
        const double size = GetAngularChunkSize(*planet);
        // The closed outline gives the collider depth below the ground instead of a bare surface
        // line. Its points are relative to `points.offset`, so that offset must be kept as the
        // strip's position.
        const ChunkPoints points =
            TerrainModule::GetChunkPoints(index * size, size, kStripVertices, true, true, *planet);
        strip.position = points.offset;
        // With colliders switched off the strip still gets its object and owners, so adding and
        // removing work the same way.
        if (planet->data.terrain->collider) {
            std::vector<engine::Vector2> outline;
            outline.reserve(points.vertices.size());
            for (const engine::Vector3& v : points.vertices) outline.emplace_back(v.x, v.y);
            object->AddComponent<engine::PolygonOutlineCollider>()->SetPoints(std::move(outline));
        }
    }
    const engine::Vector2 local = WorldView::ToLocalPosition(strip.position);
    object->transform()->SetPosition({local.x, local.y, 0.0f});
}

// The outline is relative to the strip's own offset, so moving the transform is enough. Starting
// from the stored global position each time keeps rounding errors from piling up over many shifts.
void TerrainColliderManager::PlaceStrips() {
    for (auto& [index, strip] : strips) {
        if (!strip.object) continue;
        const engine::Vector2 local = WorldView::ToLocalPosition(strip.position);
        strip.object->transform()->SetPosition({local.x, local.y, 0.0f});
    }
}

}  // namespace Tavo
