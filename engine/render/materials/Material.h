#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/materials/PropertySet.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader;
class Texture;

// A shader with values for its properties and a render queue. Copies are independent materials;
// renderers share one material, and per-object values go through property blocks instead.
class Material {
public:
    // A null shader means "Engine/Unlit".
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other);  // same shader, values and queue; a new instance id
    Material& operator=(const Material&) = delete;
    ~Material();

    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader = nullptr);
    // Shared white "Engine/Unlit" material that sprites, lines and texts draw with unless told otherwise.
    static const std::shared_ptr<Material>& defaultMaterial();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int instanceId() const { return instanceId_; }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // The shader's queue until one is set; -1 goes back to the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { values_.SetVector(id, value); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { values_.SetColor(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture) { values_.SetTexture(id, std::move(texture)); }

    // Set values first, then the shader's declared default, then zero (textures: null).
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Tiling and offset of a texture property, kept in "<name>_ST".
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);

    const PropertySet& values() const { return values_; }

private:
    Vector4 TextureTransform(std::string_view name) const;

    std::string name_;
    int instanceId_;
    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    PropertySet values_;
};

}  // namespace engine
