/*
 * Turns the object's mesh and material slots into draw calls, and gives culling a world-space box.
 * Both paths start at CurrentMesh, which returns null without a filter or a mesh; then nothing is
 * drawn and the box has zero size at the object's position.
 */
#include "engine/render/mesh/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    const MeshFilter* filter = filter_.Get();
    if (!filter) {
        filter_ = GetComponent<MeshFilter>();
        filter = filter_.Get();
    }
    return filter ? filter->mesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return Bounds(transform()->position(), Vector3::Zero());
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::CollectDraws(std::vector<DrawCall>& out) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return;
    const auto& materials = sharedMaterials();
    // Three sub-meshes with two slots give min(3, 2) = 2, so the third is skipped.
    const int count = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
    for (int i = 0; i < count; ++i) {
        const Material* material = materials[static_cast<size_t>(i)].get();
        if (!material || mesh->subMesh(i).indices.empty()) continue;
        DrawCall d;
        d.mesh = mesh;
        d.subMesh = i;
        d.material = material;
        d.block = PropertyBlockFor(i);
        d.model = transform()->localToWorldMatrix();
        d.materialIndex = i;
        out.push_back(d);
    }
}

}  // namespace engine
