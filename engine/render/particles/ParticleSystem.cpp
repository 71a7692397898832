/*
 * Emits particles into one buffer, ages and moves them each frame, and works out the colour and
 * size they show from the part of their life gone. Changes to the buffer and each hand-out of the
 * editable span raise version_, which tells the renderer to rebuild its quads.
 */
#include "engine/render/particles/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // With maxParticles 1000 and 990 alive, Emit(25) adds 10. The room goes negative when the
    // limit was lowered below the live count, and the check on count then returns.
    const int room = std::max(maxParticles, 0) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    Random& random = Random::shared();
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = params.position.value_or(origin);
        if (params.velocity) {
            p.velocity = *params.velocity;
        } else {
            const float speed = random.Range(startSpeed.x, startSpeed.y);
            const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            p.velocity = Vector3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
        }
        p.rotation = params.rotation ? *params.rotation : random.Range(startRotation.x, startRotation.y);
        if (params.startSize) {
            p.startSize = *params.startSize;
        } else {
            const float size = random.Range(startSize.x, startSize.y);
            p.startSize = Vector3(size, size, size);
        }
        p.startColor = params.startColor.value_or(startColor);
        p.startLifetime =
            params.startLifetime ? *params.startLifetime : random.Range(startLifetime.x, startLifetime.y);
        p.remainingLifetime = p.startLifetime;
        particles_.push_back(p);
    }
    ++version_;
}

// The version rises at the call and not at later writes, so take a new span for each round of
// edits. Emit may move the buffer, which leaves older spans dangling.
std::span<ParticleSystem::Particle> ParticleSystem::particles() {
    ++version_;  // handed out for editing
    return particles_;
}

void ParticleSystem::Clear() {
    particles_.clear();
    ++version_;
}

float ParticleSystem::LifeFraction(const Particle& particle) const {
    // The negated test also catches NaN. Otherwise a life of 4 s with 1 s left gives 1 - 1/4 =
    // 0.75.
    if (!(particle.startLifetime > 0.0f)) return 1.0f;
    return std::clamp(1.0f - particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f);
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    return particle.startColor * colorOverLifetime.Evaluate(LifeFraction(particle));
}

Vector3 ParticleSystem::CurrentSize(const Particle& particle) const {
    if (sizeOverLifetime.empty()) return particle.startSize;
    return particle.startSize * sizeOverLifetime.Evaluate(LifeFraction(particle));
}

void ParticleSystem::OnEnable() {
    Emit(burstCount);
}

void ParticleSystem::Update() {
    if (particles_.empty()) return;
    const float dt = Time::deltaTime() * simulationSpeed;
    // Compacted in place: the living keep their order and the buffer its capacity.
    std::size_t kept = 0;
    // The write index kept never passes the particle being read, so writes touch only slots
    // already visited.
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    ++version_;
}

}  // namespace engine
