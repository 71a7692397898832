/*
 * Turns a slice of the planet's terrain into a mesh and puts it on the chunk object. Build takes
 * the points from TerrainModule, joins them into a fan round the first point, adds the texture
 * coordinates and then sets up the filter, the renderer and the local position. It can run again
 * on the same object, since the mesh and components already there are reused.
 */
#include "src/world/terrain/Chunk.h"

#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <cstdint>
#include <numbers>
#include <vector>

namespace Tavo {

void Chunk::Build(const Planet& planet, double from, double size, int count, bool useTerrainUV,
                  std::shared_ptr<engine::Material> material) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    ChunkPoints points = TerrainModule::GetChunkPoints(from, size, count, true, false, planet);
    const std::size_t n = points.vertices.size();

    if (!mesh) mesh = engine::Mesh::Create();
    mesh->Clear();
    mesh->SetName("ChunkMesh: " + planet.codeName);
    std::vector<std::uint32_t> triangles;
    triangles.reserve((n - 2) * 3);
    // Point 0 is the hub and the rest run along the surface, so four points give the triangles (0,
    // 2, 1) and (0, 3, 2).
    for (std::uint32_t i = 2; i < n; ++i) triangles.insert(triangles.end(), {0u, i, i - 1});

    if (useTerrainUV) {
        // count surface points leave count - 1 gaps. With from 0.25, size 0.125 and count 5 the
        // step is about 0.196, so point 1 lies at 1.571 and point 5 at 2.356.
        const double step = size * kTwoPi / (count - 1);
        const auto& textureData =
            planet.data.terrain ? planet.data.terrain->TERRAIN_TEXTURE_DATA : std::nullopt;
        const float cutout = textureData ? textureData->planetTextureCutout : 1.0f;
        std::vector<engine::Vector2> along(n);
        std::vector<engine::Vector2> planetUV(n);
        along[0] = {0.0f, 1.0f};
        const engine::Vector3 centre = points.vertices[0];
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0)
                along[i] = {static_cast<float>(from * kTwoPi + static_cast<double>(i - 1) * step), 0.0f};
            const engine::Vector3 d = points.vertices[i] - centre;
            const engine::Vector2 flat{d.x, d.y};
            const float length = flat.Magnitude();
            const engine::Vector2 direction = length < 1e-5f ? engine::Vector2{0.0f, 0.0f} : flat / length;
            // Only the direction counts, not the height: surface points land on a circle of radius
            // cutout / 2 round (0.5, 0.5), and the hub, whose direction is zero, lands in its
            // middle.
            planetUV[i] = direction * cutout * 0.5f + engine::Vector2{0.5f, 0.5f};
        }
        mesh->SetVertices(std::move(points.vertices));
        mesh->SetUVs(0, along);
        mesh->SetUVs(1, planetUV);
    } else {
        mesh->SetVertices(std::move(points.vertices));
    }
    mesh->SetUVs(2, points.slopes);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    engine::SceneObject* object = sceneObject();
    auto* filter = object->GetComponent<engine::MeshFilter>();
    if (!filter) filter = object->AddComponent<engine::MeshFilter>();
    filter->SetMesh(mesh);
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSortingLayerName("Default");
    renderer->SetSortingOrder(10);
    renderer->SetSharedMaterial(std::move(material));
    transform()->SetLocalPosition(points.offset.ToVector3());
}

}  // namespace Tavo
