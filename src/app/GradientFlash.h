#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/ColorGradient.h"

namespace engine {
class Image;
}

namespace Tavo {

// A short colour animation of an image along a gradient on real time. Forwards it ends on the gradient's
// last colour and stops; backwards it fades back to the first and then hides its object. Enabling it (also
// by switching its object on) runs it forwards.
class GradientFlash : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::ColorGradient color;
    float animationTime = 0.1f;  // seconds

    void RunForwards();
    void RunBackwards();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float t_ = 0;          // seconds into the gradient
    float direction_ = 1;  // +1 forwards, -1 backwards
};

}  // namespace Tavo
