/*
 * Draws a planet's atmosphere as a unit disc scaled up to the planet's radius plus the gradient
 * height. Create clones a template object and gives it its own mesh, copied from one shared fan,
 * along with the planet's material. Update then writes the cloud drift into that same material,
 * which is how the movement reaches the renderer. OnDestroy takes the mesh off the filter before
 * letting go of it.
 */
#include "src/world/environment/AtmosphereMesh.h"

#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Tavo {

namespace {

// Goes down through the children, as setting the layer here is done object by object.
void SetLayerOfTree(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i) SetLayerOfTree(*object.GetChild(i), layer);
}

std::shared_ptr<const engine::Mesh> MakeFanShape() {
    constexpr int n = AtmosphereMesh::kVertexCount;
    // With 6 vertices there would be 4 ring points, at 0, 90, 180 and 270 degrees, then a fifth
    // vertex back at 0, and 4 triangles from (0, 1, 2) to (0, 4, 5). The repeated point is needed
    // because the first ring vertex has u 0 and the last u 1; a shared one would squeeze the whole
    // texture backwards into the last triangle.
    constexpr int ring = n - 2;  // distinct ring points; the last vertex closes the ring
    std::vector<engine::Vector3> vertices{{0.0f, 0.0f, 0.0f}};
    std::vector<std::uint32_t> triangles;
    for (int i = 1; i < n; ++i) {
        // The closing vertex takes the first one's point exactly, not cos(2π) rounded.
        const double a = 2.0 * std::numbers::pi * ((i - 1) % ring) / ring;
        vertices.emplace_back(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
        if (i > 1)
            triangles.insert(triangles.end(),
                             {0u, static_cast<std::uint32_t>(i - 1), static_cast<std::uint32_t>(i)});
    }
    auto mesh = engine::Mesh::Create("Atmosphere");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

const std::shared_ptr<const engine::Mesh>& AtmosphereMesh::FanShape() {
    // Built once and const, since each planet's mesh copies its vertices and indices from here.
    static const std::shared_ptr<const engine::Mesh> shape = MakeFanShape();
    return shape;
}

// Expects the centre at index 0 and the ring after it. u runs round the ring from 0 to 1, so 6
// vertices get 0, 0.25, 0.5, 0.75 and 1, all with v 1. The n > 2 test avoids dividing by zero on a
// fan too small to have a ring.
void AtmosphereMesh::SetFanUVs(engine::Mesh& fan) {
    const int n = fan.vertexCount();
    std::vector<engine::Vector2> uvs(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 1; i < n; ++i)
        uvs[static_cast<std::size_t>(i)] = {
            n > 2 ? static_cast<float>(i - 1) / static_cast<float>(n - 2) : 0.0f, 1.0f};
    fan.SetUVs(0, uvs);
}

AtmosphereMesh* AtmosphereMesh::Create(Planet& planet, engine::Transform* holder,
                                       const AtmosphereMesh& atmosphereTemplate) {
    engine::SceneObject* object = engine::CloneObject(*atmosphereTemplate.sceneObject(), holder);
    object->SetName(planet.codeName + " Atmosphere");
    // The clone is certain to be of a suitable object, because the template passed in is itself an
    // AtmosphereMesh.
    auto* atmosphere = object->GetComponent<AtmosphereMesh>();
    atmosphere->planet = &planet;

    const engine::Mesh& shape = *FanShape();
    atmosphere->mesh = engine::Mesh::Create(planet.codeName + " Atmosphere");
    atmosphere->mesh->SetVertices(shape.vertices());
    atmosphere->mesh->SetTriangles(shape.subMesh(0).indices);
    SetFanUVs(*atmosphere->mesh);
    atmosphere->mesh->RecalculateBounds();
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->SetMesh(atmosphere->mesh);
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(planet.atmosphereMaterial);

    // A planet without visuals, or without a gradient in them, takes position and height from a
    // default-constructed Gradient.
    const auto& gradient = planet.data.atmosphereVisuals ? planet.data.atmosphereVisuals->GRADIENT
                                                         : std::optional<Atmosphere_Visuals::Gradient>();
    const int positionZ = gradient ? gradient->positionZ : Atmosphere_Visuals::Gradient{}.positionZ;
    const double height = gradient ? gradient->height : Atmosphere_Visuals::Gradient{}.height;
    // The fan has radius 1, so this scale is directly the disc's outer radius: 1000 plus a height
    // of 200 gives 1200.
    const float size = static_cast<float>(planet.Radius() + height);
    object->transform()->SetLocalPosition({0.0f, 0.0f, static_cast<float>(positionZ)});
    object->transform()->SetLocalScale({size, size, size});
    return atmosphere;
}

void AtmosphereMesh::SetLayer(std::string_view layerName) {
    // A layer number below the default one is raised to the default.
    SetLayerOfTree(*sceneObject(), std::max(engine::Layers::Number(layerName), engine::Layers::kDefault));
}

void AtmosphereMesh::Update() {
    const Planet* p = planet.Get();
    if (!p || !p->HasAtmosphereVisuals() || !WorldTime::main || !p->atmosphereMaterial) return;
    const auto& clouds = p->data.atmosphereVisuals ? p->data.atmosphereVisuals->CLOUDS
                                                   : std::optional<Atmosphere_Visuals::Clouds>();
    const double velocity = clouds ? clouds->velocity : 0.0;
    // Only the fraction of a turn is kept, and it is taken in double before narrowing to float, so
    // large world times do not make the drift jerky. At time 6000, radius 50000 and velocity 2 the
    // product is 1.2, which leaves 0.2. Without clouds the velocity is 0 and the offset stays at
    // 0.
    const double drift = std::fmod(WorldTime::main->worldTime * 5.0 / p->Radius() * velocity, 1.0);
    // A body of radius 0 would hand the shader NaN.
    p->atmosphereMaterial->SetFloat("_PosX", std::isfinite(drift) ? static_cast<float>(drift) : 0.0f);
}

void AtmosphereMesh::OnDestroy() {
    // The filter is cleared first so that it does not go on holding a mesh its owner has given up.
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(nullptr);
    mesh.reset();
}

}  // namespace Tavo
