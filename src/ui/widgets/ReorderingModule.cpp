#include "src/ui/widgets/ReorderingModule.h"

#include "src/app/FrameEndActions.h"
#include "src/input/Pointcast.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 WorldPosition(const engine::Transform* transform) {
    if (const engine::RectTransform* rect = engine::RectTransform::Of(transform)) rect->Sync();
    return transform->position();
}

// Screen pixels from the bottom-left corner: the first finger on phones, the mouse elsewhere.
Vector2 PointerPosition() {
    if (TouchInputManager::phonePlatform && engine::Input::touchCount() > 0)
        return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

float MoveTowards(float current, float target, float maxStep) {
    return current < target ? std::min(current + maxStep, target) : std::max(current - maxStep, target);
}

// Puts the dropped row back into its list where the placeholder stands and tells the list's screen.
void FinishDrop(const engine::Ref<ReorderingModule>& rowRef, const engine::Ref<ReorderingGroup>& groupRef) {
    ReorderingGroup* group = groupRef.Get();
    if (!group) return;  // the list is gone, and its placeholder with it
    ReorderingModule* row = rowRef.Get();
    engine::RectTransform* indicator = group->positionIndicator.Get();
    if (row) {
        engine::Transform* t = row->transform();
        t->SetParent(group->transform());
        // Appended last, the row leaves the placeholder's index as it was.
        if (indicator && indicator->transform()->parent() == group->transform())
            t->SetSiblingIndex(indicator->transform()->GetSiblingIndex());
    }
    group->DeactivatePositionIndicator();
    // A row destroyed while carried has left the list: there is nothing to report about it.
    if (row && group->onReorder) group->onReorder(row);
}

}  // namespace

engine::RectTransform* ReorderingModule::Rect() const {
    return engine::RectTransform::Of(transform());
}

void ReorderingModule::OnStart() {
    if (!button) return;
    button->onLongClick += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 1), [this] { PickUp(); });
    button->onUp += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [this] { OnDrop(); });
}

void ReorderingModule::PickUp() {
    ReorderingGroup* group = owner.Get();
    if (!group || group->holding) return;
    group->holding = this;
    dragRoutine = StartRoutine(Carry());
}

void ReorderingModule::OnDrop() {
    ReorderingGroup* group = owner.Get();
    if (!group || group->holding.Get() != this) return;
    group->holding = nullptr;
    StopRoutine(dragRoutine);
    dragRoutine = {};
    auto finish = [row = engine::Ref<ReorderingModule>(this), list = engine::Ref<ReorderingGroup>(group)] {
        FinishDrop(row, list);
    };
    // The row waits for the frame end so that every component has seen this frame's list as it was.
    // Without the service (a bare scene) it goes back at once rather than never.
    if (FrameEndActions* actions = FrameEndActions::main.Get())
        actions->onBeforeFrameEnd_Once += engine::Handler<>::Keyed(engine::HandlerKey(this, 3), finish);
    else
        finish();
}

void ReorderingModule::OnDestroy() {
    ReorderingGroup* group = owner.Get();
    if (!group) return;
    OnDrop();
    group->Remove(this);
}

engine::Routine ReorderingModule::Carry() {
    engine::Transform* t = transform();
    {
        ReorderingGroup* group = owner.Get();
        if (!group) co_return;
        const engine::RectTransform* rect = Rect();
        group->ActivatePositionIndicator(static_cast<int>(t->GetSiblingIndex()), WorldPosition(t),
                                         rect ? rect->size() : Vector2{0, 0});
        if (engine::RectTransform* holder = group->heldHolder.Get()) t->SetParent(holder->transform());
    }
    const Vector3 start = WorldPosition(t);
    float speedFactor = 0;
    Vector2 scrollDirection{0, 0};
    for (;;) {
        ReorderingGroup* group = owner.Get();
        if (!group) co_return;

        // Through the canvas's camera: on the build screen's camera canvas a pixel is no world unit.
        const Vector3 pointer = Pointcast::ScreenToWorld(PointerPosition() + group->holdOffset, t);
        Vector3 at = start;
        if (group->layoutMode != LayoutMode::Vertical) at.x = pointer.x;
        if (group->layoutMode != LayoutMode::Horizontal) at.y = pointer.y;
        t->SetPosition(at);

        const int index = group->GetIndicatorSiblingIndex(this);
        if (index != -1 && group->positionIndicator)
            group->positionIndicator->transform()->SetSiblingIndex(static_cast<size_t>(index));

        AutoScroll(*group, at.XY(), speedFactor, scrollDirection);
        co_await engine::NextFrame{};
    }
}

void ReorderingModule::AutoScroll(ReorderingGroup& group, Vector2 rowAt, float& speedFactor,
                                  Vector2& direction) const {
    ScrollElement* scroll = group.scrollElement.Get();
    if (!scroll) return;
    engine::Transform* frame = scroll->transform()->parent();
    const engine::RectTransform* frameRect = frame ? engine::RectTransform::Of(frame) : nullptr;
    if (!frameRect) return;
    frameRect->Sync();
    const auto corners = frameRect->GetWorldCorners();  // lower-left first, upper-right third
    const float margin = group.scrollAreaMargin * group.transform()->lossyScale().x;
    const float left = corners[0].x + margin, right = corners[2].x - margin;
    const float bottom = corners[0].y + margin, top = corners[2].y - margin;

    Vector2 now{0, 0};
    if (group.scrollHorizontal) now.x = rowAt.x < left ? 1.0f : rowAt.x > right ? -1.0f : 0.0f;
    if (group.scrollVertical) now.y = rowAt.y < bottom ? 1.0f : rowAt.y > top ? -1.0f : 0.0f;

    const float dt = engine::Time::unscaledDeltaTime();
    const bool atEdge = now.x != 0 || now.y != 0;
    speedFactor = MoveTowards(speedFactor, atEdge ? 1.0f : 0.0f, dt / ReorderingGroup::kScrollRampTime);
    if (atEdge) direction = now;  // the last edge keeps steering while the speed ramps down
    const float step = group.scrollSpeed * dt * speedFactor;
    scroll->Move({direction.x * step, direction.y * step});
}

}  // namespace Tavo
