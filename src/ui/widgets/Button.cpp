/*
 * Turns the pointer callbacks it receives while registered with Pointcast into button events and
 * key states. A press sets onKey, whose change handler redraws the pressed look, and a release
 * clears it before the click is sorted into enabled, disabled or right click. Clicks and holds
 * raised in code reach the template's listeners through handlers that OnStart subscribes.
 * Listeners may destroy the button, so the release path checks that it still exists between
 * invocations.
 */
#include "src/ui/widgets/Button.h"

#include "src/app/Base.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/input/Pointcast.h"
#include "src/input/PointcastArea.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/layout/ScaledTextElement.h"
#include "src/ui/util/ComponentUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Tavo {

namespace {

constexpr auto DirectChild = &ComponentUtils::DirectChild;

engine::SceneObject* IconOrText(const engine::SceneObject& object) {
    engine::SceneObject* child = DirectChild(object, "Icon");
    return child ? child : DirectChild(object, "Text");
}

}  // namespace

void Button::OnStart() {
    // The resting scale is taken before the pressed look is hooked up, so enlarged values never
    // become the base.
    if (engine::SceneObject* child = IconOrText(*sceneObject())) {
        const engine::Vector3 scale = child->transform()->localScale();
        baseScale = {scale.x, scale.y};
    } else {
        baseScale = {1, 1};
    }
    onKey += engine::Handler<>::Owned(*this, engine::HandlerKey(this, 1), [this] { UpdatePressedLook(); });
    // This forwarding handler is itself a subscriber of onClick; OnInputEnd allows for it when it
    // decides whether somebody listens.
    onClick += engine::Handler<const InputEndData&>::Owned(
        *this, engine::HandlerKey(this, 2), [this](const InputEndData& data) { clickEvent.Invoke(data); });
    onHold += engine::Handler<const InputStayData&>::Owned(
        *this, engine::HandlerKey(this, 3), [this](const InputStayData& data) { holdEvent.Invoke(data); });
}

// Registration follows the component's own enabled state, not isEnabled, which is why a dimmed
// button can still report onClickDisabled.
void Button::OnEnable() {
    Pointcast::Register(this);
}

void Button::OnDisable() {
    Pointcast::Unregister(this);
}

// Scales the icon, or the text if there is no icon, from the resting size rather than the current
// one, so repeated presses do not accumulate: 0.5 becomes 0.54 while held and returns to 0.5. A
// ScaledTextElement's latest scale takes precedence over the stored base.
void Button::UpdatePressedLook() {
    engine::Vector2 scale = baseScale;
    if (auto* text = sceneObject()->GetComponentInChildren<ScaledTextElement>(false))
        scale = text->latestScale;
    // Leaves the template's glow alone for the first update and then clears itself, so later
    // changes switch the glow normally.
    if (keepGlowOnInit)
        keepGlowOnInit = false;
    else if (engine::SceneObject* glow = DirectChild(*sceneObject(), "Glow"))
        glow->SetActive(onKey.Value());
    const float factor = onKey.Value() ? kPressedScale : 1.0f;
    if (engine::SceneObject* child = IconOrText(*sceneObject()))
        child->transform()->SetLocalScale({scale.x * factor, scale.y * factor, 1});
}

void Button::SetForOneFrame(Variables::Bool_Local& flag) {
    flag.SetValue(true);
    if (TouchInputManager* manager = Base::inputManager.Get()) {
        // The flag is a member of this button, so the handler must confirm the button exists
        // before touching it. Keying by the flag's address keeps the handlers of onKeyDown and
        // onKeyUp apart.
        engine::Ref<Button> self(this);
        manager->onReset += engine::Handler<>::Owned(*this, engine::HandlerKey(&flag, 0), [self, &flag] {
            if (self) flag.SetValue(false);
        });
    }
}

void Button::OnInputStart(const InputStartData& data) {
    if (!isEnabled || data.inputType == InputType::MouseRight) return;
    // The key states are set before onDown, so its listeners already see the button as pressed.
    SetForOneFrame(onKeyDown);
    onKey.SetValue(true);
    onDown.Invoke(data);
}

void Button::OnInputStay(const InputStayData& data) {
    if (isEnabled && (data.inputType == InputType::Touch || data.inputType == InputType::MouseLeft))
        onHold.Invoke(data);
}

void Button::PlayClickSound() const {
    if (noClickSound) return;
    SoundPlayer* player = Base::sound.Get();
    if (player && player->clickSound) player->clickSound->Play2D(1);
}

void Button::OnInputEnd(const InputEndData& data) {
    engine::Ref<Button> self(this);
    if (isEnabled) {
        SetForOneFrame(onKeyUp);
        onKey.SetValue(false);
        onUp.Invoke(data);
        // An onKey or onUp listener may have destroyed the button; nothing below may read its
        // members then.
        if (!self) return;
    }
    if (data.IsLeftClick()) {
        // Only the internal forwarding subscription and no template listener: nobody listens, no sound.
        if (onClick.SubscriberCount() <= 1 && clickEvent.templateListenerCount() == 0) {
            if (isEnabled)
                onClick.Invoke(data);
            else
                onClickDisabled.Invoke(data);
        } else if (isEnabled) {
            // The sound comes before the listeners because playing it reads this button, which a
            // listener may destroy.
            PlayClickSound();
            onClick.Invoke(data);
        } else {
            onClickDisabled.Invoke(data);
        }
    }
    if (!self) return;
    if (data.click && data.inputType == InputType::MouseRight) {
        if (onRightClick.SubscriberCount() >= 2) {
            if (!isEnabled) return;
            PlayClickSound();
        }
        if (isEnabled) onRightClick.Invoke(data);
    }
}

void Button::OnLongClick(const LongClickData& data) {
    onLongClick.Invoke(data);
}

void Button::OnZoom(const ZoomData& data) {
    onZoom.Invoke(data);
}

bool Button::PointcastElement(const TouchPosition& position) {
    // Areas on the button and its ancestors are gathered at the first hit test and kept, so one
    // added later, or a new parent, is not taken into account.
    if (!pointcastAreas_) {
        pointcastAreas_.emplace();
        std::vector<PointcastArea*> found;
        for (engine::SceneObject* o = sceneObject(); o; o = o->parent()) o->GetComponents(found);
        for (PointcastArea* area : found) pointcastAreas_->push_back(area);
    }
    // Every active area must contain the point, which clips the button to their intersection;
    // destroyed or inactive ones do not restrict it.
    for (const engine::Ref<PointcastArea>& area : *pointcastAreas_)
        if (area && area->isActiveAndEnabled() && !area->Pointcast(position.pixel)) return false;
    return Pointcast::PointInRect(position, transform(), advancedBorder, border, top, bottom, left, right);
}

std::vector<int> Button::GetPriority() {
    return Pointcast::GetPriority(transform());
}

engine::RectTransform* Button::GetRect() const {
    return engine::RectTransform::Of(transform());
}

void Button::SetEnabled(bool enabled) {
    if (!IsAlive() || IsDestroying()) return;
    isEnabled = enabled;
    const float alpha = enabled ? 1.0f : kDisabledAlpha;
    // The colour is replaced, not multiplied: label and icon images become white with the new
    // alpha, whatever tint they had.
    if (auto* label = sceneObject()->GetComponentInChildren<engine::TextLabel>(true))
        label->SetColor({1, 1, 1, alpha});
    engine::SceneObject* icon = DirectChild(*sceneObject(), "Icon");
    if (!icon) icon = DirectChild(*sceneObject(), "Button Icon");
    if (icon)
        for (engine::Image* image : icon->GetComponentsInChildren<engine::Image>(true))
            image->SetColor({1, 1, 1, alpha});
}

}  // namespace Tavo
