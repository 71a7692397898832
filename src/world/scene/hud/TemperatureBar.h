#pragma once
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Tavo {
class TextAdapter;
}

namespace Tavo::World {

// One row of the temperature bars: its objects shown and hidden together, the fill (temperature over
// tolerance), the name-and-temperature text and the degree text beside it.
struct TemperatureBar {
    std::vector<engine::Ref<engine::SceneObject>> holders;
    engine::Ref<engine::Image> bar;
    engine::Ref<TextAdapter> temperatureText;
    engine::Ref<TextAdapter> temperatureDegree;
};

}  // namespace Tavo::World
