#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tavo {
class TextAdapter;
}

namespace Tavo::World {

// One labelled arrow of the velocity arrows and its shadow, drawn 2 units down and right of it. The holder
// sits at the arrow's tip and turns to its direction; the line runs back from the tip; the texts stay
// upright beside the line.
struct Arrow {
    static constexpr float kTextScale = 0.25f;
    static constexpr float kTextLift = 20.0f;  // canvas units between the line and the text's lowest corner
    static constexpr engine::Vector2 kShadowOffset{2.0f, -2.0f};

    // The text in a given colour: white for the arrow, a faint black for its shadow.
    using TextFunction = std::function<std::string(engine::Color)>;

    engine::Ref<engine::RectTransform> holder, holder_Shadow;
    engine::Ref<engine::Image> line, line_Shadow;
    engine::Ref<TextAdapter> text, text_Shadow;

    void SetShown(bool shown);
    // `position` is a screen pixel, `direction` need not be of unit length.
    void Draw(const TextFunction& textFunction, float length, engine::Vector2 position,
              engine::Vector2 direction);
};

}  // namespace Tavo::World
