#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of the object's MeshFilter: sub-mesh i with material slot i. Sub-meshes without a slot,
// and empty slots, are not drawn.
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    const Mesh* CurrentMesh() const;
};

}  // namespace engine
