/*
 * Holds the GLSL sources of the flat part shader and the two model shaders, and creates each
 * shader on first request. Part, Model and ModelNormals go through Make, which returns a shader
 * already registered under the name. The two model shaders are one source with a different
 * expression put in for the normal. Part and model fragments both write their own depth, so what
 * covers what follows from the depth properties and not from the distance to the camera.
 */
#include "src/parts/rendering/PartShaders.h"

#include "engine/render/materials/Shader.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo {

namespace {

// The coordinates pass through with their weight q still multiplied in. Interpolating (a q, b q,
// q) and dividing in the fragment shader keeps a texture straight across a tapered quad; dividing
// here would show a kink along the diagonal between its triangles.
constexpr const char* kPartVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec3 a_uv0;
in vec3 a_uv1;
in vec3 a_uv2;
in vec3 a_uv4;
in vec3 a_uv5;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out vec3 v_color_uv;
out vec3 v_shape_uv;
out vec3 v_shadow_uv;
out vec3 v_burn_uv;
out vec3 v_shading;
void main() {
    v_color = a_color;
    v_color_uv = a_uv0;
    v_shape_uv = a_uv1;
    v_shadow_uv = a_uv2;
    v_burn_uv = a_uv4;
    v_shading = a_uv5;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// A shape value of 0.5 doubles to 1 and leaves the colour as it is; ambient light lifts the result
// towards full brightness. For the burn, red 0.5 puts the front at 0, and red and green reach -10
// to 10 and 0 to 10. With a front of 5 and a thickness of 5 the fade is 3 long: full at height 5,
// half at 3.5, none at 2. Nearly clear pixels are discarded, so they write no depth either. The
// burn coordinate isn't divided by z, which here holds a place and not a weight.
constexpr const char* kPartFragment = R"(
uniform sampler2D _ColorTexture;
uniform sampler2D _ShapeTexture;
uniform sampler2D _ShadowTexture;
uniform sampler2D _Offset;
uniform float _Intensity;
uniform float _AmbientLight;
uniform float _Opacity;
uniform float _BaseDepth;
uniform float _DepthMultiplier;
uniform float _Brightness;
in vec4 v_color;
in vec3 v_color_uv;
in vec3 v_shape_uv;
in vec3 v_shadow_uv;
in vec3 v_burn_uv;
in vec3 v_shading;
out vec4 fragColor;
void main() {
    vec4 color = texture(_ColorTexture, v_color_uv.xy / v_color_uv.z) * v_color;
    if (color.a < 1.0 / 255.0) discard;
    float relief = texture(_ShapeTexture, v_shape_uv.xy / v_shape_uv.z).r * 2.0;
    float shadow = clamp(texture(_ShadowTexture, v_shadow_uv.xy / v_shadow_uv.z).a * _Intensity, 0.0, 1.0);
    float light = mix(relief * (1.0 - shadow), 1.0, _AmbientLight);
    // Burn coordinates: a streak coordinate, the height above the part's lowest point along the flow, and
    // the place across the flow (0..1) where the profile holds the rocket's front height and thickness.
    vec4 profile = texture(_Offset, vec2(v_burn_uv.z, 0.5));
    float front = (profile.r - 0.5) * 20.0;
    float thickness = profile.g * 10.0;
    float scorch = clamp(1.0 - (front - v_burn_uv.y) / max(thickness * 0.6, 0.7), 0.0, 1.0);
    scorch *= 0.8 + 0.2 * sin(v_burn_uv.x * 43.0);
    float burn = clamp(scorch * _Opacity, 0.0, 1.0) * 0.85;
    fragColor = vec4(color.rgb * light * (1.0 - burn) * _Brightness, color.a);
    gl_FragDepth = clamp(1.0 - (_BaseDepth + v_shading.x / v_shading.z * _DepthMultiplier), 0.0, 1.0);
}
)";

// The normal and z stay in the mesh's own space. ModelSetup::SetMesh supplies the light in that
// same space, so transforming the normal here would turn it twice.
constexpr const char* kModelVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec3 a_uv0;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_uv;
out float v_z;
void main() {
    v_normal = a_normal;
    v_color = a_color;
    v_uv = a_uv0;
    v_z = a_position.z;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// NORMAL_SOURCE is the mesh normal or the normal map; the light travels along _LightNormal.
constexpr const char* kModelFragment = R"(
uniform sampler2D _ColorTex;
uniform sampler2D _NormalTex;
uniform vec4 _LightNormal;
uniform float _AmbientLight;
uniform float _DepthStart;
uniform float _DepthM;
uniform float _Brightness;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_uv;
in float v_z;
out vec4 fragColor;
void main() {
    vec2 uv = v_uv.xy / v_uv.z;
    vec4 color = texture(_ColorTex, uv) * v_color;
    if (color.a < 1.0 / 255.0) discard;
    vec3 n = normalize(NORMAL_SOURCE);
    float light = mix(max(dot(n, -_LightNormal.xyz), 0.0), 1.0, _AmbientLight);
    fragColor = vec4(color.rgb * light * _Brightness, color.a);
    // Negative z faces the camera: nearer.
    gl_FragDepth = clamp(1.0 - (_DepthStart - v_z * _DepthM), 0.0, 1.0);
}
)";

using Property = engine::Shader::Property;
using engine::ShaderPropertyType;

std::shared_ptr<engine::Shader> Make(std::string name, std::string vertex, std::string fragment,
                                     std::vector<Property> properties) {
    // On a repeated call the sources and properties passed in are dropped and the existing shader
    // is returned, so a name must stand for one definition.
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(name)) return existing;
    engine::Shader::Definition d;
    d.name = std::move(name);
    d.vertexSource = std::move(vertex);
    d.fragmentSource = std::move(fragment);
    d.properties = std::move(properties);
    d.renderQueue = 3000;
    // Both are needed for the depth written to gl_FragDepth to decide which surface shows.
    d.depthTest = true;
    d.depthWrite = true;
    return engine::Shader::Create(std::move(d));
}

std::string ModelFragment(const char* normalSource) {
    std::string source = kModelFragment;
    const std::string key = "NORMAL_SOURCE";
    // Replaces the single placeholder inside normalize(...). If the placeholder or that call is
    // renamed in the source, find returns npos and replace throws std::out_of_range.
    source.replace(source.find(key, source.find("normalize")), key.size(), normalSource);
    return source;
}

std::vector<Property> ModelProperties() {
    // Shared by both model shaders, so the five properties ModelSetup sets exist in each. Floats
    // use the first of the four numbers. Until they are set, the light runs along +z and a _DepthM
    // of 0 puts the whole model at the one depth 0.5.
    return {{"_ColorTex", ShaderPropertyType::Texture, {}},
            {"_NormalTex", ShaderPropertyType::Texture, {}},
            {"_LightNormal", ShaderPropertyType::Vector, {0, 0, 1, 0}},
            {"_AmbientLight", ShaderPropertyType::Float, {0.25f, 0, 0, 0}},
            {"_DepthStart", ShaderPropertyType::Float, {0.5f, 0, 0, 0}},
            {"_DepthM", ShaderPropertyType::Float, {0, 0, 0, 0}},
            {"_Brightness", ShaderPropertyType::Float, {1, 0, 0, 0}}};
}

}  // namespace

std::shared_ptr<engine::Shader> PartShaders::Part() {
    // With these defaults a part shows no burn, as _Opacity is 0, and lies flat at depth 0.5, as
    // _DepthMultiplier is 0. An _Intensity of 1.925 turns a shadow alpha of 0.4 into 0.77, and an
    // alpha from about 0.52 up into full shadow.
    return Make("Parts/Part", kPartVertex, kPartFragment,
                {{"_ColorTexture", ShaderPropertyType::Texture, {}},
                 {"_ShapeTexture", ShaderPropertyType::Texture, {}},
                 {"_ShadowTexture", ShaderPropertyType::Texture, {}},
                 {"_Offset", ShaderPropertyType::Texture, {}},
                 {"_Intensity", ShaderPropertyType::Float, {1.925f, 0, 0, 0}},
                 {"_AmbientLight", ShaderPropertyType::Float, {0.25f, 0, 0, 0}},
                 {"_Opacity", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_BaseDepth", ShaderPropertyType::Float, {0.5f, 0, 0, 0}},
                 {"_DepthMultiplier", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_Brightness", ShaderPropertyType::Float, {1, 0, 0, 0}}});
}

std::shared_ptr<engine::Shader> PartShaders::Model() {
    return Make("Parts/Model", kModelVertex, ModelFragment("v_normal"), ModelProperties());
}

std::shared_ptr<engine::Shader> PartShaders::ModelNormals() {
    // Texture channels hold 0 to 1, and this spreads them to -1 to 1, so 0.5 means no tilt along
    // that axis. The mesh's own normal isn't used in this variant.
    return Make("Parts/ModelNormals", kModelVertex, ModelFragment("texture(_NormalTex, uv).xyz * 2.0 - 1.0"),
                ModelProperties());
}

}  // namespace Tavo
