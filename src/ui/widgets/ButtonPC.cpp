/*
 * Adds hover and selection looks to the button by routing state changes through Refresh, which
 * recomputes the whole appearance. Pointer changes fade; selection and enabling apply with zero
 * duration.
 */
#include "src/ui/widgets/ButtonPC.h"

#include "src/ui/widgets/UITween.h"

#include "engine/ui/TextLabel.h"
#include "engine/ui/Image.h"

namespace Tavo {

void ButtonPC::OnCreate() {
    Button::OnCreate();
    Refresh(false, 0);
}

void ButtonPC::SetSelected(bool selected) {
    isSelected = selected;
    Refresh(isHovered, 0);
}

void ButtonPC::SetEnabled(bool enabled) {
    if (isDestroyed || !IsAlive() || IsDestroying()) return;
    Button::SetEnabled(enabled);
    Refresh(isHovered, 0);
}

void ButtonPC::Refresh(bool hover, float duration) {
    if (isDestroyed) return;
    isHovered = hover;
    // Hover counts only on an enabled button, selection also on a disabled one.
    const bool highlighted = (hover && isEnabled) || isSelected;
    engine::Color tint = highlighted ? OverColor : Color;
    // Scales the tint's own alpha: 0.5 becomes 0.2.
    if (!isEnabled) tint.a *= kDisabledAlpha;
    if (ButtonBackOver) UITween::FadeAlpha(ButtonBackOver.Get(), highlighted ? 1.0f : 0.0f, duration, true);
    if (ButtonText) UITween::TweenColor(ButtonText.Get(), tint, duration, true);
    // With both icons present they cross-fade; a lone icon is tinted instead.
    if (ButtonOverIcon && ButtonIcon) {
        UITween::FadeAlpha(ButtonOverIcon.Get(), highlighted ? 1.0f : 0.0f, duration, true);
        UITween::FadeAlpha(ButtonIcon.Get(), highlighted ? 0.0f : 1.0f, duration, true);
    } else if (ButtonIcon) {
        UITween::TweenColor(ButtonIcon.Get(), tint, duration, true);
    }
}

void ButtonPC::CancelTweens() {
    UITween::Cancel(ButtonBackOver.Get());
    UITween::Cancel(ButtonIcon.Get());
    UITween::Cancel(ButtonText.Get());
    UITween::Cancel(ButtonOverIcon.Get());
}

void ButtonPC::OnDisable() {
    CancelTweens();
    Button::OnDisable();
}

void ButtonPC::OnDestroy() {
    // Set before cancelling, so a late Refresh returns early and starts no new tween.
    isDestroyed = true;
    CancelTweens();
    Button::OnDestroy();
}

}  // namespace Tavo
