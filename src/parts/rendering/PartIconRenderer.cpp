#include "src/parts/rendering/PartIconRenderer.h"

#include "src/parts/VariantRef.h"

#include "engine/render/Texture.h"

namespace Tavo {

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_TechTree(const std::vector<VariantRef>&,
                                                                           int, bool, float) {
    return nullptr;
}

std::shared_ptr<engine::Texture> PartIconRenderer::CreatePartIcon_Staging(const PartSave&, int) {
    return nullptr;
}

}  // namespace Tavo
