#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/device/DrawCall.h"
#include "engine/render/materials/MaterialPropertyBlock.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;

// Base of everything a camera draws: material slots (one per sub-mesh), property blocks, and the
// sorting layer and order in layer that place transparent draws. Cameras draw every enabled renderer on
// an active object whose layer they see and whose bounds meet their view.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const;  // slot 0, null when there are no slots
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0 as this renderer's own copy, made on first use so others sharing the material keep theirs.
    const std::shared_ptr<Material>& material();

    // A block for every slot, or for one slot (that one wins over the every-slot block).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the block in use (empty when none is set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    bool HasPropertyBlock() const { return hasSharedBlock_ || !slotBlocks_.empty(); }
    // The block a draw of that slot uses, or null.
    const MaterialPropertyBlock* PropertyBlockFor(int materialIndex) const;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return sortingLayerId_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Appends this renderer's draws (geometry, material, block, model matrix) for the current view.
    virtual void CollectDraws(std::vector<DrawCall>& out) = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& all();

protected:
    Renderer();
    // They keep the list cameras draw from; a renderer that overrides them calls them too.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderFields;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownMaterial_ = false;
    MaterialPropertyBlock sharedBlock_;
    bool hasSharedBlock_ = false;
    std::map<int, MaterialPropertyBlock> slotBlocks_;
    std::string sortingLayerName_ = "Default";
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
