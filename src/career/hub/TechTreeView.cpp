#include "src/career/hub/TechTreeView.h"

#include "src/career/hub/TechTreeNode.h"
#include "src/input/InputEndData.h"
#include "src/input/ZoomData.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

// The selected spot waits this long between the steps of showing and hiding a node.
constexpr float kMovedUnderSpotSeconds = 0.25f;
constexpr float kHolderSwapSeconds = 0.1f;
constexpr float kSelectedShownSeconds = 0.2f;
constexpr float kSelectedHiddenSeconds = 0.4f;
// Room left between the outermost nodes and the panel's edges after a fit, in panel units.
constexpr float kFitMargin = 12.0f;
// One wheel notch zooms as much as it does anywhere else in the game.
constexpr float kWheelZoomPerNotch = 0.1f;

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

void SetUniformScale(engine::Transform& transform, float scale) {
    transform.SetLocalScale({scale, scale, scale});
}

void SetLocalXY(engine::Transform& transform, Vector2 position) {
    transform.SetLocalPosition({position.x, position.y, transform.localPosition().z});
}

// Grows [low, high] by the rectangle of `object` and of each child shown with it, in `frame`'s own units.
void GrowByShown(engine::SceneObject& object, const engine::Transform& frame, bool& any, Vector2& low,
                 Vector2& high) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->Sync();
        for (const Vector3& corner : rect->GetWorldCorners()) {
            const Vector2 at = XY(frame.InverseTransformPoint(corner));
            low = any ? Vector2{std::min(low.x, at.x), std::min(low.y, at.y)} : at;
            high = any ? Vector2{std::max(high.x, at.x), std::max(high.y, at.y)} : at;
            any = true;
        }
    }
    const engine::Transform& transform = *object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        if (engine::SceneObject* child = transform.GetChild(i)->sceneObject(); child->activeSelf())
            GrowByShown(*child, frame, any, low, high);
}

}  // namespace

float TechTreeView::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t / (2.0f * (t * t - t) + 1.0f);
}

bool TechTreeView::NodeBounds(Vector2& low, Vector2& high) const {
    const engine::RectTransform* holder = treeHolder.Get();
    if (!holder) return false;
    const engine::Transform& moving = *holder->transform();
    bool any = false;
    for (std::size_t i = 0; i < moving.childCount(); ++i) {
        engine::Transform* child = moving.GetChild(i);
        if (!child->sceneObject()->GetComponent<TechTreeNode>()) continue;
        const auto* rect = engine::RectTransform::Of(child);
        if (!rect) continue;
        const Vector2 at = XY(child->localPosition());
        const engine::Rect box = rect->rect();
        const Vector2 from{at.x + box.xMin(), at.y + box.yMin()};
        const Vector2 to{at.x + box.xMax(), at.y + box.yMax()};
        low = any ? Vector2{std::min(low.x, from.x), std::min(low.y, from.y)} : from;
        high = any ? Vector2{std::max(high.x, to.x), std::max(high.y, to.y)} : to;
        any = true;
    }
    return any;
}

void TechTreeView::FitTreeToPanel() {
    engine::RectTransform* holder = treeHolder.Get();
    const auto* panel = sceneObject()->GetComponent<engine::RectTransform>();
    if (!holder || !panel) return;
    engine::Transform& moving = *holder->transform();
    if (firstScale_ < 0.0f) firstScale_ = moving.localScale().x;
    // A selected node is away from the holder: fit once the deselection has put it back.
    if (animating || selectedNode) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;

    Vector2 low;
    Vector2 high;
    if (!NodeBounds(low, high)) return;

    const engine::Rect area = panel->rect();
    const Vector2 tree = high - low;
    float whole = kMaxScale;
    if (tree.x > 0.0f) whole = std::min(whole, (area.width - 2.0f * kFitMargin) / tree.x);
    if (tree.y > 0.0f) whole = std::min(whole, (area.height - 2.0f * kFitMargin) / tree.y);
    // A panel with no room yet (not laid out) gives no scale to go below the usual floor for.
    zoomFloor_ = std::isfinite(whole) && whole > 0.0f ? std::min(kMinScale, whole) : kMinScale;
    const float fitted = std::clamp(std::min(firstScale_, whole), zoomFloor_, kMaxScale);
    const float scale = std::max(fitted, std::min(ReadableScale(), kMaxScale));
    SetUniformScale(moving, scale);
    if (scale <= whole) {
        // The holder sits in the panel's own space: its local position is where the tree's origin goes.
        SetLocalXY(moving, area.center() - (low + high) * (0.5f * scale));
        return;
    }
    // Too large to show whole and read: open where a career starts, on the root, the tree's foot on the
    // panel's foot since trees grow upwards.
    float rootX = (low.x + high.x) * 0.5f;
    for (std::size_t i = 0; i < moving.childCount(); ++i) {
        engine::Transform* child = moving.GetChild(i);
        const auto* rect = engine::RectTransform::Of(child);
        if (!rect || !child->sceneObject()->GetComponent<TechTreeNode>()) continue;
        rootX = child->localPosition().x + rect->rect().center().x;
        break;
    }
    SetLocalXY(moving, KeepTreeOn({area.center().x - rootX * scale, area.yMin() - low.y * scale}, scale));
}

float TechTreeView::ReadableScale() const {
    const engine::RectTransform* holder = treeHolder.Get();
    const auto* panel = sceneObject()->GetComponent<engine::RectTransform>();
    if (!holder || !panel) return 0.0f;
    // The tab may still be closed: count what the tree shows once open, not a selected card's texts.
    const auto shownInTree = [holder](const engine::SceneObject& object) {
        for (const engine::Transform* at = object.transform(); at && at != holder->transform();
             at = at->parent())
            if (!at->sceneObject()->activeSelf()) return false;
        return true;
    };
    std::vector<engine::TextLabel*> labels;
    holder->sceneObject()->GetComponentsInChildren(labels, true);
    float smallest = 0.0f;
    for (const engine::TextLabel* label : labels)
        if (!label->text().empty() && shownInTree(*label->sceneObject()) &&
            (smallest <= 0.0f || label->fontSize() < smallest))
            smallest = label->fontSize();
    const float pixelsPerUnit = panel->transform()->lossyScale().x;
    if (!(smallest > 0.0f) || !(pixelsPerUnit > 0.0f)) return 0.0f;
    return kReadableTextPixels / (smallest * pixelsPerUnit);
}

void TechTreeView::FitSelectedSpot(const TechTreeNode& node) {
    engine::RectTransform* spotRect = selectedHolder.Get();
    const auto* panel = sceneObject()->GetComponent<engine::RectTransform>();
    engine::SceneObject* shown = node.selectedHolder.Get();
    if (!spotRect || !panel) return;
    engine::Transform& spot = *spotRect->transform();
    if (spotScale_ < 0.0f) {
        spotScale_ = spot.localScale().x;
        spotPosition_ = XY(spot.localPosition());
    }
    // The template's spot first: a node with nothing to measure flies there, not to the last one's.
    SetUniformScale(spot, spotScale_);
    SetLocalXY(spot, spotPosition_);
    if (!shown) return;
    bool any = false;
    Vector2 low;
    Vector2 high;
    GrowByShown(*shown, *node.transform(), any, low, high);
    if (!any) return;
    const engine::Rect area = panel->rect();
    const Vector2 from = spotPosition_ + low * spotScale_;
    const Vector2 to = spotPosition_ + high * spotScale_;
    const bool fits = from.x >= area.xMin() + kFitMargin && from.y >= area.yMin() + kFitMargin &&
                      to.x <= area.xMax() - kFitMargin && to.y <= area.yMax() - kFitMargin;
    float scale = spotScale_;
    Vector2 at = spotPosition_;
    if (!fits) {
        // Smaller where it must be, and centred: the price and the buy button have to stay on the panel.
        const Vector2 size = high - low;
        if (size.x > 0.0f) scale = std::min(scale, (area.width - 2.0f * kFitMargin) / size.x);
        if (size.y > 0.0f) scale = std::min(scale, (area.height - 2.0f * kFitMargin) / size.y);
        at = area.center() - (low + high) * (0.5f * scale);
        // A panel with no room to speak of: the template's spot rather than a folded or mirrored card.
        if (!(scale > 0.0f)) return;
    }
    SetUniformScale(spot, scale);
    SetLocalXY(spot, at);
}

bool TechTreeView::TreeRange(float scale, Vector2& least, Vector2& most) const {
    const auto* panel = sceneObject()->GetComponent<engine::RectTransform>();
    Vector2 low;
    Vector2 high;
    if (!panel || !NodeBounds(low, high)) return false;
    const engine::Rect area = panel->rect();
    // Per axis, between the tree's near edge on the panel's near edge and its far edge on the far one: a
    // tree smaller than the panel stays inside it, a larger one keeps the panel covered.
    const Vector2 nearOnNear = Vector2{area.xMin(), area.yMin()} - low * scale;
    const Vector2 farOnFar = Vector2{area.xMax(), area.yMax()} - high * scale;
    least = {std::min(nearOnNear.x, farOnFar.x), std::min(nearOnNear.y, farOnFar.y)};
    most = {std::max(nearOnNear.x, farOnFar.x), std::max(nearOnNear.y, farOnFar.y)};
    return true;
}

Vector2 TechTreeView::LimitTreeMove(Vector2 from, Vector2 to) const {
    Vector2 least;
    Vector2 most;
    if (!TreeRange(treeHolder->transform()->localScale().x, least, most)) return to;
    // A resize may have left the tree outside its range; it may then only come back.
    return {std::clamp(to.x, std::min(least.x, from.x), std::max(most.x, from.x)),
            std::clamp(to.y, std::min(least.y, from.y), std::max(most.y, from.y))};
}

Vector2 TechTreeView::KeepTreeOn(Vector2 wanted, float scale) const {
    Vector2 least;
    Vector2 most;
    if (!TreeRange(scale, least, most)) return wanted;
    return {std::clamp(wanted.x, least.x, most.x), std::clamp(wanted.y, least.y, most.y)};
}

void TechTreeView::OnRectTransformChanged() {
    FitTreeToPanel();
}

void TechTreeView::OnStart() {
    Button* background = tabBackground.Get();
    if (!background) return;
    if (ScrollElement* scroller = viewScroller.Get()) {
        // The tree's own limits: the holder's rect says nothing of the nodes' extent or of its scale.
        scroller->clampType = ClampType::None;
        scroller->limitMove = [self = engine::Ref<TechTreeView>(this)](Vector2 from, Vector2 to) {
            return self ? self->LimitTreeMove(from, to) : to;
        };
        scroller->RegisterScrolling(background, [this] { return !animating && !selectedNode; });
    }
    background->onZoom += engine::Handler<const ZoomData&>::Bind(this, &TechTreeView::OnZoom);
    background->onClick += engine::Handler<const InputEndData&>::Bind(this, &TechTreeView::OnBackgroundClick);
    // No pinch on a desktop: the wheel over the tree zooms it about the mouse, wheel up zooming in.
    const auto wheel = [this](float amount) {
        OnZoom(ZoomData{1.0f + kWheelZoomPerNotch * amount, TouchPosition{engine::Input::mousePosition()}});
    };
    background->onScroll += engine::Handler<float>::Owned(*this, engine::HandlerKey(this, 1), wheel);
}

void TechTreeView::OnBackgroundClick(const InputEndData& data) {
    if (data.inputType == InputType::Touch || data.inputType == InputType::MouseLeft)
        ToggleSelect(nullptr, 0.0f);
}

void TechTreeView::OnZoom(const ZoomData& data) {
    // An open card hides the tree; its close flight starts from where the tree was left.
    if (animating || selectedNode) return;
    if (!std::isfinite(data.zoomFactor) || !(data.zoomFactor > 0.0f)) return;
    engine::RectTransform* holder = treeHolder.Get();
    if (!holder) return;
    const engine::Canvas* canvas = holder->sceneObject()->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    Vector2 local;
    if (!holder->ScreenPointToLocal(data.center.pixel, camera, local)) return;

    engine::Transform& moving = *holder->transform();
    const float scale = std::clamp(moving.localScale().x / data.zoomFactor, zoomFloor_, kMaxScale);
    SetUniformScale(moving, scale);

    // Keep the point under the fingers where it was: shift by how far it moved, in the parent's space.
    const engine::Transform* parent = moving.parent();
    const Vector3 moved = moving.TransformPoint({local.x, local.y, 0.0f});
    Vector2 centre;
    Vector2 now;
    if (const auto* parentRect =
            parent ? parent->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
        parentRect && parentRect->ScreenPointToLocal(data.center.pixel, camera, centre)) {
        now = XY(parent->InverseTransformPoint(moved));
    } else {
        // A holder at the root: its parent space is the world (screen pixels on an overlay canvas).
        centre = data.center.pixel;
        now = parent ? XY(parent->InverseTransformPoint(moved)) : XY(moved);
    }
    // Then kept on the panel: zoomed out far from the tree's middle, it would hang off an edge.
    SetLocalXY(moving, KeepTreeOn(XY(moving.localPosition()) + (centre - now), scale));
}

void TechTreeView::ToggleSelect(TechTreeNode* node, float delay) {
    if (animating) return;
    if (selectedNode) {
        StartRoutine(DeselectAnimation(delay));
    } else if (node) {
        selectedNode = node;
        node->OnSelect();
        StartRoutine(SelectAnimation(node, delay));
    }
}

Vector2 TechTreeView::PositionOnSelectedSpot(const TechTreeNode& node) const {
    const engine::Transform& parent = *nodeParent;
    const Vector3 worldDelta = selectedHolder->transform()->position() - node.transform()->position();
    const Vector2 delta =
        parent.parent() ? XY(parent.parent()->InverseTransformVector(worldDelta)) : XY(worldDelta);
    return XY(parent.localPosition()) + delta;
}

engine::Routine TechTreeView::SelectAnimation(TechTreeNode* node, float delay) {
    animating = true;
    // Taken before the wait: the node may be destroyed while it lasts.
    engine::Ref<TechTreeNode> alive = node;
    co_await engine::RealSeconds{delay};
    if (!alive || !selectedHolder || !node->transform()->parent()) {
        animating = false;
        co_return;
    }
    FitSelectedSpot(*node);
    engine::Transform* parent = node->transform()->parent();
    nodeParent = parent;
    nodeLocalPosition = XY(node->transform()->localPosition());
    treeScale = parent->localScale().x;
    const float startScale = treeScale;
    const Vector2 start = XY(parent->localPosition());
    viewBeforeSelect_ = start;
    SetUniformScale(*parent, 1.0f);
    const Vector2 target = PositionOnSelectedSpot(*node);
    const float duration =
        engine::Vector2::Distance(start, target) / kSelectUnitsPerSecond + kSelectBaseSeconds;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::FrameEnd{};
        if (!alive || !nodeParent || !selectedHolder) {
            animating = false;
            co_return;
        }
        t += engine::Time::unscaledDeltaTime() / duration;
        const float e = Ease(t);
        SetLocalXY(*parent, start + (target - start) * e);
        SetUniformScale(*parent, startScale + e * (selectedHolder->transform()->localScale().x - startScale));
    }

    parent->sceneObject()->SetActive(false);
    node->transform()->SetParent(selectedHolder->transform(), false);
    node->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    SetUniformScale(*node->transform(), 1.0f);
    co_await engine::RealSeconds{kMovedUnderSpotSeconds};
    if (alive && alive->unselectedHolder) {
        alive->unselectedHolder->SetActive(false);
        co_await engine::RealSeconds{kHolderSwapSeconds};
    }
    if (alive && alive->selectedHolder) {
        alive->selectedHolder->SetActive(true);
        co_await engine::RealSeconds{kSelectedShownSeconds};
    }
    animating = false;
}

engine::Routine TechTreeView::DeselectAnimation(float delay) {
    animating = true;
    co_await engine::RealSeconds{delay};
    TechTreeNode* node = selectedNode.Get();
    engine::Transform* parent = nodeParent.Get();
    if (!node || !parent || !selectedHolder) {
        selectedNode = nullptr;
        animating = false;
        co_return;
    }
    engine::Ref<TechTreeNode> alive = node;
    if (engine::SceneObject* shown = node->selectedHolder.Get()) {
        if (auto* popup = shown->GetComponent<PopupAnimation>())
            popup->Disable();
        else
            shown->SetActive(false);
        co_await engine::RealSeconds{kSelectedHiddenSeconds};
    }
    if (alive && alive->unselectedHolder) {
        alive->unselectedHolder->SetActive(true);
        co_await engine::RealSeconds{kHolderSwapSeconds};
    }
    if (!alive || !nodeParent || !selectedHolder) {
        selectedNode = nullptr;
        animating = false;
        co_return;
    }

    parent->sceneObject()->SetActive(true);
    node->transform()->SetParent(parent, false);
    node->transform()->SetLocalPosition({nodeLocalPosition.x, nodeLocalPosition.y, 0.0f});
    const float scaleBefore = treeScale;
    // Never back below what the tree opened at to be read: a narrow window needs more than the usual cap.
    treeScale = std::min(treeScale, std::max(kDeselectMaxScale, std::min(ReadableScale(), kMaxScale)));
    const Vector2 start = XY(parent->localPosition());
    SetUniformScale(*parent, treeScale);
    // Back to the view the node was chosen from (zoomed out about the panel's middle where it was larger
    // than a deselection allows), kept on the panel: left on the selected spot, the tree was cut at the
    // panel's edges.
    Vector2 middle;
    if (const auto* panel = sceneObject()->GetComponent<engine::RectTransform>())
        middle = panel->rect().center();
    const float shrink = scaleBefore > 0.0f ? treeScale / scaleBefore : 1.0f;
    const Vector2 target = KeepTreeOn(middle - (middle - viewBeforeSelect_) * shrink, treeScale);
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::FrameEnd{};
        if (!nodeParent || !selectedHolder) break;
        t += engine::Time::unscaledDeltaTime() / kDeselectSeconds;
        const float e = Ease(t);
        const float s0 = selectedHolder->transform()->localScale().x;
        SetLocalXY(*parent, start + (target - start) * e);
        SetUniformScale(*parent, s0 + e * (treeScale - s0));
    }
    selectedNode = nullptr;
    animating = false;
    if (fitPending_) FitTreeToPanel();
}

}  // namespace Tavo
