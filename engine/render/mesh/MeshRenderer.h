#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the object's MeshFilter: sub-mesh i with material slot i. Sub-meshes without a slot,
// and empty slots, are not drawn.
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    const Mesh* CurrentMesh() const;

    // The object's first mesh filter, looked up again only once it is gone: components are only ever
    // added at the end, so the first one stays first while it lives. Culling asks for it every frame.
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
