/*
 * Measures a text in its parent's units and shrinks its scale to fit the size it is given.
 * OnCreate records the template scale, which ApplySize uses as the upper limit, so repeated calls
 * do not compound. OnFrameEnd compares size and text with the last ones seen and starts a new
 * layout when either differs.
 */
#include "src/ui/layout/ScaledTextElement.h"

#include "src/foundation/variables/Vector2_Local.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/layout/ContentFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo {

void ScaledTextElement::OnCreate() {
    const engine::Vector3 scale = transform()->localScale();
    initialScale = latestScale = {scale.x, scale.y};
    adapter_ = GetComponent<TextAdapter>();
    if (!adapter_) adapter_ = sceneObject()->GetComponentInChildren<TextAdapter>(true);
}

// The fitter is rebuilt on the first call only, so that the first measurement is not the
// template's; later calls read the rectangle as it stands.
engine::Vector2 ScaledTextElement::TextSize() {
    if (!rebuilt_) {
        rebuilt_ = true;
        if (dependency) engine::UI::RebuildLayoutNow(engine::RectTransform::Of(dependency->transform()));
    }
    return RectSize();
}

engine::Vector2 ScaledTextElement::ComputePreferredSize() {
    const engine::Vector2 text = TextSize();
    return {text.x * initialScale.x + scaledSelfPadding.x, text.y * initialScale.y + scaledSelfPadding.y};
}

void ScaledTextElement::ApplySize(engine::Vector2 size) {
    const engine::Vector2 text = TextSize();
    const float fx = size.x / (text.x + scaledSelfPadding.x);
    const float fy = size.y / (text.y + scaledSelfPadding.y);
    const float negInf = -std::numeric_limits<float>::infinity();
    // A zero divisor gives NaN for a zero size and minus infinity for a negative one; both keep
    // the last scale. Plus infinity may pass, as the minimum below then picks the initial scale.
    if (std::isnan(fx) || std::isnan(fy) || fx == negInf || fy == negInf) return;
    // One factor serves both axes. With initial scale 1, no padding and a text of 200 by 40 given
    // 100 by 40, fx is 0.5 and fy is 1, so both axes get 0.5.
    const float f = std::min(std::min(initialScale.x, fx) / initialScale.x,
                             std::min(initialScale.y, fy) / initialScale.y);
    latestScale = {initialScale.x * f, initialScale.y * f};
    transform()->SetLocalScale({latestScale.x, latestScale.y, 0});
}

void ScaledTextElement::OnFrameEnd() {
    if (updating_) return;
    const engine::Vector2 size = RectSize();
    const std::string text = adapter_ ? adapter_->Text() : std::string();
    const bool changed = (size - lastSize).SqrMagnitude() >= Variables::Vector2_Local::kEqualSqrDistance ||
                         (adapter_ && text != lastText);
    if (!changed) return;
    // Stored before the update, so the next frame compares with the state that started it.
    lastSize = size;
    lastText = text;
    UpdateHierarchyGuarded(updating_);
}

}  // namespace Tavo
