#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class ParticleSystem;
class Sprite;

// Draws the particles of the ParticleSystem on its object: a quad per particle at its world position,
// sized, turned about z and tinted as it shows now, all in one mesh rebuilt in place when the particles
// change. The sprite's image covers each quad (plain quads without one); the shared default material
// unless given another.
class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // The quads as last built, in world space (4 vertices per particle, in particle order).
    const Mesh& mesh() const;

    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    friend class RenderFields;
    ParticleSystem* System() const;
    void Rebuild() const;

    std::shared_ptr<const Sprite> sprite_;
    mutable Ref<ParticleSystem> system_;
    mutable std::uint64_t builtVersion_ = 0;  // of the system's particles, 0: never built
    mutable const Sprite* builtSprite_ = nullptr;
    mutable int builtCount_ = -1;
    std::shared_ptr<Mesh> mesh_;  // rebuilt in place, never replaced
    // Scratch filled each rebuild, capacity kept.
    mutable std::vector<Vector3> vertices_;
    mutable std::vector<Vector3> uvs_;
    mutable std::vector<Color> colors_;
};

}  // namespace engine
