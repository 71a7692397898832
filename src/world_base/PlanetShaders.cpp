/*
 * Holds the GLSL sources of the two planet programs and registers each with the engine under a
 * fixed name. Terrain and Atmosphere both go through Make, which hands back the program already
 * registered under that name or creates it with its property list and queue number. The uniform
 * names in a source and the names in its property list have to agree, as do the varyings between a
 * vertex source and its fragment source. Drawing order rests on the queue numbers alone, because
 * depth testing is off.
 */
#include "src/world_base/PlanetShaders.h"

#include "engine/render/materials/Shader.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo {

namespace {

// The mesh channels arrive as vec3 but only x and y are used. They pass through unchanged, so the
// fragment program works in surface coordinates and not in world positions.
constexpr const char* kTerrainVertex = R"(
in vec3 a_position;
in vec3 a_uv0;
in vec3 a_uv1;
in vec3 a_uv2;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_along;
out vec2 v_planet;
out vec2 v_surface;
void main() {
    v_along = a_uv0.xy;
    v_planet = a_uv1.xy;
    v_surface = a_uv2.xy;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// The body colour is multiplied by detail, slope and depth, and fog goes on last so that shading
// doesn't darken it. With _Min 0.2 and _Max 0.6, a texture value of 0.4 blends A and B half and
// half; the 1e-4 floor avoids a division by zero when the two are equal. With _SurfaceSize 20 the
// rock starts to show at depth 0.05 and has fully replaced the surface detail at 0.1. A slope of
// 0.1 at _ShadowIntensity 0.5 gives 1 - 0.1 * 8 * 0.5 = 0.6, and negative slopes brighten.
constexpr const char* kTerrainFragment = R"(
uniform sampler2D _PlanetTexture;
uniform sampler2D _TextureA;
uniform sampler2D _TextureB;
uniform sampler2D _TextureTerrain;
uniform vec4 _RepeatA;
uniform vec4 _RepeatB;
uniform vec4 _RepeatTerrain;
uniform vec4 _OffsetA;
uniform vec4 _OffsetB;
uniform vec4 _OffsetTerrain;
uniform float _SurfaceSize;
uniform float _Min;
uniform float _Max;
uniform float _ShadowIntensity;
uniform float _ShadowSize;
uniform vec4 _Fog;
in vec2 v_along;
in vec2 v_planet;
in vec2 v_surface;
out vec4 fragColor;
const float kTwoPi = 6.2831853;
vec3 Detail(sampler2D tex, vec4 repeats, vec4 offset) {
    vec2 uv = vec2(v_along.x / kTwoPi * repeats.x, v_along.y * repeats.y);
    // The offset brings the texture's average to 1, so details vary the body colour without shifting it.
    return texture(tex, uv).rgb + offset.rgb;
}
void main() {
    vec3 body = texture(_PlanetTexture, v_planet).rgb;
    float blend = clamp((v_surface.y - _Min) / max(_Max - _Min, 1e-4), 0.0, 1.0);
    vec3 surface = mix(Detail(_TextureA, _RepeatA, _OffsetA), Detail(_TextureB, _RepeatB, _OffsetB), blend);
    float below = clamp(v_along.y * _SurfaceSize - 1.0, 0.0, 1.0);
    vec3 detail = mix(surface, Detail(_TextureTerrain, _RepeatTerrain, _OffsetTerrain), below);
    float slope = clamp(1.0 - v_surface.x * 8.0 * _ShadowIntensity, 1.0 - _ShadowIntensity, 1.0 + _ShadowIntensity);
    float depth = 1.0 - _ShadowIntensity * clamp(v_along.y * _ShadowSize, 0.0, 1.0);
    vec3 color = body * detail * slope * depth;
    fragColor = vec4(mix(color, _Fog.rgb, _Fog.a), 1.0);
}
)";

// Places the fan like the terrain, but needs only channel 0, from which both the gradient and the
// cloud band are worked out.
constexpr const char* kAtmosphereVertex = R"(
in vec3 a_position;
in vec3 a_uv0;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// With _GradientMultiplier 4 the fan is 5 gradient heights in radius, so the ground lies at v =
// 0.8 (0.8 * 5 - 4 = 0) and the edge gives 1; further in, the clamp holds the ground row. With
// _CloudStartY 4.5 and _CloudSizeY 20 the clouds run from v = 0.9 to 0.95. A _CloudSizeY of 0
// spreads the texture's middle row over the whole fan. Clouds are laid over the air: cloud alpha
// 0.5 over air alpha 0.4 gives 0.7.
constexpr const char* kAtmosphereFragment = R"(
uniform sampler2D _GradientTex;
uniform sampler2D _CouldTex;
uniform float _GradientMultiplier;
uniform float _CloudStartY;
uniform float _CloudSizeY;
uniform float _CloudSizeX;
uniform float _Alpha;
uniform float _PosX;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 air = vec4(0.0);
    float scale = _GradientMultiplier + 1.0;
    // Without a gradient the multiplier is unset (0) and only clouds are drawn.
    if (_GradientMultiplier > 0.0) {
        float height = v_uv.y * scale - _GradientMultiplier;
        air = texture(_GradientTex, vec2(0.5, clamp(height, 0.0, 1.0)));
    }
    if (_Alpha > 0.0) {
        float band = _CloudSizeY > 0.0 ? (v_uv.y - _CloudStartY / scale) * _CloudSizeY : 0.5;
        if (band >= 0.0 && band <= 1.0) {
            vec4 cloud = texture(_CouldTex, vec2((v_uv.x + _PosX) * _CloudSizeX, band));
            float a = cloud.a * _Alpha;
            air = vec4(mix(air.rgb, cloud.rgb, a), a + air.a * (1.0 - a));
        }
    }
    fragColor = air;
}
)";

using Property = engine::Shader::Property;
using engine::ShaderPropertyType;

std::shared_ptr<engine::Shader> Make(std::string name, const char* vertex, const char* fragment,
                                     std::vector<Property> properties, int queue) {
    // A registered program is returned as it is and the other arguments are ignored, so two
    // programs must not share a name. The lookup has to come before the name is moved from below.
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(name)) return existing;
    engine::Shader::Definition d;
    d.name = std::move(name);
    d.vertexSource = vertex;
    d.fragmentSource = fragment;
    d.properties = std::move(properties);
    d.renderQueue = queue;
    d.depthTest = false;  // planets draw in queue order; only part programs keep a depth
    return engine::Shader::Create(std::move(d));
}

}  // namespace

// The defaults are neutral until a material sets its own: _ShadowIntensity 0 makes both shading
// factors 1, _Fog has alpha 0, and _SurfaceSize 1 keeps the rock hidden at every depth from 0 to
// 1. An offset of 0.5 suits a detail texture whose average is 0.5, since the sum is then 1.
std::shared_ptr<engine::Shader> PlanetShaders::Terrain() {
    return Make("Kestrel/Terrain", kTerrainVertex, kTerrainFragment,
                {{"_PlanetTexture", ShaderPropertyType::Texture, {}},
                 {"_TextureA", ShaderPropertyType::Texture, {}},
                 {"_TextureB", ShaderPropertyType::Texture, {}},
                 {"_TextureTerrain", ShaderPropertyType::Texture, {}},
                 {"_RepeatA", ShaderPropertyType::Vector, {1, 1, 0, 0}},
                 {"_RepeatB", ShaderPropertyType::Vector, {1, 1, 0, 0}},
                 {"_RepeatTerrain", ShaderPropertyType::Vector, {1, 1, 0, 0}},
                 {"_OffsetA", ShaderPropertyType::Vector, {0.5f, 0.5f, 0.5f, 0}},
                 {"_OffsetB", ShaderPropertyType::Vector, {0.5f, 0.5f, 0.5f, 0}},
                 {"_OffsetTerrain", ShaderPropertyType::Vector, {0.5f, 0.5f, 0.5f, 0}},
                 {"_SurfaceSize", ShaderPropertyType::Float, {1, 0, 0, 0}},
                 {"_Min", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_Max", ShaderPropertyType::Float, {1, 0, 0, 0}},
                 {"_ShadowIntensity", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_ShadowSize", ShaderPropertyType::Float, {1, 0, 0, 0}},
                 {"_Fog", ShaderPropertyType::Vector, {0, 0, 0, 0}}},
                2000);
}

// With _GradientMultiplier and _Alpha both 0 by default, a material that sets neither draws
// nothing visible. _CouldTex is spelled that way in the source too, so the two have to change
// together.
std::shared_ptr<engine::Shader> PlanetShaders::Atmosphere() {
    // Blended, but queued before the terrain (2000): nothing tests depth, so the air band behind the
    // ground has to be drawn first.
    return Make("Kestrel/Atmosphere", kAtmosphereVertex, kAtmosphereFragment,
                {{"_GradientTex", ShaderPropertyType::Texture, {}},
                 {"_CouldTex", ShaderPropertyType::Texture, {}},
                 {"_GradientMultiplier", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_CloudStartY", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_CloudSizeY", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_CloudSizeX", ShaderPropertyType::Float, {1, 0, 0, 0}},
                 {"_Alpha", ShaderPropertyType::Float, {0, 0, 0, 0}},
                 {"_PosX", ShaderPropertyType::Float, {0, 0, 0, 0}}},
                1000);
}

}  // namespace Tavo
