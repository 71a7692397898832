/*
 * Draws one arrow and its shadow from a tip position, a direction and a length, and hides both
 * together. Drawing places and turns the holders first, then sizes the lines and fills the texts,
 * and last moves the texts clear of the line. That order matters, because the final step measures
 * the text as it lies after the turn and with its new content.
 */
#include "src/world/scene/hud/Arrow.h"

#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {
namespace {

void SetActive(engine::RectTransform* rect, bool shown) {
    if (rect && rect->sceneObject()->activeSelf() != shown) rect->sceneObject()->SetActive(shown);
}

// Does nothing for a missing image, so an arrow may lack a line or a shadow.
void SetWidth(engine::Image* image, float width) {
    if (engine::RectTransform* rect = image ? engine::RectTransform::Of(image->transform()) : nullptr)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void Upright(TextAdapter* text) {
    if (!text) return;
    text->transform()->SetRotation(engine::Quaternion::Identity());
    text->transform()->SetLocalScale({Arrow::kTextScale, Arrow::kTextScale, Arrow::kTextScale});
}

void Raise(TextAdapter* text, float by) {
    if (!text) return;
    engine::Vector3 position = text->transform()->localPosition();
    position.y += by;
    text->transform()->SetLocalPosition(position);
}

}  // namespace

void Arrow::SetShown(bool shown) {
    SetActive(holder.Get(), shown);
    SetActive(holder_Shadow.Get(), shown);
}

void Arrow::Draw(const TextFunction& textFunction, float length, engine::Vector2 position,
                 engine::Vector2 direction) {
    SetShown(true);
    if (holder) {
        holder->Sync();
        if (holder_Shadow) holder_Shadow->Sync();
        holder->transform()->SetPosition({position.x, position.y, 0.0f});
        if (holder_Shadow) {
            // The shadow's offset is added in local coordinates, after the arrow's own position is
            // set, so it is in canvas units and does not turn with the arrow.
            const engine::Vector3 at = holder->transform()->localPosition();
            holder_Shadow->transform()->SetLocalPosition(
                {at.x + kShadowOffset.x, at.y + kShadowOffset.y, at.z});
        }
    }
    // Only the ratio and signs of the components count, hence any length will do: (0, 5) gives 90
    // degrees. The factor turns radians into degrees.
    const engine::Quaternion turn =
        engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(direction.y, direction.x) * 57.29577951f);
    if (holder) holder->transform()->SetLocalRotation(turn);
    if (holder_Shadow) holder_Shadow->transform()->SetLocalRotation(turn);

    SetWidth(line.Get(), length);
    SetWidth(line_Shadow.Get(), length);

    if (text) text->SetText(textFunction(engine::Color(1, 1, 1, 1)));
    if (text_Shadow) text_Shadow->SetText(textFunction(engine::Color(0, 0, 0, 0.2f)));
    // Sets the world rotation, so it has to come after the holders have turned.
    Upright(text.Get());
    Upright(text_Shadow.Get());

    // The text's lowest corner, seen from the line, comes to lie kTextLift above it.
    engine::RectTransform* textRect = text ? engine::RectTransform::Of(text->transform()) : nullptr;
    if (!textRect || !line) return;
    // The text's rectangle fits its text: measure the new one now, not at the next layout pass.
    engine::UI::RebuildLayoutNow(textRect);
    if (engine::RectTransform* shadowRect =
            text_Shadow ? engine::RectTransform::Of(text_Shadow->transform()) : nullptr)
        engine::UI::RebuildLayoutNow(shadowRect);
    // In the line's own space y runs across the arrow, whatever way it points, so the smallest y
    // is the corner nearest to the line or furthest past it.
    float lowest = INFINITY;
    for (const engine::Vector3& corner : textRect->GetWorldCorners())
        lowest = std::min(lowest, line->transform()->InverseTransformPoint(corner).y);
    // Still infinite when no corner gave a usable number; the text then stays where it is.
    if (!std::isfinite(lowest)) return;
    // A lowest corner at -5 gives a lift of 25, one at 30 gives -10. As the lift starts from the
    // present place, drawing the same arrow again adds nothing. The shadow takes the text's lift,
    // not one of its own, to keep its distance from it.
    const float lift = kTextLift - lowest;
    Raise(text.Get(), lift);
    Raise(text_Shadow.Get(), lift);
}

}  // namespace Tavo::World
