#pragma once
#include "src/parts/rendering/DisplayPart.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class Camera;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tavo {

// A screen panel showing a few real part meshes inside an interface frame. It can be expanded: the frame
// grows, the parts glide to their expanded places and the background follows. Every frame the parts'
// holder is fitted to the frame's two corner markers, so the parts stay inside it at any screen size.
class PartShowcasePanel : public engine::Behaviour {
public:
    // Seconds of unscaled time for a whole toggle are 1 / this.
    static constexpr float kExpandSpeed = 5.0f;
    // World units in front of the camera where the parts sit.
    static constexpr float kDepth = 20.0f;

    std::vector<DisplayPart> displayParts;
    engine::Ref<engine::RectTransform> frameBounds_A;  // lower-left marker of the frame on screen
    engine::Ref<engine::RectTransform> frameBounds_B;  // upper-right marker
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> expandedBounds_A;  // the same corners in the holder's local space
    engine::Ref<engine::Transform> expandedBounds_B;
    engine::Ref<engine::Transform> pivot;   // the holder's reference point, in its local space
    engine::Ref<engine::Transform> holder;  // parent of the parts
    float time = 0.0f;                      // 0 folded .. 1 expanded
    float targetTime = 0.0f;
    engine::Ref<engine::RectTransform> contentFrame;     // its height follows the expansion
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // background
    engine::Vector2 back_Pos_A, back_Pos_B;              // background local position, folded and expanded
    engine::Vector2 back_Size_A, back_Size_B;            // background size, folded and expanded
    float height_Default = 0.0f;
    float height_Expanded = 0.0f;
    bool initialized = false;  // the parts' meshes were built once

    // Expands a folded or folding panel, folds an expanded or expanding one.
    void Toggle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Step(float unscaledDelta);
    bool laidOut_ = false;  // the parts and frame stand where `time` puts them
    void FitHolder();
};

}  // namespace Tavo
