/*
 * Derives one uniform scale from the element's and its parent's rectangle sizes, at start, on
 * enabling and again at each frame's end, so later size changes are followed.
 */
#include "src/app/FitToParent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {
namespace {

// Stands for "no limit" along an axis that is not fitted.
constexpr float kUnfitted = 1000;

}  // namespace

void FitToParent::OnStart() {
    Fit();
}

void FitToParent::OnEnable() {
    Fit();
}

void FitToParent::OnFrameEnd() {
    Fit();
}

void FitToParent::Fit() {
    if (!horizontal && !vertical) return;
    const engine::RectTransform* own = engine::RectTransform::Of(*sceneObject());
    const engine::RectTransform* parent = engine::RectTransform::Of(transform()->parent());
    if (!own || !parent) return;
    const engine::Vector2 ownSize = own->size();
    const engine::Vector2 parentSize = parent->size();
    const float sx = horizontal ? (parentSize.x - 2 * horizontalPadding) / ownSize.x : kUnfitted;
    const float sy = vertical ? parentSize.y / ownSize.y : kUnfitted;
    // The smallest ratio keeps both axes inside: a 200 by 100 element in an unpadded 300 by 120
    // parent gets min(1.5, 1.2) = 1.2, unless `maxScale` is lower.
    const float scale = std::min(maxScale, std::min(sx, sy));
    transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
}

}  // namespace Tavo
