#include "src/world/aero/AeroFormula.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/WorldSettings.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World::Drag {
namespace {

Difficulty CurrentDifficulty() {
    WorldBaseManager* world = Base::worldBase.Get();
    return world && world->settings ? world->settings->difficulty : Difficulty::Normal();
}

float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// The lower of x and the limit, the limit floored at 0.
float Limit(float x, float limit) {
    limit = std::max(limit, 0.0f);
    return x < limit ? x : limit;
}

}  // namespace

AeroFormula::Result AeroFormula::Compute(double speed, double verticalSpeed, double density,
                                         float minHeatingVelocityMultiplier, float shockwaveIntensity) const {
    Result result;
    // A bad planet file or state must not reach the sounds, the shake or the heat as infinity or NaN.
    result.pressure = FiniteOrZero(static_cast<float>(speed * speed * density));
    const float minHeatingVelocity =
        CurrentDifficulty().MinHeatVelocityMultiplier() * minHeatingVelocityMultiplier * 250.0f;
    result.temperature = GetTemperature(speed, verticalSpeed, density, minHeatingVelocity);
    result.shock =
        FiniteOrZero(GetShockwave(result.pressure, static_cast<float>(speed), static_cast<float>(density),
                                  shockwaveIntensity, result.temperature, result.dragIntensity));
    result.dragIntensity = FiniteOrZero(result.dragIntensity);
    return result;
}

float AeroFormula::GetTemperature(double speed, double verticalSpeed, double density,
                                  float minHeatingVelocity) const {
    const float k = CurrentDifficulty().HeatVelocityMultiplier();
    const double vy = verticalSpeed / k;
    double v = speed / k;
    // A climbing vehicle heats as if it were slower, by at most half its speed.
    if (vy > 0) v = v - std::min(vy * 2.5, v * 0.5);

    const float densityExponent = 1.0f / densityPow;
    const float a = static_cast<float>(std::pow(v, static_cast<double>(velPow)) *
                                       std::pow(density, static_cast<double>(densityExponent))) /
                    m;
    const float climb = vy <= 0 ? 0.2f : static_cast<float>(std::min(2.0 * vy / v, 0.4) + 0.2);
    const float t1 = a + tempOffset * climb;
    // Near the lowest heating speed this caps the temperature; below it the result is 0.
    const float t2 = (static_cast<float>(v) - minHeatingVelocity / k) * 6.0f;
    float t = t1 > t2 ? t2 : t1;
    if (t > 2000.0f) t = (t - 2000.0f) / 1.5f + 2000.0f;
    if (!std::isfinite(t)) return 0.0f;
    return std::max(t, 0.0f);
}

float AeroFormula::GetShockwave(float pressure, float speed, float density, float shockwaveIntensity,
                                float temperature, float& dragIntensity) {
    float x = pressure / 50.0f;
    dragIntensity = 2.0f * x / (x + 3.0f);
    x = Limit(x, density * 2000.0f - 0.2f);
    x = Limit(x, (speed - 100.0f) / 80.0f);
    // No shock without heat: 0.006 per degree of re-entry temperature.
    x = Limit(x, 0.006f * temperature);
    return 2.0f * x / (x + 3.0f) * shockwaveIntensity;
}

float AeroFormula::DynamicPressure(double speed, double density) {
    return static_cast<float>(speed * speed * density);
}

float AeroFormula::GetDragIntensity(float drag) {
    return 2.0f * drag / (drag + 3.0f);
}

}  // namespace Tavo::World::Drag
