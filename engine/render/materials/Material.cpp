/*
 * Resolves material values in layers: what was set on the material, then the shader's declared
 * default, then a fixed fallback. Setters by name turn the name into an id and store into the
 * PropertySet, which the getters search first. Texture tiling and offset share one vector under a
 * derived name, so changing either half reads the whole vector and writes it back. The getters and
 * renderQueue go through the shader without a null check, relying on SetShader to replace null.
 */
#include "engine/render/materials/Material.h"

#include "engine/render/InstanceId.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {
namespace {

// "_MainTex" becomes "_MainTex_ST".
std::string TransformName(std::string_view textureName) {
    std::string name(textureName);
    name += "_ST";
    return name;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : instanceId_(NextInstanceId()) {
    // Must come before the name is read: a null argument has been replaced by the time shader_ is
    // dereferenced.
    SetShader(std::move(shader));
    name_ = shader_->name();
}

// The values are copied but the textures they point to are shared, so later sets on one material
// leave the other alone, while edits to a texture show in both.
Material::Material(const Material& other)
    : name_(other.name_),
      instanceId_(NextInstanceId()),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      values_(other.values_) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
    return std::make_shared<Material>(std::move(shader));
}

const std::shared_ptr<Material>& Material::defaultMaterial() {
    // Built once, on the first call; every caller gets the same object, so a change made through
    // it shows wherever it is used.
    static const std::shared_ptr<Material> material = [] {
        auto m = Create(Shader::Find("Engine/Unlit"));
        m->SetName("Default");
        return m;
    }();
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::Find("Engine/Unlit");
}

int Material::renderQueue() const {
    // Any negative queue, not just -1, defers to the shader.
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

float Material::GetFloat(std::string_view name) const {
    // Floats are stored in x, so a property set as a vector also reads here, as its first
    // component.
    return GetVector(name).x;
}

Vector4 Material::GetVector(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    Vector4 value;
    // This also fails when the id holds a texture, and the shader's default is then used.
    if (values_.TryGetVector(id, value)) return value;
    if (const Shader::Property* p = shader_->FindProperty(id)) return p->defaultValue;
    return {};
}

Color Material::GetColor(std::string_view name) const {
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    std::shared_ptr<Texture> texture;
    // Shader defaults are not consulted for textures; the pointer stays null if nothing was set.
    values_.TryGetTexture(Shader::PropertyToID(name), texture);
    return texture;
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    return values_.Has(id) || shader_->FindProperty(id) != nullptr;
}

Vector4 Material::TextureTransform(std::string_view name) const {
    const int id = Shader::PropertyToID(TransformName(name));
    Vector4 value;
    if (values_.TryGetVector(id, value)) return value;
    if (const Shader::Property* p = shader_->FindProperty(id)) return p->defaultValue;
    // Scale 1 and offset 0 leave coordinates unchanged; the zero that GetVector falls back to
    // would collapse them to one point.
    return {1, 1, 0, 0};
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = TextureTransform(name);
    return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const Vector4 st = TextureTransform(name);
    // Keeps the offset: scale (2, 3) over {1, 1, 0, 0} stores {2, 3, 0, 0}. If the old vector came
    // from the shader's default, its offset is now fixed on this material too.
    SetVector(TransformName(name), {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = TextureTransform(name);
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    const Vector4 st = TextureTransform(name);
    // The mirror case: offset (0.5, 0) over {2, 3, 0, 0} stores {2, 3, 0.5, 0}.
    SetVector(TransformName(name), {st.x, st.y, offset.x, offset.y});
}

}  // namespace engine
