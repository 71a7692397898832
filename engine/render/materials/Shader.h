#pragma once
#include "engine/math/Vector4.h"
#include "engine/render/materials/BlendMode.h"
#include "engine/render/device/GpuResource.h"
#include "engine/render/materials/ShaderPropertyType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A GLSL program with its fixed render state and its named properties. Sources are written without a
// `#version` line in the subset that GLSL 3.30 core and GLSL ES 3.00 share; the device adds the header.
// Vertex inputs: a_position (vec3), a_normal (vec3), a_color (vec4), a_uv0 .. a_uv5 (vec3; divide xy by z
// for projective mapping). Uniforms u_model, u_view and u_projection (mat4) are set per draw; every other
// uniform is a property of the same name (textures are sampler2D, "<name>_ST" holds a texture's scale
// in xy and offset in zw).
class Shader {
public:
    struct Property {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Vector;
        Vector4 defaultValue;  // textures default to white
    };
    struct Definition {
        std::string name;
        std::string vertexSource;
        std::string fragmentSource;
        int renderQueue = 3000;  // transparent, which is what nearly everything in a 2D game is
        BlendMode blend = BlendMode::Alpha;
        bool depthTest = true;  // less-or-equal against what is drawn
        bool depthWrite = false;
        std::vector<Property> properties;
    };

    // Registered under its name; a later shader of the same name takes the name over.
    static std::shared_ptr<Shader> Create(Definition definition);
    // Null for an unknown name. "Engine/Unlit" (texture _MainTex times _Color times the vertex colour,
    // projective uv0, alpha blended) always exists.
    static std::shared_ptr<Shader> Find(std::string_view name);

    // Stable ids for property names, so hot code need not compare strings.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return definition_.name; }
    const std::string& vertexSource() const { return definition_.vertexSource; }
    const std::string& fragmentSource() const { return definition_.fragmentSource; }
    int renderQueue() const { return definition_.renderQueue; }
    BlendMode blend() const { return definition_.blend; }
    bool depthTest() const { return definition_.depthTest; }
    bool depthWrite() const { return definition_.depthWrite; }
    const std::vector<Property>& properties() const { return definition_.properties; }
    // The declared property with this id, or null.
    const Property* FindProperty(int id) const;

    // For render devices.
    GpuResource* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

    explicit Shader(Definition definition);

private:
    Definition definition_;
    std::vector<int> propertyIds_;  // parallel to definition_.properties
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
