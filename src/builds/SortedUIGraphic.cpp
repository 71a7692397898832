/*
 * Builds a material of its own once at start and gives it to the graphic; a later change of
 * selectedLayer does not reach it.
 */
#include "src/builds/SortedUIGraphic.h"

#include "src/builds/GLDrawer.h"
#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/Graphic.h"

namespace Tavo {

void SortedUIGraphic::OnStart() {
    engine::Graphic* graphic = GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Warning("SortedUIGraphic: '" + sceneObject()->name() + "' has no interface graphic");
        return;
    }
    if (!manager) manager = RenderSortingManager::main;
    const RenderSortingManager* sorting = manager.Get();
    // Without a sorting manager there is no depth or queue to read, so the graphic keeps the
    // material it has.
    if (!sorting) return;
    auto material = engine::Material::Create(shader ? shader : GLDrawer::OverlayShader());
    material->SetName("Sorted UI " + selectedLayer);
    material->SetFloat("_Depth", sorting->GetGlobalDepth(1.0f, selectedLayer));
    material->SetRenderQueue(sorting->GetRenderQueue(selectedLayer));
    graphic->SetMaterial(std::move(material));
}

}  // namespace Tavo
