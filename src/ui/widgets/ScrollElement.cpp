/*
 * Moves its own rectangle against the parent's, from drags, wheel steps, auto-scroll and leftover
 * momentum. Every such move goes through Move, which shifts the local position and then
 * soft-clamps it as a share of the free space, where 0 to 1 is the allowed range. Presses from all
 * registered sources are counted in `holding`. While that count is 0, LateUpdate springs the
 * content back into range and lets the last drag's velocity run out. Without a clamp type the
 * percent steps do nothing, and only `limitMove` can restrict a move.
 */
#include "src/ui/widgets/ScrollElement.h"

#include "src/foundation/util/RubberbandUtility.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputStayData.h"
#include "src/ui/util/RectUtils.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Tavo {

using engine::Vector2;

namespace {

// The rubber-band allowance as a share of the free move space; 0.1 where that share is infinite.
float Range(float free) {
    if (free == 0) return 0.1f;
    // The clamps work in shares of the free space, so the same allowance in units is half the
    // share when the space is twice as large.
    const float range = ScrollElement::kRubberBandUnits / free;
    return std::isinf(range) ? 0.1f : range;
}

}  // namespace

engine::RectTransform* ScrollElement::Content() {
    return RectUtils::GetOrAddRect(transform());
}

Vector2 ScrollElement::FrameSize() {
    engine::Transform* parent = transform()->parent();
    return parent ? RectUtils::GetOrAddRect(parent)->size() : Vector2{0, 0};
}

void ScrollElement::RegisterScrolling(Button* source, std::function<bool()> allowDrag) {
    if (!source) return;
    // One key per event kind: several buttons may feed the same element.
    source->onDown += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 1), [this] { ++holding; });
    // Each release has to match a counted press: spring and momentum wait until the count is back
    // at 0.
    source->onUp += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [this] { --holding; });
    source->onHold += engine::Handler<const InputStayData&>::Owned(
        *this, engine::HandlerKey(this, 3), [this, allowDrag](const InputStayData& data) {
            // Asked at each hold event, so dragging can be refused midway. The press still counts
            // as holding.
            if (!allowDrag || allowDrag()) Drag(data);
        });
}

void ScrollElement::RegisterScrolling(GameInputScreen* screen) {
    if (!screen) return;
    // The hooks are single slots: keep what was there and skip this element once it is gone.
    const engine::Ref<ScrollElement> self(this);
    // The earlier hook is captured and runs first, so several elements registered on one screen
    // form a chain.
    screen->onInputStart = [self, previous = screen->onInputStart](const InputStartData& data) {
        if (previous) previous(data);
        if (self) ++self->holding;
    };
    screen->onInputEnd = [self, previous = screen->onInputEnd](const InputEndData& data) {
        if (previous) previous(data);
        if (self) --self->holding;
    };
    screen->onInputStay = [self, previous = screen->onInputStay](const InputStayData& data) {
        if (previous) previous(data);
        if (self) self->Drag(data);
    };
}

void ScrollElement::Drag(Vector2 screenDelta) {
    Vector2 local = screenDelta;
    if (engine::Transform* parent = transform()->parent()) {
        // Move works on the local position, so the screen delta is turned into the parent's space,
        // as a vector that ignores where the parent stands.
        const engine::Vector3 v = parent->InverseTransformVector({screenDelta.x, screenDelta.y, 0});
        local = {v.x, v.y};
    }
    DragDirect(local);
}

void ScrollElement::Drag(const InputStayData& data) {
    Drag(data.delta.deltaPixel);
}

void ScrollElement::DragDirect(Vector2 localDelta) {
    SetVelocity(localDelta);
    Move(localDelta);
}

void ScrollElement::SetVelocity(Vector2 localDelta) {
    const float dt = engine::Time::unscaledDeltaTime();
    // With no time passed the division has no usable result, so the old velocity stays. A drag of
    // 6 units in 0.02 seconds gives 300 units per second.
    if (dt > 0) velocity = {localDelta.x / dt, localDelta.y / dt};
}

void ScrollElement::Move(Vector2 localDelta) {
    // Read before the position changes, because the soft clamp needs both the old place and the
    // new one.
    const Vector2 old = PercentPosition();
    engine::Transform* t = transform();
    engine::Vector3 position = t->localPosition();
    const Vector2 from{position.x, position.y};
    if (horizontal) position.x += localDelta.x;
    if (vertical) position.y += localDelta.y;
    if (clampType == ClampType::None && limitMove) {
        const Vector2 to = limitMove(from, {position.x, position.y});
        // An axis that was held back loses its velocity, or momentum would go on pushing against
        // the limit.
        if (to.x != position.x) velocity.x = 0;
        if (to.y != position.y) velocity.y = 0;
        position.x = to.x;
        position.y = to.y;
    }
    t->SetLocalPosition(position);

    const Vector2 free = FreeMoveSpace();
    const Vector2 now = WithBackup(PercentPosition(), free);
    // With no clamp type this returns at once, and the position set above stands.
    SetPercentPosition({RubberbandUtility::SoftClamp(old.x, now.x, 0, 1, Range(free.x)),
                        RubberbandUtility::SoftClamp(old.y, now.y, 0, 1, Range(free.y))});
}

Vector2 ScrollElement::WithBackup(Vector2 percent, Vector2 free) const {
    // An axis without free space cannot be scrolled, so its place comes from the backup pivot
    // instead of a share of nothing.
    return {free.x <= 0 ? backupPivot.x : percent.x, free.y <= 0 ? backupPivot.y : percent.y};
}

Vector2 ScrollElement::FreeMoveSpace() {
    const Vector2 content = Content()->size();
    const Vector2 frame = FrameSize();
    const float b = static_cast<float>(border);
    switch (clampType) {
        case ClampType::Window:
            return {frame.x - b - content.x, frame.y - b - content.y};
        case ClampType::Mask:
            // Content of 500 in a frame of 300 with a border of 20 leaves 180 to scroll. Content
            // of 200 gives -120, which WithBackup treats as no room.
            return {content.x - b - frame.x, content.y - b - frame.y};
        case ClampType::None:
            break;
    }
    return {0, 0};
}

Vector2 ScrollElement::PercentPosition() {
    if (clampType == ClampType::None) return {0, 0};
    const Vector2 corner = RectUtils::GetCornerPosition(Content());
    const Vector2 free = FreeMoveSpace();
    const float b = static_cast<float>(border);
    const float sign = clampType == ClampType::Mask ? -1.0f : 1.0f;
    // Masked content moves to negative corners as it scrolls, hence the sign. With a border of 20
    // and 180 free, a corner at -110 reads as (110 - 20) / 180 = 0.5.
    const auto axis = [&](float c, float f) { return f == 0 ? 0.0f : (sign * c - b) / f; };
    return {axis(corner.x, free.x), axis(corner.y, free.y)};
}

void ScrollElement::SetPercentPosition(Vector2 percent) {
    if (clampType == ClampType::None) return;
    // Leaves the border out, as the game always has: a position read back is smaller by border / free.
    const Vector2 free = FreeMoveSpace();
    const float sign = clampType == ClampType::Mask ? -1.0f : 1.0f;
    RectUtils::SetCornerPosition(Content(), {sign * percent.x * free.x, sign * percent.y * free.y});
}

void ScrollElement::OnEnable() {
    if (resetPositionAtEnable) resetFrames = kResetFrames;
}

void ScrollElement::OnStart() {
    if (button) RegisterScrolling(button.Get());
    // The first start goes to the start pivot even when `resetPositionAtEnable` is off.
    resetFrames = kResetFrames;
}

void ScrollElement::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (holding == 0) {
        const Vector2 free = FreeMoveSpace();
        const Vector2 percent = PercentPosition();
        bool outsideX = false, outsideY = false;
        const Vector2 sprung{RubberbandUtility::ReturnToRange(percent.x, 0, 1, Range(free.x), kSpringTime,
                                                              springVelocityX, outsideX),
                             RubberbandUtility::ReturnToRange(percent.y, 0, 1, Range(free.y), kSpringTime,
                                                              springVelocityY, outsideY)};
        // Content inside the range on both axes is not written, so it stays exactly where it was
        // left.
        if (outsideX || outsideY) SetPercentPosition(sprung);

        // Compared as a squared length: at 1 unit per second or slower the momentum ends.
        if (momentumDecayTime > 0 && velocity.x * velocity.x + velocity.y * velocity.y > 1) {
            // Calls Move and not DragDirect, which would set the velocity anew from this step.
            Move({velocity.x * dt, velocity.y * dt});
            // Dividing slows the content without ever turning it round, however long the frame.
            // With a decay time of 0.5 and a frame of 0.1 seconds the divisor is 1.2, so 300
            // becomes 250.
            const float decay = 1 + dt / momentumDecayTime;
            velocity = {velocity.x / decay, velocity.y / decay};
        }
    }
    if (resetFrames > 0) {
        // Runs last, so it overrides spring and momentum, and it measures the free space again
        // each frame, so a size that changes during these frames is taken into account.
        SetPercentPosition(WithBackup(startPivot, FreeMoveSpace()));
        --resetFrames;
    }
}

}  // namespace Tavo
