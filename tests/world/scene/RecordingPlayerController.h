#pragma once
#include "src/world/scene/PlayerController.h"

#include <functional>

namespace Tavo::testing {

// A player controller that hands camera offsets and shakes to the test instead of acting on them.
class RecordingPlayerController : public World::PlayerController {
public:
    std::function<void(engine::Vector2 offset, float time)> onSetOffset = [](engine::Vector2, float) {};
    std::function<void(float strength, float duration, float range, Double2 worldPosition)> onShake =
        [](float, float, float, Double2) {};

    void SetOffset(engine::Vector2 offset, float time) override { onSetOffset(offset, time); }
    void CreateShakeEffect(float strength, float duration, float range, Double2 worldPosition) override {
        onShake(strength, duration, range, worldPosition);
    }
};

}  // namespace Tavo::testing
