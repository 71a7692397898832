/*
 * Keeps the list of enabled renderers and each renderer's materials, property blocks and sorting
 * layer. Enabling and disabling edit the list that all() exposes. Slot 0 is shared until
 * material() replaces it with a private copy, and ownMaterial_ remembers which of the two it
 * holds.
 */
#include "engine/render/Renderer.h"

#include "engine/render/materials/Material.h"
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Renderer*>& enabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Covers a renderer destroyed while still listed; erasing one that is not there does nothing.
    std::erase(enabledRenderers(), this);
}

void Renderer::OnEnable() {
    enabledRenderers().push_back(this);
}
void Renderer::OnDisable() {
    std::erase(enabledRenderers(), this);
}

// This is the live list, not a copy: enabling or disabling a renderer while iterating over it
// invalidates the iteration.
const std::vector<Renderer*>& Renderer::all() {
    return enabledRenderers();
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    // The new material may be shared with others, so the next material() call must copy again.
    ownMaterial_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (materials_.empty()) materials_.push_back(nullptr);
    if (!ownMaterial_) {
        const std::shared_ptr<Material>& base = materials_[0];
        // The copy is finished before the slot is overwritten, so `base` is still valid while it
        // is read. A null slot starts from a copy of the default material.
        materials_[0] = std::make_shared<Material>(base ? *base : *Material::defaultMaterial());
        materials_[0]->SetName(materials_[0]->name() + " (Instance)");
        ownMaterial_ = true;
    }
    return materials_[0];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    sharedBlock_ = block;
    hasSharedBlock_ = !block.isEmpty();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (block.isEmpty())
        slotBlocks_.erase(materialIndex);
    else
        slotBlocks_[materialIndex] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = hasSharedBlock_ ? sharedBlock_ : MaterialPropertyBlock{};
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    auto it = slotBlocks_.find(materialIndex);
    out = it != slotBlocks_.end() ? it->second : MaterialPropertyBlock{};
}

const MaterialPropertyBlock* Renderer::PropertyBlockFor(int materialIndex) const {
    // Blocks are not merged: a slot's own block hides the every-slot block entirely, even for
    // properties it does not set.
    if (auto it = slotBlocks_.find(materialIndex); it != slotBlocks_.end()) return &it->second;
    return hasSharedBlock_ ? &sharedBlock_ : nullptr;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    // Naming an unknown layer creates it. The name is read back from the id, so an empty name is
    // stored as "Default".
    sortingLayerId_ = SortingLayers::IdOf(name);
    sortingLayerName_ = SortingLayers::NameOf(sortingLayerId_);
}

}  // namespace engine
