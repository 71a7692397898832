#pragma once

namespace engine {

// What a texture shows for coordinates outside [0,1].
enum class TextureWrap {
    Repeat,  // tiles, for dashed lines and repeating patterns
    Clamp,   // the edge texels stretch on
    Mirror,  // tiles, every other copy mirrored
};

}  // namespace engine
