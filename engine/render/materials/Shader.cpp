/*
 * Keeps a process-wide registry of shaders by name and of numeric ids for property names, both
 * built on first use. Create and Find go through shaders(), which adds the built-in shader before
 * the first lookup, while PropertyToID and PropertyName use registry() directly. The Shader
 * constructor turns its property names into ids, so FindProperty compares integers alone.
 */
#include "engine/render/materials/Shader.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr const char* kUnlitVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec3 a_uv0;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out vec3 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv0;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

constexpr const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
in vec4 v_color;
in vec3 v_uv;
out vec4 fragColor;
void main() {
    vec2 uv = v_uv.xy / v_uv.z;
    fragColor = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_color;
}
)";

struct Registry {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names;  // references handed out stay valid as it grows
    std::mutex mutex;               // ids may be looked up from static initialisers on any thread
};

Registry& registry() {
    static Registry r;
    return r;
}

// Fills the map directly and not through Shader::Create, since Create calls shaders() and would
// re-enter the initialisation of builtIns that is still running.
void AddBuiltIns(Registry& r) {
    Shader::Definition unlit;
    unlit.name = "Engine/Unlit";
    unlit.vertexSource = kUnlitVertex;
    unlit.fragmentSource = kUnlitFragment;
    // These defaults change nothing: scale 1 and offset 0 keep the uv, and a _Color of ones keeps
    // texture times vertex colour.
    unlit.properties = {
        {"_MainTex", ShaderPropertyType::Texture, {}},
        {"_MainTex_ST", ShaderPropertyType::Vector, {1, 1, 0, 0}},
        {"_Color", ShaderPropertyType::Vector, {1, 1, 1, 1}},
    };
    // Drawn in queue and layer order; only programs that write depth test it.
    unlit.depthTest = false;
    auto shader = std::make_shared<Shader>(std::move(unlit));
    r.shaders.emplace(shader->name(), std::move(shader));
}

Registry& shaders() {
    Registry& r = registry();
    static const bool builtIns = (AddBuiltIns(r), true);
    (void)builtIns;
    return r;
}

}  // namespace

Shader::Shader(Definition definition) : definition_(std::move(definition)) {
    propertyIds_.reserve(definition_.properties.size());
    // Reads definition_, because the parameter has been moved from by now.
    for (const Property& p : definition_.properties) propertyIds_.push_back(PropertyToID(p.name));
}

std::shared_ptr<Shader> Shader::Create(Definition definition) {
    auto shader = std::make_shared<Shader>(std::move(definition));
    Registry& r = shaders();
    r.shaders[shader->name()] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    Registry& r = shaders();
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second;
}

// An id is the name's index in names, so the first name gets 0 and the next new one 1. One lock
// spans search and insertion, so two threads asking for the same new name get the same id. Must
// stay on registry(): the constructor calls this while the built-ins are being added.
int Shader::PropertyToID(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    const int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (id < 0 || static_cast<size_t>(id) >= r.names.size()) return unknown;
    return r.names[static_cast<size_t>(id)];
}

const Shader::Property* Shader::FindProperty(int id) const {
    for (size_t i = 0; i < propertyIds_.size(); ++i)
        if (propertyIds_[i] == id) return &definition_.properties[i];
    return nullptr;
}

}  // namespace engine
