#pragma once

namespace Tavo {

// How the middle of a texture, between its borders, covers the rest of a stretch.
enum class CenterMode {
    Stretch = 0,  // the middle rows stretched over the whole middle
    Logo = 1,     // shown once at their natural height; the edge rows fill above and below
    Tile = 2,     // repeated at their natural height
};

}  // namespace Tavo
