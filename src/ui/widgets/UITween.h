#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {
class Graphic;
class Object;
class Transform;
}  // namespace engine

namespace Tavo {

// Small interface animations over real time, each a routine of its own resumed every frame, so they run
// on while the game is paused or warped. One alpha, colour or rotation tween per target: a new one cancels
// the old one. Only CallDelayed waits game time.
class UITween {
public:
    static constexpr float kColorTolerance = 0.005f;
    static constexpr float kRotationTolerance = 0.05f;  // squared degrees

    // Target -> cancellation flag of its latest tween. Ended tweens keep their entry until cancelled.
    static inline std::unordered_map<const engine::Object*, std::shared_ptr<bool>> runningTweens;

    static void FadeAlpha(engine::Graphic* graphic, float alpha, float duration, bool setValueToTargetOnKill);
    static void TweenColor(engine::Graphic* graphic, engine::Color color, float duration,
                           bool setValueToTargetOnKill);
    // Target world rotation angles in degrees.
    static void RotateTo(engine::Transform* transform, engine::Vector3 angles, float duration,
                         bool setValueToTargetOnKill);
    // One frame of a RotateTo restarted every frame towards `angles`, without starting a routine: any
    // tween on the transform is cancelled, then it turns by this frame's share of the rest of the way.
    static void StepRotation(engine::Transform* transform, engine::Vector3 angles, float duration);
    static void Cancel(const engine::Object* target);
    // Not registered, not cancellable.
    static void AnimateValue(float from, float to, float duration, std::function<void(float)> action);
    // Waits scaled game seconds.
    static void CallDelayed(float delay, std::function<void()> action);
    static engine::Color WithAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

private:
    static std::shared_ptr<bool> Replace(const engine::Object* target);
};

}  // namespace Tavo
