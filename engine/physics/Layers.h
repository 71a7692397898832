#pragma once
#include <string_view>

namespace engine {

// The names of the scene-object layers (`SceneObject::layer()`), fixed for the whole game like a project
// setting. Colliders filter their contacts by layer (`Physics::LayersCollide`) and queries take layer masks.
class Layers {
public:
    static constexpr int kCount = 32;  // layer numbers are 0..31
    static constexpr int kDefault = 0;

    // -1 when no layer has that name.
    static int Number(std::string_view name);
    // "" for an unnamed or out-of-range number.
    static std::string_view Name(int layer);
};

}  // namespace engine
