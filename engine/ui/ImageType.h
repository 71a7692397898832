#pragma once

namespace engine {

// How an image fills its rectangle (see Image).
enum class ImageType { Simple, Sliced, Filled };

}  // namespace engine
