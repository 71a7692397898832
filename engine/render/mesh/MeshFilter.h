#pragma once
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
