#pragma once

namespace engine {

// Which part of a filled image shows (see Image).
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

}  // namespace engine
