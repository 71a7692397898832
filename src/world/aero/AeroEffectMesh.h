#pragma once
#include "src/parts/geometry/Matrix2x2.h"
#include "src/world/aero/DragSurface.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tavo::World::Drag {

struct BasicMeshData;
struct CurvedMesh;

// A re-entry flame drawn along the exposed edges of a vehicle: rebuilt every physics step from the edges
// in the flow frame, as rows of a profile hanging downstream of each chain of touching edges, faded in
// from the surface and out at the chain's ends.
class AeroEffectMesh : public engine::Behaviour {
public:
    // One build: the flow angle d (radians; the flow frame turned by d is the scene), the shape, its
    // profile of (spread, depth) points, and for curved shapes the tail.
    struct MeshRequest {
        float angle = 0.0f;
        Matrix2x2 rotation;
        const BasicMeshData* settings = nullptr;
        std::span<const engine::Vector2> profile;
        const CurvedMesh* tail = nullptr;
    };

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool _drawDebug = false;

    AeroEffectMesh();

    // Rebuilds the mesh; nothing while the renderer is disabled. `pieces` run left to right.
    void GenerateMesh(const MeshRequest& request, const std::vector<DragSurface>& pieces);
    void SetTemperature(float temperature);
    void SetShockOpacity(float opacity);

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    // A new empty mesh of its own on the filter, drawn at order 10 of the layer "Default"; the filter and
    // renderer are found on the object when not given. The release lets go of it again.
    static std::shared_ptr<engine::Mesh> CreateOwnMesh(engine::Component& owner,
                                                       engine::Ref<engine::MeshFilter>& filter,
                                                       engine::Ref<engine::MeshRenderer>& renderer);
    static void ReleaseOwnMesh(engine::Ref<engine::MeshFilter>& filter, std::shared_ptr<engine::Mesh>& mesh);
    // The chains of the last build, after the skips and side fades: the surface row of the mesh.
    const std::vector<std::vector<engine::Vector2>>& chains() const { return chains_; }
    const std::vector<std::vector<float>>& leans() const { return leans_; }
    // The profile the last build used, with its fade-in point.
    const std::vector<engine::Vector2>& profile() const { return profile_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Range {
        float left;
        float right;
    };
    struct Fade {
        float endX;   // the chain's end
        float fadeX;  // where the flame is at full strength
    };

    void FixProfile(std::span<const engine::Vector2> profile, float topFade);
    void BuildChains(const std::vector<DragSurface>& pieces);
    void BuildLeans(const MeshRequest& request);
    void SkipSurfaces(std::vector<engine::Vector2>& chain, std::vector<Range>& ranges,
                      const CurvedMesh& tail) const;
    void AddSideFades(const BasicMeshData& settings, std::size_t c);
    void BuildMesh(const MeshRequest& request, float uvOffset);
    void DrawDebug() const;

    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector2> profile_;
    std::vector<std::vector<engine::Vector2>> chains_;
    std::vector<std::vector<float>> leans_;
    std::vector<Fade> leftFades_;
    std::vector<Fade> rightFades_;
    std::vector<std::vector<Range>> ranges_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Tavo::World::Drag
