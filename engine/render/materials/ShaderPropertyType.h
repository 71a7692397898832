#pragma once

namespace engine {

// Kinds of named values a material or property block hands to a shader.
enum class ShaderPropertyType {
    Float,
    Vector,  // four floats; colours are stored as vectors too
    Texture,
};

}  // namespace engine
