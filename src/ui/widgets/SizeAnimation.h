#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Animates the size of its own rectangle along a curve in real time, forwards (and holding the end size
// while enabled) or backwards (then disabling itself). Disabling restores the start size.
class SizeAnimation : public engine::Behaviour {
public:
    engine::Vector2 startSize{0, 0};  // at curve value 0
    engine::Vector2 endSize{0, 0};    // at curve value 1
    // Seconds to factor; the last key's time is the animation's length.
    engine::FloatCurve curve;
    // Optional layout root rebuilt after every size change.
    engine::Ref<engine::RectTransform> forceUpdate;

    engine::Ref<engine::RectTransform> rect;
    float time = 0;     // seconds
    int direction = 1;  // +1 forwards, -1 backwards

    void RunForwards();
    void RunBackwards();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Begin(float startTime, int startDirection);
    void Step();
    void ApplySize(engine::Vector2 size);

    bool starting_ = false;  // Run* enables; its own start replaces the one of OnEnable
};

}  // namespace Tavo
