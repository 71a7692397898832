#pragma once
#include "src/ui/widgets/ArrowSide.h"

#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {

// A tutorial hint: the game's arrow popup showing one text, its arrow tip at a point of the parent
// (`anchor` of the parent's rectangle plus `position`) and its box on `side` of that point. Moving the
// hint's object moves the tip; `along` is where along its near edge the box meets the arrow (0 its left or
// lower end, 1 the other). It grows in when shown and starts hidden.
class TutorialPopup {
public:
    static constexpr engine::Vector2 kBoxSize{320.0f, 120.0f};
    static constexpr float kFontSize = 26.0f;
    static constexpr float kMinFontScale = 0.6f;  // a long hint shrinks no further, still readable
    static constexpr float kTextMargin = 16.0f;   // kept free above and below the text
    static constexpr float kMinBoxWidth = 150.0f; // narrower, a hint would shrink its text past reading

    // Null when the arrow popup template is missing.
    static engine::SceneObject* Make(engine::Transform* parent, const char* name, const std::string& text,
                                     engine::Vector2 anchor, engine::Vector2 position, ArrowSide side,
                                     float along = 0.5f);
    // The hint's box takes `width` (between kMinBoxWidth and its full width) and its text fits it again.
    static void FitBoxWidth(engine::SceneObject& popup, float width);
    // The box drawn on the screen, none without one.
    static engine::RectTransform* Box(const engine::SceneObject& popup);
};

}  // namespace Tavo
