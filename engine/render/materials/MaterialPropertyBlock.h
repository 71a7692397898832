#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/materials/PropertySet.h"

#include <memory>
#include <string_view>

namespace engine {

class Texture;

// Per-renderer shader values that override the shared material's without copying it: all parts of a
// layer share one material and carry their own images and depths here.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { values_.SetVector(id, value); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { values_.SetColor(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture) { values_.SetTexture(id, std::move(texture)); }

    // Zero (textures: null) when not set here.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool Has(std::string_view name) const;

    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.Clear(); }
    const PropertySet& values() const { return values_; }

private:
    PropertySet values_;
};

}  // namespace engine
