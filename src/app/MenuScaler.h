#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class CanvasScaling;
}  // namespace engine

namespace Tavo {

// Sizes a canvas by the player's menu scale (reference resolution 880 x 1540 at scale 1: a larger menu
// scale means a smaller reference and larger menus) and, when it has a group, fades it by the menu opacity.
class MenuScaler : public engine::Behaviour {
public:
    static constexpr float kReferenceWidth = 880;
    static constexpr float kReferenceHeight = 1540;

    engine::Ref<engine::CanvasScaling> scaler;
    engine::Ref<engine::CanvasGroup> canvasRenderer;  // optional
    float minOpacity = 0;
    float maxOpacity = 1;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Apply();
};

}  // namespace Tavo
