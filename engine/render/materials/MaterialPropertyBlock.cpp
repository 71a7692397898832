/*
 * Gives name-based access to a block's own PropertySet by turning each name into the id that
 * Shader assigns it, the same ids Material uses, so entries in both can be matched. Getters look
 * only in this block and never fall back to a material or shader default.
 */
#include "engine/render/materials/MaterialPropertyBlock.h"

#include "engine/render/materials/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    values_.SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    values_.SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    values_.SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(texture));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
// A failed lookup leaves value untouched, so the initial 0 is the answer for an unset id and for
// one that holds a texture.
float MaterialPropertyBlock::GetFloat(int id) const {
    float value = 0;
    values_.TryGetFloat(id, value);
    return value;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    Vector4 value;
    values_.TryGetVector(id, value);
    return value;
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
// Null can mean unset, set to null, or holding a number; the first case can be told apart with
// Has.
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    std::shared_ptr<Texture> texture;
    values_.TryGetTexture(id, texture);
    return texture;
}
bool MaterialPropertyBlock::Has(std::string_view name) const {
    return values_.Has(Shader::PropertyToID(name));
}

}  // namespace engine
