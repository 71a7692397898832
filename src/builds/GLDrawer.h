#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Camera;
class Material;
class Mesh;
class Shader;
}  // namespace engine

namespace Tavo {

class LineDrawer;

// Draws thin overlay geometry (outlines, the area-select box, magnet marks) after the build camera has
// drawn the scene, so it sits over what it marks. Lives on the camera's object. Each draw passes a depth
// on the part layers' scale, so an overlay can lie between two layers of parts.
class GLDrawer : public engine::Behaviour {
public:
    static inline engine::Ref<GLDrawer> main;

    // Copies carry "_Depth"; code sets it at creation (templates name no materials).
    std::shared_ptr<engine::Material> material;
    std::vector<LineDrawer*> drawers;  // in registration order; one drawer may appear twice

    // Both do nothing while there is no drawer.
    static void Register(LineDrawer* drawer);
    // Removes the first occurrence.
    static void Unregister(LineDrawer* drawer);

    // The copy of `material` for the depth, made on first use; null without a drawer.
    static std::shared_ptr<engine::Material> GetDepthMaterial(float depth);
    static void DrawCircle(engine::Vector2 center, float radius, int segments, engine::Color color,
                           float depth);
    // Filled discs, one fan of quads each.
    static void DrawCircles(std::span<const engine::Vector2> centers, float radius, int segments,
                            engine::Color color, float depth);
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color, float width,
                         float depth);

    // Vertex colour; depth 1 - "_Depth" like the part shader's, tested, never written.
    static std::shared_ptr<engine::Shader> OverlayShader();

    std::size_t DepthMaterialCount() const { return depthMaterials.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPostRender();
    // The next mesh of this frame: an immediate draw must stay valid until the pass ends.
    engine::Mesh& NextMesh();
    void DrawQuads(std::vector<engine::Vector3> corners, engine::Color color, float depth);

    engine::Ref<engine::Camera> camera;
    std::map<float, std::shared_ptr<engine::Material>> depthMaterials;  // keyed by the exact depth
    std::vector<std::shared_ptr<engine::Mesh>> meshes;                  // kept between frames
    std::size_t meshesUsed = 0;
    bool drawing = false;  // only inside the camera's pass
    engine::Matrix4x4 view = engine::Matrix4x4::Identity();
    engine::Matrix4x4 projection = engine::Matrix4x4::Identity();
};

}  // namespace Tavo
