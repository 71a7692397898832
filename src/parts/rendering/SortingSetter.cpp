/*
 * Once, when the object starts, picks the renderer's shared or own material and writes a render
 * queue, a "_Depth" value or both into it, as the mode asks. Without a renderer or material it
 * does nothing. Fields changed after the start do not reach the material.
 */
#include "src/parts/rendering/SortingSetter.h"

#include "engine/render/Renderer.h"
#include "engine/render/materials/Material.h"

namespace Tavo {

// Reads the assigned manager only; the scene's main one is not consulted here, unlike in the
// relative mode.
std::vector<std::string> SortingSetter::GetLayers() const {
    if (const RenderSortingManager* m = manager.Get()) return m->layers;
    return {};
}

void SortingSetter::OnStart() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const std::shared_ptr<engine::Material> material =
        setSharedMaterial ? renderer->sharedMaterial() : renderer->material();
    if (!material) return;
    switch (sortingMode) {
        case SortingMode::DepthOnly:
            material->SetFloat("_Depth", depth);
            break;
        case SortingMode::AbsoluteDepth_AndQueue:
            material->SetRenderQueue(renderQueue);
            material->SetFloat("_Depth", depth);
            break;
        case SortingMode::RelativeDepth_AndQueue: {
            // Without any manager the layer counts as unlisted.
            const RenderSortingManager* m = manager ? manager.Get() : RenderSortingManager::main.Get();
            material->SetRenderQueue(m ? m->GetRenderQueue(selectedLayer) : RenderSortingManager::kBaseQueue);
            material->SetFloat("_Depth", m ? m->GetGlobalDepth(depth, selectedLayer) : depth);
            break;
        }
        case SortingMode::QueueOnly:
            material->SetRenderQueue(renderQueue);
            break;
    }
}

}  // namespace Tavo
