#pragma once
#include "src/ui/widgets/Button.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace Tavo {

// The desktop button: a hover highlight (tint and a cross-fade to an "over" icon) and a selected state.
class ButtonPC : public Button {
public:
    static constexpr float kHoverFade = 0.1f;  // seconds

    engine::Ref<engine::Image> ButtonBackOver;
    engine::Ref<engine::TextLabel> ButtonText;
    engine::Ref<engine::Image> ButtonIcon;
    engine::Ref<engine::Image> ButtonOverIcon;
    engine::Color Color = engine::Color::White();
    engine::Color OverColor = engine::Color::White();
    bool useLongClick = false;  // a left-button long click fires only with this set

    bool isSelected = false;
    bool isHovered = false;
    bool isDestroyed = false;

    void SetSelected(bool selected);
    void SetEnabled(bool enabled) override;
    void OnMouseEnter() override { Refresh(true, kHoverFade); }
    void OnMouseExit() override { Refresh(false, kHoverFade); }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh(bool hover, float duration);
    void CancelTweens();
};

}  // namespace Tavo
