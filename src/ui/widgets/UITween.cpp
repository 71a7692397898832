/*
 * Runs each animation as a routine that adds a per-second rate times the frame time until its
 * duration has passed. Colour and rotation tweens share a cancellation flag with the map: Replace
 * or Cancel raises it, and the routine notices when it next resumes. Graphics and transforms are
 * separate keys, so a fade and a rotation can run side by side, while a fade and a colour tween on
 * one graphic replace each other.
 */
#include "src/ui/widgets/UITween.h"

#include "src/foundation/util/MathUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace Tavo {

namespace {

using engine::Color;
using engine::Graphic;
using engine::Ref;
using engine::Routine;
using engine::Time;

void Start(Routine routine) {
    // Without a main engine the routine is dropped and the animation does not run.
    if (engine::Engine* engine = engine::Engine::main()) engine->routines().Start(std::move(routine));
}

Color Add(Color c, Color d, float t) {
    return {c.r + d.r * t, c.g + d.g * t, c.b + d.b * t, c.a + d.a * t};
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= UITween::kColorTolerance &&
           std::abs(a.g - b.g) <= UITween::kColorTolerance &&
           std::abs(a.b - b.b) <= UITween::kColorTolerance && std::abs(a.a - b.a) <= UITween::kColorTolerance;
}

// Alpha only: red, green and blue keep whatever they are at each step.
Routine ColorTween(Ref<Graphic> graphic, Color target, bool alphaOnly, float duration, bool snap,
                   std::shared_ptr<bool> cancelled) {
    Color start = graphic->color();
    // A graphic already within tolerance is left untouched, so it may stay slightly off the exact
    // target.
    if (alphaOnly ? std::abs(start.a - target.a) <= UITween::kColorTolerance : Near(start, target)) co_return;
    auto apply = [&](Color value) {
        if (alphaOnly) value = UITween::WithAlpha(graphic->color(), value.a);
        graphic->SetColor(value);
    };
    // A duration shorter than the current frame would be over within one step, so the target is
    // set directly.
    if (duration < Time::unscaledDeltaTime()) {
        apply(target);
        co_return;
    }
    const Color perSecond{(target.r - start.r) / duration, (target.g - start.g) / duration,
                          (target.b - start.b) / duration, (target.a - start.a) / duration};
    float elapsed = 0;
    while (true) {
        if (elapsed >= duration || *cancelled || !graphic) {
            // With `snap`, a cancelled tween also lands on its target, not just a finished one.
            // Frame steps rarely add up to the exact duration, so this is what makes the end value
            // exact.
            if (snap && graphic) apply(target);
            co_return;
        }
        const float dt = Time::unscaledDeltaTime();
        elapsed += dt;
        // The step builds on the graphic's present colour, so changes made by other code between
        // frames are kept and added to.
        apply(Add(graphic->color(), perSecond, dt));
        co_await engine::NextFrame{};
    }
}

// Per axis, the short way round from `current` to `target`.
engine::Vector3 RotationDelta(engine::Vector3 target, engine::Vector3 current) {
    auto delta = [](float to, float from) {
        // From 350 to 10 degrees the argument is -700, which normalizes to 20: a short turn
        // forwards instead of 340 degrees back.
        return static_cast<float>(MathUtility::NormalizeAngle180(static_cast<double>(to - 360 - from)));
    };
    return {delta(target.x, current.x), delta(target.y, current.y), delta(target.z, current.z)};
}

bool WithinRotationTolerance(engine::Vector3 d) {
    // Compares squared lengths: 0.2 degrees off on one axis gives 0.04 and counts as arrived, 0.3
    // gives 0.09 and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z < UITween::kRotationTolerance;
}

Routine RotationTween(Ref<engine::Transform> transform, engine::Vector3 target, float duration, bool snap,
                      std::shared_ptr<bool> cancelled) {
    const engine::Vector3 current = transform->eulerAngles();
    const engine::Vector3 d = RotationDelta(target, current);
    if (WithinRotationTolerance(d)) co_return;
    if (duration < Time::unscaledDeltaTime()) {
        transform->SetEulerAngles(target);
        co_return;
    }
    const engine::Vector3 perSecond{d.x / duration, d.y / duration, d.z / duration};
    // The angles are summed here and not read back from the transform, so an equivalent but
    // different set of Euler angles cannot disturb the sum. Rotation set by other code meanwhile
    // is overwritten.
    engine::Vector3 angles = current;
    float elapsed = 0;
    while (elapsed < duration) {
        if (*cancelled || !transform) co_return;  // a cancelled rotation never snaps
        const float dt = Time::unscaledDeltaTime();
        elapsed += dt;
        angles = {angles.x + perSecond.x * dt, angles.y + perSecond.y * dt, angles.z + perSecond.z * dt};
        transform->SetEulerAngles(angles);
        co_await engine::NextFrame{};
    }
    if (snap && transform) transform->SetEulerAngles(target);
}

Routine ValueTween(float from, float to, float duration, std::function<void(float)> action) {
    if (duration < Time::unscaledDeltaTime()) {
        action(to);
        co_return;
    }
    const float perSecond = (to - from) / duration;
    float value = from;
    float elapsed = 0;
    while (elapsed < duration) {
        const float dt = Time::unscaledDeltaTime();
        elapsed += dt;
        // The step comes before the call, so the action first sees a value already on its way: 0
        // to 10 over 0.5 seconds with 0.25 second frames passes 5, then 10.
        value += perSecond * dt;
        action(value);
        co_await engine::NextFrame{};
    }
}

Routine Delayed(float delay, std::function<void()> action) {
    co_await engine::Seconds{delay};
    action();
}

}  // namespace

std::shared_ptr<bool> UITween::Replace(const engine::Object* target) {
    auto flag = std::make_shared<bool>(false);
    // A tween restarted every frame keeps its entry: the old one is cancelled in place, not re-inserted.
    auto [entry, added] = runningTweens.try_emplace(target, flag);
    if (!added) {
        *entry->second = true;
        // The old routine still holds its own pointer to the raised flag, so swapping in a new one
        // does not revive it.
        entry->second = flag;
    }
    return flag;
}

void UITween::FadeAlpha(Graphic* graphic, float alpha, float duration, bool setValueToTargetOnKill) {
    if (!graphic) return;
    auto flag = Replace(graphic);
    // Only the alpha of this target is used; the other channels just fill the colour.
    Color target = graphic->color();
    target.a = alpha;
    Start(ColorTween(graphic, target, true, duration, setValueToTargetOnKill, flag));
}

void UITween::TweenColor(Graphic* graphic, Color color, float duration, bool setValueToTargetOnKill) {
    if (!graphic) return;
    auto flag = Replace(graphic);
    Start(ColorTween(graphic, color, false, duration, setValueToTargetOnKill, flag));
}

void UITween::RotateTo(engine::Transform* transform, engine::Vector3 angles, float duration,
                       bool setValueToTargetOnKill) {
    if (!transform) return;
    auto flag = Replace(transform);
    Start(RotationTween(transform, angles, duration, setValueToTargetOnKill, flag));
}

void UITween::StepRotation(engine::Transform* transform, engine::Vector3 angles, float duration) {
    if (!transform) return;
    // A running tween would otherwise keep writing its own angles over this step.
    Cancel(transform);
    const engine::Vector3 current = transform->eulerAngles();
    const engine::Vector3 d = RotationDelta(angles, current);
    if (WithinRotationTolerance(d)) return;
    if (duration < Time::unscaledDeltaTime()) {
        transform->SetEulerAngles(angles);
        return;
    }
    // A zero duration gets this far only when the frame time is zero too, and would be divided by
    // below.
    if (!(0.0f < duration)) return;  // a tween's loop would not run
    // The same arithmetic as a tween's first step.
    const engine::Vector3 perSecond{d.x / duration, d.y / duration, d.z / duration};
    const float dt = Time::unscaledDeltaTime();
    // Each call covers a share of what is left: with 90 degrees to go, a duration of 0.3 and a
    // frame of 0.1, it turns 30, then 20 on the next call, slowing towards the target.
    transform->SetEulerAngles(
        {current.x + perSecond.x * dt, current.y + perSecond.y * dt, current.z + perSecond.z * dt});
}

void UITween::Cancel(const engine::Object* target) {
    auto it = runningTweens.find(target);
    if (it == runningTweens.end()) return;
    *it->second = true;
    // Erasing is harmless to the routine, which shares ownership of the flag and reads it on its
    // next resume.
    runningTweens.erase(it);
}

void UITween::AnimateValue(float from, float to, float duration, std::function<void(float)> action) {
    if (action) Start(ValueTween(from, to, duration, std::move(action)));
}

void UITween::CallDelayed(float delay, std::function<void()> action) {
    if (action) Start(Delayed(delay, std::move(action)));
}

}  // namespace Tavo
