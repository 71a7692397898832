#pragma once

namespace Tavo::World::Drag {

// Turns a vehicle's airspeed, climb rate and air density into the three numbers the flight side uses: the
// dynamic pressure (drag sounds, camera shake), the re-entry temperature (heating, flames) and a shock
// intensity. Four tuning numbers and pure functions; the world's difficulty is read at every call
// (Normal while no world is open).
struct AeroFormula {
    float velPow = 4.0f;          // exponent of the effective speed
    float densityPow = 5.0f;      // the density is raised to 1 / densityPow
    float tempOffset = -3000.0f;  // degrees, weighted by the climb (0.2 to 0.6)
    float m = 1.4e8f;             // divisor of the speed-density product

    // The values the game ships with: a shallow re-entry from low orbit around the built-in Earth peaks
    // between 1000 and 3000 degrees, an ascent at 400 m/s stays at 0.
    static constexpr AeroFormula Tuned() { return {}; }

    struct Result {
        float pressure = 0.0f;  // speed² × density
        float shock = 0.0f;
        float temperature = 0.0f;  // degrees above ambient, never negative
        float dragIntensity = 0.0f;
    };

    // Speeds in m/s; the two multipliers are the planet's.
    Result Compute(double speed, double verticalSpeed, double density, float minHeatingVelocityMultiplier,
                   float shockwaveIntensity) const;
    // `minHeatingVelocity` in m/s, before the difficulty's speed factor.
    float GetTemperature(double speed, double verticalSpeed, double density, float minHeatingVelocity) const;
    static float GetShockwave(float pressure, float speed, float density, float shockwaveIntensity,
                              float temperature, float& dragIntensity);

    static float DynamicPressure(double speed, double density);
    // The drag intensity's curve of a drag value: 2 d / (d + 3).
    static float GetDragIntensity(float drag);
};

}  // namespace Tavo::World::Drag
