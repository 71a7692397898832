#pragma once
#include "src/parts/rendering/MeshBuffers.h"

#include "engine/core/Behaviour.h"
#include "engine/render/mesh/MeshTopology.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Tavo {

class SurfaceData;

// Base of the modules that build a part's mesh from its shape: hands the collected vertex data to the
// engine mesh, splits quads of different images into sub-meshes, and gives the renderer the shared
// material of the part's layer with its images and depth in property blocks.
class BaseMesh : public engine::Behaviour {
public:
    // Property ids of "_BaseDepth" and "_DepthMultiplier", looked up once.
    static int BaseDepthId();
    static int DepthMultiplierId();

    BaseMesh() { SkipFrameCallbacks(); }

    std::int32_t renderQueueOffset = 0;  // added to the layer's queue
    std::string sortingLayer;            // the render sorting layer; empty until the part is placed
    std::shared_ptr<engine::Mesh> ownedMesh;

    // Stores the layer and rebuilds when it is a different one.
    virtual void SetSortingLayer(const std::string& layerName);
    // Builds the mesh again from the part's current shape.
    virtual void GenerateMesh() = 0;

    // Fills the engine mesh and the renderer. The base depth and multiplier are the part's own; they are
    // placed into the layer's slice here.
    void ApplyMeshData(MeshBuffers& data, std::vector<std::uint32_t> indices, float baseDepth,
                       float depthMultiplier, engine::MeshTopology topology);

    // No flight scene, build scene or career hub: meshes draw without waiting for their part.
    static bool IsSceneFree();

protected:
    // Whether a rebuild may go on. Inside a scene a module draws only once its part set it up; outside
    // any scene the shape is brought up to date first.
    bool PassRegenerationGate(bool initialized, SurfaceData* shape);
    // The material every slot gets; null leaves the slots empty.
    std::shared_ptr<engine::Material> PartMaterial() const;

    void OnDestroy() override;

private:
    engine::Mesh& GetMesh(engine::MeshRenderer*& renderer);

    // The shape announces its fresh output while the gate asks for it: the rebuild under way uses it.
    bool refreshingShape_ = false;
};

}  // namespace Tavo
