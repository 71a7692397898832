/*
 * Turns a layer's place in the list into one order number and derives both the render queue and
 * the depth slice from it, so the two agree on which layer is on top. Part materials come from one
 * cache keyed by base material and queue, which PostProcessing also walks to update lighting.
 */
#include "src/parts/rendering/RenderSortingManager.h"

#include "src/app/Base.h"
#include "src/parts/PartsLoader.h"

#include "engine/render/materials/Material.h"

#include <algorithm>
#include <string>

namespace Tavo {

void RenderSortingManager::OnCreate() {
    main = this;
}

int RenderSortingManager::GetLayerOrder(const std::string& layer) const {
    const auto found = std::find(layers.begin(), layers.end(), layer);
    if (found == layers.end()) return -1;
    // With three layers the first gets 2 and the last 0.
    return static_cast<int>(layers.size()) - 1 - static_cast<int>(found - layers.begin());
}

int RenderSortingManager::GetRenderQueue(const std::string& layer) const {
    const int order = GetLayerOrder(layer);
    // Order 2 gives 3100. An unlisted layer shares queue 3000 with the bottom layer.
    return order < 0 ? kBaseQueue : kBaseQueue + kQueuesPerLayer * order;
}

float RenderSortingManager::GetGlobalDepth(float depth, const std::string& layer) const {
    const int order = GetLayerOrder(layer);
    if (order < 0) return depth;
    // With three layers, order 2 and depth 0.5 give 2.5 / 3, about 0.83. The clamp keeps a depth
    // from spilling into a neighbouring slice.
    return (static_cast<float>(order) + std::clamp(depth, 0.0f, 1.0f)) / static_cast<float>(layers.size());
}

std::shared_ptr<engine::Material> RenderSortingManager::GetPartMaterial(int renderQueue) {
    return GetMaterial(Base::partsLoader ? Base::partsLoader->partMaterial : nullptr, renderQueue);
}

std::shared_ptr<engine::Material> RenderSortingManager::GetPartModelMaterial(int renderQueue,
                                                                             bool useNormals) {
    const PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return nullptr;
    return GetMaterial(useNormals ? loader->partModelMaterialNormals : loader->partModelMaterialTexture,
                       renderQueue);
}

std::shared_ptr<engine::Material> RenderSortingManager::GetMaterial(
    const std::shared_ptr<engine::Material>& base, int renderQueue) {
    if (!base) return nullptr;
    // The lookup inserts a null entry on a miss, and the reference lets the block below fill it in
    // place.
    std::shared_ptr<engine::Material>& copy = partMaterials[{base, renderQueue}];
    if (!copy) {
        copy = std::make_shared<engine::Material>(*base);
        copy->SetName("PartModel " + std::to_string(renderQueue - kBaseQueue) + " " +
                      std::to_string(copy->instanceId()));
        copy->SetRenderQueue(renderQueue);
        // Dimming is decided when the copy is made; later edits to dimmedLayers do not change it.
        if (IsDimmedQueue(renderQueue)) copy->SetFloat("_Brightness", kDimmedBrightness);
    }
    return copy;
}

bool RenderSortingManager::IsDimmedQueue(int renderQueue) const {
    return std::any_of(dimmedLayers.begin(), dimmedLayers.end(), [&](const std::string& layer) {
        const int order = GetLayerOrder(layer);
        const int first = kBaseQueue + kQueuesPerLayer * order;
        // Order 1 covers queues 3050 to 3099. An unlisted layer has order -1 and is ruled out
        // here.
        return order >= 0 && renderQueue >= first && renderQueue < first + kQueuesPerLayer;
    });
}

}  // namespace Tavo
