#pragma once

namespace engine {

// The two axes of interface layout.
enum class LayoutAxis { Horizontal, Vertical };

}  // namespace engine
