#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tavo::World::Drag {

// A development aid: a ribbon of quads along a chain of points, with normals blended at gentle bends.
class ChainMesh : public engine::Behaviour {
public:
    struct Point {
        Double2 position;
        Double2 velocity;
    };

    std::vector<Point> chain;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Vector3> _vertices;

    ChainMesh();

    // Builds the ribbon from `chain` (after editing it); each blend factor goes to the log.
    void Rebuild();

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Tavo::World::Drag
