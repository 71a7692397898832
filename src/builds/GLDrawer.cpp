/*
 * After the camera renders, takes its matrices and lets each registered drawer issue immediate
 * draws. The static draw calls find the instance through `main`, build quad corners and end in
 * DrawQuads, which pairs a pooled mesh with the material for the depth. Outside the camera's pass
 * DrawQuads drops the draw, so drawers must do their work in Draw.
 */
#include "src/builds/GLDrawer.h"

#include "src/builds/LineDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Tavo {
namespace {

// Positions are already in world space, since DrawQuads passes an identity model matrix.
constexpr const char* kOverlayVertex = R"(
in vec3 a_position;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// The same depth mapping as the part shader's "_BaseDepth": higher is nearer.
constexpr const char* kOverlayFragment = R"(
uniform float _Depth;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
    gl_FragDepth = clamp(1.0 - _Depth, 0.0, 1.0);
}
)";

}  // namespace

std::shared_ptr<engine::Shader> GLDrawer::OverlayShader() {
    static constexpr const char* kName = "Kestrel/Overlay";
    // Reuses the shader registered under this name, so later drawers do not create a second one.
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(kName)) return existing;
    engine::Shader::Definition d;
    d.name = kName;
    d.vertexSource = kOverlayVertex;
    d.fragmentSource = kOverlayFragment;
    d.properties = {{"_Depth", engine::ShaderPropertyType::Float, {0.5f, 0, 0, 0}}};
    d.renderQueue = 3000;
    // Tested against the parts already drawn, so a nearer layer hides the overlay; never written, so
    // overlays never hide each other.
    d.depthTest = true;
    d.depthWrite = false;
    return engine::Shader::Create(std::move(d));
}

void GLDrawer::OnCreate() {
    main = this;
    camera = GetComponent<engine::Camera>();
    // A material assigned beforehand is kept; its copies receive "_Depth" as well.
    if (!material) {
        material = engine::Material::Create(OverlayShader());
        material->SetName("GL Drawer");
    }
}

void GLDrawer::OnEnable() {
    // Relies on OnCreate having found the camera. OnDisable removes the same binding, so a
    // disabled drawer gets no pass.
    if (engine::Camera* own = camera.Get())
        own->onPostRender += engine::Handler<>::Bind(this, &GLDrawer::OnPostRender);
}

void GLDrawer::OnDisable() {
    if (engine::Camera* own = camera.Get())
        own->onPostRender -= engine::Handler<>::Bind(this, &GLDrawer::OnPostRender);
}

void GLDrawer::OnPostRender() {
    const engine::Camera* own = camera.Get();
    if (!own) return;
    view = own->worldToCameraMatrix();
    projection = own->projectionMatrix();
    // Makes the pooled meshes available again; the previous pass is finished with them.
    meshesUsed = 0;
    drawing = true;
    // A drawer may unregister itself while drawing: walk a copy.
    const std::vector<LineDrawer*> current = drawers;
    for (LineDrawer* drawer : current) drawer->Draw();
    drawing = false;
}

void GLDrawer::Register(LineDrawer* drawer) {
    // Duplicates are kept: a drawer registered twice draws twice and needs two Unregister calls.
    // The pointer is not owned, so a drawer must unregister before it is destroyed.
    if (GLDrawer* self = main.Get()) self->drawers.push_back(drawer);
}

void GLDrawer::Unregister(LineDrawer* drawer) {
    GLDrawer* self = main.Get();
    if (!self) return;
    const auto found = std::find(self->drawers.begin(), self->drawers.end(), drawer);
    if (found != self->drawers.end()) self->drawers.erase(found);
}

std::shared_ptr<engine::Material> GLDrawer::GetDepthMaterial(float depth) {
    GLDrawer* self = main.Get();
    if (!self || !self->material) return nullptr;
    // A NaN key would break the map's order; such a draw takes the base material.
    if (std::isnan(depth)) return self->material;
    // A reference into the map: a new depth yields a null slot, which is filled below. Keys match
    // exactly, so slightly different depths get separate copies.
    std::shared_ptr<engine::Material>& copy = self->depthMaterials[depth];
    if (!copy) {
        copy = std::make_shared<engine::Material>(*self->material);
        copy->SetName("GL Drawer " + std::to_string(depth));
        // The shader writes 1 minus this value: 0.75 becomes 0.25 and lies nearer than 0.5. Values
        // outside 0 to 1 are clamped there.
        copy->SetFloat("_Depth", depth);
    }
    return copy;
}

engine::Mesh& GLDrawer::NextMesh() {
    // The pool grows to the largest number of draws in one pass: after three draws, a pass with
    // one still keeps three meshes.
    if (meshesUsed == meshes.size()) meshes.push_back(engine::Mesh::Create("GL Drawer"));
    return *meshes[meshesUsed++];
}

// Takes four corners per quad, in order around its edge; the indices simply count through them.
void GLDrawer::DrawQuads(std::vector<engine::Vector3> corners, engine::Color color, float depth) {
    engine::Graphics* graphics = engine::Graphics::main();
    const std::shared_ptr<engine::Material> depthMaterial = GetDepthMaterial(depth);
    if (!drawing || !graphics || !depthMaterial || corners.empty()) return;
    engine::Mesh& mesh = NextMesh();
    std::vector<std::uint32_t> indices(corners.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    mesh.Clear();
    // Sized from `corners`, so this must come before they are moved into the mesh.
    mesh.SetColors(std::vector<engine::Color>(corners.size(), color));
    mesh.SetVertices(std::move(corners));
    mesh.SetIndices(std::move(indices), engine::MeshTopology::Quads);
    graphics->DrawMeshNow(mesh, 0, *depthMaterial, nullptr, engine::Matrix4x4::Identity(), view, projection);
}

void GLDrawer::DrawCircle(engine::Vector2 center, float radius, int segments, engine::Color color,
                          float depth) {
    DrawCircles(std::span<const engine::Vector2>(&center, 1), radius, segments, color, depth);
}

void GLDrawer::DrawCircles(std::span<const engine::Vector2> centers, float radius, int segments,
                           engine::Color color, float depth) {
    GLDrawer* self = main.Get();
    if (!self || segments <= 0 || centers.empty()) return;
    // The rim is computed once around the origin and shifted to each centre, which saves the sines
    // and cosines for further discs.
    std::vector<engine::Vector2> offsets(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        offsets[static_cast<std::size_t>(i)] = {radius * std::cos(angle), radius * std::sin(angle)};
    }
    std::vector<engine::Vector3> corners;
    // Four corners per wedge: two centres with 8 segments need 64.
    corners.reserve(centers.size() * offsets.size() * 4);
    for (engine::Vector2 c : centers) {
        const engine::Vector3 centre(c.x, c.y, 0.0f);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            // The modulo closes the disc: with 8 segments, the last wedge joins offset 7 to offset
            // 0.
            const engine::Vector2 next = c + offsets[(i + 1) % offsets.size()];
            const engine::Vector2 here = c + offsets[i];
            corners.push_back(centre);
            corners.emplace_back(next.x, next.y, 0.0f);
            corners.emplace_back(here.x, here.y, 0.0f);
            // The centre is repeated as fourth corner, making a triangular wedge a valid quad.
            // With one or two segments the wedges have no area.
            corners.push_back(centre);
        }
    }
    self->DrawQuads(std::move(corners), color, depth);
}

void GLDrawer::DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color, float width,
                        float depth) {
    GLDrawer* self = main.Get();
    if (!self) return;
    const engine::Vector3 delta = from - to;
    const float length = delta.Magnitude();
    // A line of almost no length gets a zero direction, which avoids the division and collapses
    // the quad to nothing.
    const engine::Vector2 d = length <= 0.00001f ? engine::Vector2(0.0f, 0.0f)
                                                 : engine::Vector2(delta.x / length, delta.y / length);
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) with width 2, p is (0,
    // -1), and the corners run (0, 1), (10, 1), (10, -1), (0, -1).
    const engine::Vector3 p(-d.y * width / 2.0f, d.x * width / 2.0f, 0.0f);
    self->DrawQuads({from - p, to - p, to + p, from + p}, color, depth);
}

}  // namespace Tavo
