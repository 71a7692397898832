#pragma once

namespace engine {

// How a texture is sampled between texel centres.
enum class TextureFilter {
    Point,     // nearest texel: crisp pixel art, exact colours in tests
    Bilinear,  // blend of the four nearest texels
};

}  // namespace engine
