#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Tavo::World {

// A small picture of the rocket turned to its pitch, with a marker easing towards the suggested
// gravity-turn pitch; shown while the ascent readout applies.
class TurnIndicator : public engine::Behaviour {
public:
    static constexpr float kTweenTime = 2.0f;  // s for the marker to reach a new suggestion

    engine::Ref<engine::Transform> rocket;
    engine::Ref<engine::Transform> targetAngle;
    engine::Ref<engine::CanvasGroup> canvasGroup;

protected:
    void Update() override;
};

}  // namespace Tavo::World
