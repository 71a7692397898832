#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/ColorGradient.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Particles in world space, kept in one buffer that owners may read and edit in place (the world moves
// its dust itself). Each frame they age and move by the frame time × `simulationSpeed`; the dead are
// dropped, keeping the others in emission order. New particles start at the object's position, moving in
// a random direction of the xy plane, with values drawn from the start ranges (x to y of each).
class ParticleSystem final : public Behaviour {
public:
    struct Particle {
        Vector3 position;       // world space
        Vector3 velocity;       // units per second
        float rotation = 0.0f;  // degrees about z, counter-clockwise
        Vector3 startSize{1.0f, 1.0f, 1.0f};
        Color startColor = Color::White();
        float remainingLifetime = 0.0f;  // s
        float startLifetime = 0.0f;      // s
    };
    // Values for one emission; those left empty come from the start ranges.
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> rotation;
        std::optional<Vector3> startSize;
        std::optional<Color> startColor;
        std::optional<float> startLifetime;
    };

    std::int32_t maxParticles = 1000;   // emissions past it are dropped
    Vector2 startLifetime{5.0f, 5.0f};  // s
    Vector2 startSpeed{5.0f, 5.0f};     // units per second
    Vector2 startSize{1.0f, 1.0f};      // units, the same across and along
    Vector2 startRotation{0.0f, 0.0f};  // degrees
    Color startColor = Color::White();
    ColorGradient colorOverLifetime;  // over the start colour, by the fraction of the life gone
    FloatCurve sizeOverLifetime;      // times the start size; empty keeps the start size
    float simulationSpeed = 1.0f;
    std::int32_t burstCount = 0;  // emitted each time the system is enabled

    ParticleSystem();

    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Editing through the span is seen by the renderer; the count cannot change through it.
    std::span<Particle> particles();
    std::span<const Particle> particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void Clear();

    // The colour and size a particle shows now.
    Color CurrentColor(const Particle& particle) const;
    Vector3 CurrentSize(const Particle& particle) const;

    // Bumps on every change of the particles, so the renderer rebuilds only when needed.
    std::uint64_t version() const { return version_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float LifeFraction(const Particle& particle) const;

    std::vector<Particle> particles_;  // capacity kept across frames
    std::uint64_t version_ = 1;
};

}  // namespace engine
