#pragma once

namespace engine {

// How a line maps its texture along its length.
enum class LineTextureMode {
    Stretch,  // once over the whole line
    Tile,     // once per world unit of length (scaled by the material's texture scale), for dashes
};

}  // namespace engine
