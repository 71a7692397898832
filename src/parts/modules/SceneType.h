#pragma once

namespace Tavo {

// The scene a look belongs to.
enum class SceneType { Build = 0, World = 1 };

}  // namespace Tavo
