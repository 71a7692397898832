/*
 * Builds the additive flame shader on top of the engine's unlit one and wraps it in a single
 * material. Shared() does this on its first call and afterwards returns the same object, so a
 * property set on it shows on every flame drawn with it.
 */
#include "src/world/aero/ReentryMaterial.h"

#include "src/parts/rendering/StripTexture.h"

#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

#include <string>

namespace Tavo::World::Drag {
namespace {

// Dividing by v_uv.z after interpolation is what makes the uv projective. The tail stays full up
// to v 0.75, is 0.4 at v 0.9 and gone at 1. Heat scales the alpha as well as the tint, so a flame
// at temperature 0 is invisible.
constexpr const char* kFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Temperature;
uniform float _Opacity;
in vec4 v_color;
in vec3 v_uv;
out vec4 fragColor;
void main() {
    vec2 uv = v_uv.xy / v_uv.z;
    vec4 strip = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw);
    float heat = clamp(_Temperature, 0.0, 1.0);
    vec3 tint = mix(vec3(1.0, 0.35, 0.08), vec3(1.0, 0.9, 0.75), heat);
    // The strip runs from the surface (v 0) to the tail (v 1); past it the flame has burnt out.
    float tail = clamp((1.0 - uv.y) * 4.0, 0.0, 1.0);
    float alpha = clamp(strip.a * v_color.b * v_color.a * _Opacity * heat * tail * 1.8, 0.0, 1.0);
    fragColor = vec4(strip.rgb * tint * _Color.rgb, alpha);
}
)";

std::shared_ptr<engine::Shader> ReentryShader() {
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(ReentryMaterial::kShaderName))
        return existing;
    // The unlit vertex stage is reused unchanged, so the `in` variables of kFragment have to match
    // what it outputs.
    const std::shared_ptr<engine::Shader> unlit = engine::Shader::Find("Engine/Unlit");
    engine::Shader::Definition d;
    d.name = std::string(ReentryMaterial::kShaderName);
    d.vertexSource = unlit->vertexSource();
    d.fragmentSource = kFragment;
    d.properties = unlit->properties();
    // The default of 0 keeps the flame unseen until a temperature is set, while opacity starts at
    // full.
    d.properties.push_back({"_Temperature", engine::ShaderPropertyType::Float, {0, 0, 0, 0}});
    d.properties.push_back({"_Opacity", engine::ShaderPropertyType::Float, {1, 0, 0, 0}});
    d.renderQueue = unlit->renderQueue();
    d.blend = engine::BlendMode::Additive;
    d.depthTest = false;
    return engine::Shader::Create(std::move(d));
}

}  // namespace

const std::shared_ptr<engine::Material>& ReentryMaterial::Shared() {
    // A function-local static is initialised once, even if several threads arrive together.
    static const std::shared_ptr<engine::Material> material = [] {
        std::shared_ptr<engine::Material> made = engine::Material::Create(ReentryShader());
        made->SetName("Reentry");
        // Without the texture the material is still made, only with no strip assigned here.
        if (std::shared_ptr<engine::Texture> texture = StripTexture::Load(kTextureName, "re-entry flame"))
            made->SetMainTexture(std::move(texture));
        return made;
    }();
    return material;
}

}  // namespace Tavo::World::Drag
