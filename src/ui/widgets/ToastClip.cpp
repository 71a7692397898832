/*
 * Evaluates a toast's curves onto an object for a given time and works out how far they can reach.
 * Sample holds no state, so times may be asked for in any order. Extremes solves each curve
 * segment for its turning points instead of sampling it, so a peak between two keys is found
 * exactly.
 */
#include "src/ui/widgets/ToastClip.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace Tavo {

namespace {

// The lowest and highest value a curve takes: at its keys, or where a segment's spline turns between them.
std::pair<float, float> Span(const engine::FloatCurve& curve) {
    // The curve must have at least one key, because front() is read straight away; Extremes checks
    // for empty curves first.
    const auto& keys = curve.keys();
    float low = keys.front().value, high = low;
    const auto take = [&](float value) {
        low = std::min(low, value);
        high = std::max(high, value);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        take(keys[i].value);
        if (i + 1 == keys.size()) break;
        const engine::FloatCurve::Key& k0 = keys[i];
        const engine::FloatCurve::Key& k1 = keys[i + 1];
        const float dt = k1.time - k0.time;
        // A segment without length or with an infinite tangent has no spline to solve, so only its
        // key values count.
        if (!(dt > 0.0f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) continue;
        // The spline's slope over the segment, 3a s^2 + 2b s + c, is zero where it turns.
        const float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
        const float a = 3.0f * (2.0f * k0.value + m0 - 2.0f * k1.value + m1);
        const float b = 2.0f * (-3.0f * k0.value - 2.0f * m0 + 3.0f * k1.value - m1);
        const float c = m0;
        const auto turn = [&](float s) {
            // Turns outside the segment belong to no part of the curve, and its two ends are
            // already taken as keys.
            if (s > 0.0f && s < 1.0f) take(curve.Evaluate(k0.time + s * dt));
        };
        // The slope is a straight line here and the quadratic formula would divide by almost zero.
        // Keys of value 0 one second apart with tangents 4 and -4 give a = 0, b = -8, c = 4: a
        // turn at s = 0.5, where the value is 1.
        if (std::abs(a) < 1e-9f) {
            if (std::abs(b) > 1e-9f) turn(-c / b);
            continue;
        }
        const float discriminant = b * b - 4.0f * a * c;
        // The slope never reaches zero, so the segment runs one way and its keys bound it.
        if (discriminant < 0.0f) continue;
        const float root = std::sqrt(discriminant);
        turn((-b - root) / (2.0f * a));
        turn((-b + root) / (2.0f * a));
    }
    return {low, high};
}

}  // namespace

ToastClip::Reach ToastClip::Extremes() const {
    Reach reach;
    if (!scale.empty()) reach.scale = Span(scale).second;
    if (!offsetY.empty()) std::tie(reach.lowest, reach.highest) = Span(offsetY);
    return reach;
}

float ToastClip::Length() const {
    return std::max({scale.LastKeyTime(), alpha.LastKeyTime(), offsetY.LastKeyTime()});
}

void ToastClip::Sample(engine::SceneObject& object, float time) const {
    engine::Transform* transform = object.transform();
    if (!scale.empty()) {
        const float s = scale.Evaluate(time);
        transform->SetLocalScale({s, s, transform->localScale().z});
    }
    if (!offsetY.empty()) {
        const engine::Vector3 position = transform->localPosition();
        transform->SetLocalPosition({position.x, offsetY.Evaluate(time), position.z});
    }
    if (!alpha.empty()) {
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        // The group is added on the first sample that needs it, and later samples find it again.
        if (!group) group = object.AddComponent<engine::CanvasGroup>();
        group->SetAlpha(alpha.Evaluate(time));
    }
}

}  // namespace Tavo
