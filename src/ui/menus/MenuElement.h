#pragma once
#include <functional>

namespace engine {
class SceneObject;
}

namespace Tavo {

// Builds one piece of a menu under the given parent; menus are described as arrays of these.
using MenuElement = std::function<void(engine::SceneObject* parent)>;

}  // namespace Tavo
