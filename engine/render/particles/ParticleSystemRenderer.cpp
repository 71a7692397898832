/*
 * Builds a single world-space mesh of quads from the particle system's buffer, on demand. mesh(),
 * bounds() and CollectDraws each call Rebuild first, which returns early while the system's
 * version and the sprite's address match the last build. The scratch lists are copied into the
 * mesh and keep their own storage.
 */
#include "engine/render/particles/ParticleSystemRenderer.h"

#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : mesh_(Mesh::Create("Particles")) {
    SetSharedMaterial(Material::defaultMaterial());
}
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
}

ParticleSystem* ParticleSystemRenderer::System() const {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    return system_.Get();
}

const Mesh& ParticleSystemRenderer::mesh() const {
    Rebuild();
    return *mesh_;
}

void ParticleSystemRenderer::Rebuild() const {
    const ParticleSystem* system = System();
    // A system's versions start at 1, so 0 here means there is none.
    const std::uint64_t version = system ? system->version() : 0;
    if (builtVersion_ != 0 && version == builtVersion_ && builtSprite_ == sprite_.get()) return;
    builtVersion_ = version == 0 ? 1 : version;
    builtSprite_ = sprite_.get();

    // Needs the const overload: the other one raises the version, and the next call would then
    // rebuild again.
    const std::span<const ParticleSystem::Particle> particles =
        system ? std::as_const(*system).particles() : std::span<const ParticleSystem::Particle>{};
    const int count = static_cast<int>(particles.size());
    if (count == 0) {
        mesh_->Clear();
        // Clear dropped the indices as well, so the count must say 0 for the next particles to get
        // theirs set.
        builtCount_ = 0;
        return;
    }
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    for (const ParticleSystem::Particle& p : particles) {
        const Vector3 size = system->CurrentSize(p);
        const Color color = system->CurrentColor(p);
        const float hx = size.x * 0.5f;
        const float hy = size.y * 0.5f;
        const float angle = p.rotation * kDegreesToRadians;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Corners in the order sprites use: lower left, upper left, upper right, lower right.
        const float cornerX[4] = {-hx, -hx, hx, hx};
        const float cornerY[4] = {-hy, hy, hy, -hy};
        // Turns each corner counter-clockwise: at 90 degrees c = 0 and s = 1, so on a 2 by 1 quad
        // the corner (1, 0.5) moves to (-0.5, 1).
        for (int k = 0; k < 4; ++k)
            vertices_.emplace_back(p.position.x + cornerX[k] * c - cornerY[k] * s,
                                   p.position.y + cornerX[k] * s + cornerY[k] * c, p.position.z);
        uvs_.emplace_back(uv.xMin(), uv.yMin(), 1.0f);
        uvs_.emplace_back(uv.xMin(), uv.yMax(), 1.0f);
        uvs_.emplace_back(uv.xMax(), uv.yMax(), 1.0f);
        uvs_.emplace_back(uv.xMax(), uv.yMin(), 1.0f);
        for (int k = 0; k < 4; ++k) colors_.push_back(color);
    }
    // Vertices go first, since SetIndices refuses indices at or past the vertex count.
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetColors(colors_);
    // The quads' indices only change with their number.
    if (count != builtCount_) {
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(count) * 4);
        // Particles share no vertices, so the list simply counts up: particle 2 uses 8 to 11.
        for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
        mesh_->SetIndices(std::move(indices), MeshTopology::Quads);
        builtCount_ = count;
    }
}

Bounds ParticleSystemRenderer::bounds() const {
    Rebuild();
    return mesh_->bounds();
}

void ParticleSystemRenderer::CollectDraws(std::vector<DrawCall>& out) {
    Rebuild();
    const Material* material = sharedMaterial().get();
    if (!material || mesh_->subMesh(0).indices.empty()) return;
    // The draw call holds plain pointers to mesh, material and texture, so their owners must
    // outlive its use.
    DrawCall d;
    d.mesh = mesh_.get();
    d.material = material;
    d.block = PropertyBlockFor(0);
    d.mainTexture = sprite_ ? sprite_->texture().get() : nullptr;
    d.model = Matrix4x4::Identity();  // the particles are in world space
    out.push_back(d);
}

}  // namespace engine
