#pragma once
#include <string_view>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {

// Copies of the game's own templates for the scenes that put them together at start-up.
class TemplateCopy {
public:
    // A copy of the named template under `parent`, or null when the template is missing or bad: logged
    // with `who` asked, and the game runs on without it.
    static engine::SceneObject* Make(std::string_view name, engine::Transform* parent, std::string_view who);
};

}  // namespace Tavo
