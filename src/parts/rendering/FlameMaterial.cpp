#include "src/parts/rendering/FlameMaterial.h"

#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/assets/TextureFile.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace Tavo {
namespace {

std::shared_ptr<engine::Shader> FlameShader() {
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(FlameMaterial::kShaderName))
        return existing;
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

std::shared_ptr<engine::Texture> StripTexture() {
    const auto file = engine::Resources::Load<engine::TextureFile>(FlameMaterial::kTextureName);
    if (!file) {
        static bool reported = false;
        if (!reported)
            engine::Log::Error("There is no flame texture named '" +
                               std::string(FlameMaterial::kTextureName) + "'; flames draw plain white");
        reported = true;
        return nullptr;
    }
    try {
        const std::vector<std::byte> bytes = file->ReadBytes();
        std::string error;
        std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
        if (!texture) {
            engine::Log::Error("The flame texture " + file->file().displayPath +
                               " cannot be decoded: " + error);
            return nullptr;
        }
        texture->SetName(std::string(FlameMaterial::kTextureName));
        // The columns start at a random offset in [0, 1) and run on across `textureAmount` repeats.
        texture->SetWrap(engine::TextureWrap::Repeat);
        return texture;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return nullptr;
    }
}

}  // namespace

const std::shared_ptr<engine::Material>& FlameMaterial::Shared() {
    static const std::shared_ptr<engine::Material> material = [] {
        std::shared_ptr<engine::Material> made = engine::Material::Create(FlameShader());
        made->SetName("Flame");
        if (std::shared_ptr<engine::Texture> texture = StripTexture())
            made->SetMainTexture(std::move(texture));
        return made;
    }();
    return material;
}

}  // namespace Tavo
