#pragma once
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class TextRenderer;
}  // namespace engine

namespace Tavo::World {

// One pooled map label: the object shown and hidden, and the text that draws it.
struct TextElement {
    engine::Ref<engine::SceneObject> label;
    engine::Ref<engine::TextRenderer> renderer;
};

}  // namespace Tavo::World
