#pragma once
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace Tavo {

class RenderSortingManager;

// The authored 3D models of a part or building: gives their renderers the shared model material of the
// layer, the images, the depth inside the layer and the light in each renderer's own space.
class ModelSetup : public engine::Behaviour, public I_InitializePartModule {
public:
    // Property ids of "_ColorTex", "_NormalTex", "_DepthStart", "_DepthM" and "_LightNormal".
    static int ColorTexId();
    static int NormalTexId();
    static int DepthStartId();
    static int DepthMId();
    static int LightNormalId();

    // The light, (1, -2, 5) with normal maps and (-1, 2, 5) without, of unit length.
    static engine::Vector3 Light(bool useNormals);

    ModelSetup() { SkipFrameCallbacks(); }

    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::shared_ptr<const engine::Sprite> colorTex;
    std::shared_ptr<const engine::Sprite> normalTex;
    std::int32_t renderQueueOffset = 0;
    bool useNormals = false;
    bool dontSetMaterial = false;  // keep the renderers' own materials
    std::string sortingLayer;
    float depthOffset = 0.0f;  // inside the layer, in steps of 0.05 round the middle

    std::int32_t Priority() const override { return 0; }
    void Initialize() override { SetMesh(); }

    // Stores the layer and sets the renderers up again, whatever the layer was.
    virtual void SetSortingLayer(const std::string& layerName);
    void SetDepthOffset(float offset);
    // Material and properties onto every renderer; one with missing data is skipped with a warning.
    virtual void SetMesh();

private:
    std::shared_ptr<engine::Material> ModelMaterial(RenderSortingManager* manager) const;
};

}  // namespace Tavo
