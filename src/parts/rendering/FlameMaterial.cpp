/*
 * Builds the one material flames share, on an additive variant of the unlit shader that is looked
 * up by name before being made.
 */
#include "src/parts/rendering/FlameMaterial.h"

#include "src/parts/rendering/StripTexture.h"

#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

#include <string>

namespace Tavo {
namespace {

std::shared_ptr<engine::Shader> FlameShader() {
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(FlameMaterial::kShaderName))
        return existing;
    // Engine/Unlit has to be available by the first call, as its stages, properties and queue are
    // copied from it.
    const std::shared_ptr<engine::Shader> unlit = engine::Shader::Find("Engine/Unlit");
    engine::Shader::Definition d;
    d.name = std::string(FlameMaterial::kShaderName);
    d.vertexSource = unlit->vertexSource();
    d.fragmentSource = unlit->fragmentSource();
    d.properties = unlit->properties();
    d.renderQueue = unlit->renderQueue();
    d.blend = engine::BlendMode::Additive;
    d.depthTest = false;  // over the parts it is ordered after, whatever depth they wrote
    return engine::Shader::Create(std::move(d));
}

}  // namespace

const std::shared_ptr<engine::Material>& FlameMaterial::Shared() {
    // The lambda runs once, on the first call, even if several threads arrive together; later
    // calls return the same pointer.
    static const std::shared_ptr<engine::Material> material = [] {
        std::shared_ptr<engine::Material> made = engine::Material::Create(FlameShader());
        made->SetName("Flame");
        // If loading yields no texture, the material is still returned, with its main texture left
        // as created.
        if (std::shared_ptr<engine::Texture> texture = StripTexture::Load(kTextureName, "flame"))
            made->SetMainTexture(std::move(texture));
        return made;
    }();
    return material;
}

}  // namespace Tavo
