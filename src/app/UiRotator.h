#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Turns an interface element about the view axis, for example a busy indicator. Scaled time: it stops
// while the game is paused.
class UiRotator : public engine::Behaviour {
public:
    float speed = -200;  // degrees per second

protected:
    void OnStart() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace Tavo
