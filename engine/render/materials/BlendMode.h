#pragma once

namespace engine {

// How a shader's output combines with what is already drawn.
enum class BlendMode {
    Off,            // replaces
    Alpha,          // src * a + dst * (1 - a): ordinary transparency
    Premultiplied,  // src + dst * (1 - a)
    Additive,       // src * a + dst: glows and flames
};

}  // namespace engine
