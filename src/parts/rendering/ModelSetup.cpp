/*
 * Hands each listed renderer a material and a property block holding the images, the depth range
 * and the light direction. Initialize and both setters end in SetMesh, which works everything out
 * afresh from the fields, so a field changed directly takes effect only at the next SetMesh. The
 * material can be shared between models because the values that differ travel in the block.
 */
#include "src/parts/rendering/ModelSetup.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <cmath>

namespace Tavo {

namespace {

std::shared_ptr<engine::Material> BaseModelMaterial(bool useNormals) {
    const PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return nullptr;
    return useNormals ? loader->partModelMaterialNormals : loader->partModelMaterialTexture;
}

int Id(const char* name) {
    return engine::Shader::PropertyToID(name);
}

}  // namespace

int ModelSetup::ColorTexId() {
    // Looked up on the first call and kept, as in the getters below, so SetMesh does no lookup by
    // name for each renderer.
    static const int id = Id("_ColorTex");
    return id;
}

int ModelSetup::NormalTexId() {
    static const int id = Id("_NormalTex");
    return id;
}

int ModelSetup::DepthStartId() {
    static const int id = Id("_DepthStart");
    return id;
}

int ModelSetup::DepthMId() {
    static const int id = Id("_DepthM");
    return id;
}

int ModelSetup::LightNormalId() {
    static const int id = Id("_LightNormal");
    return id;
}

engine::Vector3 ModelSetup::Light(bool normals) {
    // 1 + 4 + 25 = 30, so dividing by its root gives length 1.
    const float s = 1.0f / std::sqrt(30.0f);
    return normals ? engine::Vector3(s, -2.0f * s, 5.0f * s) : engine::Vector3(-s, 2.0f * s, 5.0f * s);
}

std::shared_ptr<engine::Material> ModelSetup::ModelMaterial(RenderSortingManager* manager) const {
    if (manager)
        return manager->GetPartModelMaterial(manager->GetRenderQueue(sortingLayer) + renderQueueOffset,
                                             useNormals);
    // Without a manager every layer is unlisted: the base material's own queue, no offset.
    return BaseModelMaterial(useNormals);
}

void ModelSetup::SetSortingLayer(const std::string& layerName) {
    sortingLayer = layerName;
    SetMesh();
}

void ModelSetup::SetDepthOffset(float offset) {
    depthOffset = offset;
    SetMesh();
}

void ModelSetup::SetMesh() {
    RenderSortingManager* manager = RenderSortingManager::main.Get();
    auto global = [&](float d) { return manager ? manager->GetGlobalDepth(d, sortingLayer) : d; };
    engine::Vector3 light = Light(useNormals);
    // In flight the light keeps its direction to the rocket.
    if (GameManager::main) {
        engine::Transform* root = transform()->root();
        if (root->childCount() > 0) light = root->GetChild(0)->TransformDirection(light);
    }
    for (const engine::Ref<engine::MeshRenderer>& ref : meshRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        // Both images are required, normalTex even when useNormals is off.
        if (!renderer || !colorTex || !normalTex) {
            engine::Log::Warning("Something null at " + sceneObject()->name());
            continue;
        }
        if (!dontSetMaterial) renderer->SetSharedMaterial(ModelMaterial(manager));
        engine::MaterialPropertyBlock block;
        // Offset 0 lands on 0.5 and offset 2 on 0.6, before the mapping into the layer.
        block.SetFloat(DepthStartId(), global(depthOffset * 0.05f + 0.5f));
        // The depth gained per unit of model z, scaled to the layer's span. Without a manager the
        // span is 1 and a unit of z is worth 0.05, as much as one step of depthOffset.
        block.SetFloat(DepthMId(), (global(1.0f) - global(0.0f)) * 0.05f);
        block.SetTexture(ColorTexId(), colorTex->texture());
        block.SetTexture(NormalTexId(), normalTex->texture());
        // The model shaders compare the light with untransformed mesh normals, so it is brought
        // into the renderer's space. Scale changes its length, hence the division below; a vector
        // too short to divide becomes zero, which leaves only the ambient light.
        engine::Vector3 local = renderer->transform()->InverseTransformVector(light);
        const float length = local.Magnitude();
        local = length > 1e-5f ? local / length : engine::Vector3::Zero();
        block.SetVector(LightNormalId(), engine::Vector4(local.x, local.y, local.z, 0.0f));
        renderer->SetPropertyBlock(block);
    }
}

}  // namespace Tavo
