/*
 * Turns a chain of points into a flat ribbon of quads, one per segment, reaching about one unit to
 * each side. Rebuild reads `chain` and refills the mesh that OnCreate made; before that it only
 * empties `_vertices`.
 */
#include "src/world/aero/ChainMesh.h"

#include "src/world/aero/AeroEffectMesh.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <fmt/format.h>

#include <cstdint>

namespace Tavo::World::Drag {
namespace {

// The segment's direction turned a quarter counter-clockwise.
Double2 Normal(Double2 a, Double2 b) {
    // A segment running along +x gives (0, 1), so adding the normal puts a corner on the left of
    // the direction of travel.
    const Double2 d = (b - a).normalized();
    return {-d.y, d.x};
}

}  // namespace

ChainMesh::ChainMesh() {
    SkipFrameCallbacks();
}

void ChainMesh::OnCreate() {
    mesh_ = AeroEffectMesh::CreateOwnMesh(*this, meshFilter, meshRenderer);
}

void ChainMesh::OnDestroy() {
    AeroEffectMesh::ReleaseOwnMesh(meshFilter, mesh_);
}

void ChainMesh::Rebuild() {
    _vertices.clear();
    if (!mesh_) return;
    mesh_->Clear();
    const auto at = [](Double2 p) {
        return engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    };
    // Written as i + 1 < size because size() - 1 would wrap on an empty chain; fewer than two
    // points leave the mesh empty.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const Double2 start = chain[i].position;
        const Double2 end = chain[i + 1].position;
        const Double2 own = Normal(start, end);
        Double2 a = own;
        Double2 b = own;
        // A gentle bend shares the normal half-way with the neighbouring segment; a sharp one keeps its own.
        if (i > 0) {
            const Double2 previous = Normal(chain[i - 1].position, start);
            const double dot = Double2::Dot(own, previous);
            // Both normals have length 1, so the dot is the cosine of the bend and 0.8 is about 37
            // degrees. The average is not normalised again: at that limit it is about 0.95 long, a
            // slightly narrower ribbon.
            if (dot >= 0.8) a = (own + previous) * 0.5;
            engine::Log::Info(fmt::format("Chain point {} blends with the previous segment at {}", i, dot));
        }
        if (i + 2 < chain.size()) {
            const Double2 next = Normal(end, chain[i + 2].position);
            const double dot = Double2::Dot(own, next);
            if (dot >= 0.8) b = (own + next) * 0.5;
            engine::Log::Info(fmt::format("Chain point {} blends with the next segment at {}", i + 1, dot));
        }
        // The corners go round the quad and are not shared between segments, so the indices are
        // simply 0, 1, 2 and so on.
        _vertices.insert(_vertices.end(), {at(start + a), at(start - a), at(end - b), at(end + b)});
    }
    std::vector<std::uint32_t> indices(_vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh_->SetVertices(_vertices);
    mesh_->SetIndices(std::move(indices), engine::MeshTopology::Quads);
    mesh_->RecalculateBounds();
}

}  // namespace Tavo::World::Drag
