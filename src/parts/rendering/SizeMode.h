#pragma once

namespace Tavo {

// How a texture border or middle finds its height on the part.
enum class SizeMode {
    Aspect = 0,  // from the image's aspect ratio and the part's width
    Fixed = 1,   // a set height
};

}  // namespace Tavo
