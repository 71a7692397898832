#pragma once
#include "src/world/scene/hud/Element.h"
#include "src/world/scene/hud/TextElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/text/TextAlignment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class TextRenderer;
}

namespace Tavo {
class MapView;
}

namespace Tavo::World {

// Draws the map's text labels from a pool of world texts, and keeps them readable: a label that comes
// near one of higher priority fades, and goes when the two overlap. The map calls ResetElements at the
// start of each map frame, then DrawTextElement once per label.
class ElementDrawer : public engine::Behaviour {
public:
    float textSize = 0.004f;                          // label scale, in constant-size units
    engine::Ref<engine::TextRenderer> labelTemplate;  // a world text on the map's layer
    std::vector<Element> elements;                    // this frame's labels that take part in overlap tests
    std::vector<TextElement> textElements;            // the pool, in draw order; never shrinks
    std::int32_t listIndex = 0;                       // next pooled label of this frame

    void ResetElements();
    // `direction` says on which side of its point the label sits (zero: centred on it); `position` is in
    // map units. A colour with no alpha draws nothing.
    void DrawTextElement(const std::string& text, engine::Vector2 direction, float fontSize,
                         engine::Color color, engine::Vector2 position, std::int32_t priority,
                         bool testOverlap, std::int32_t sortingOrder);

    // The point of the text that sits on the label's point, for a direction already turned to the screen.
    static engine::TextAlignment GetTextAnchorFromDirection(engine::Vector2 direction);
    // The text with blanks or line breaks that keep it clear of its point.
    static std::string GetTextAnchorFromDirection(engine::Vector2 direction, const std::string& text);

    // Fades or hides whichever of the new label and each earlier one has the lower priority.
    void RegisterElement(std::int32_t priority, engine::Vector2 size, engine::Vector2 position,
                         engine::TextRenderer* label, bool testOverlap);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Rescale();
    TextElement& CreateLabel();
    // Map units that look `size` big at the map's zoom; `size` itself without a map view.
    float ConstantSize(float size) const;

    engine::Ref<MapView> view_;  // whose zoom the labels follow
};

}  // namespace Tavo::World
