#include "src/career/hub/HubScene.h"

#include "src/app/TemplateCopy.h"
#include "src/ui/menus/BaseMenus.h"
#include "src/world/WorldView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Tavo {

void HubScene::Build(engine::Scene& scene) {
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("Hub", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* hub = TemplateCopy::Make(kTemplate, root->transform(), "Hub scene");
    TemplateCopy::Make(kTechTree, root->transform(), "Hub scene");
    TemplateCopy::Make(kTechTreeBuilder, root->transform(), "Hub scene");
    // The parts nodes draw their previews through it.
    TemplateCopy::Make("Part Icon Renderer", root->transform(), "Hub scene");
    if (hub) {
        // Under the shared dialogs and toasts that open over the hub.
        if (engine::SceneObject* canvas = hub->Find("Hub Canvas"))
            if (auto* c = canvas->GetComponent<engine::Canvas>())
                c->SetSortingOrder(BaseMenus::kSortingOrder - 100);
        if (engine::SceneObject* managers = hub->Find("Managers"))
            if (auto* view = managers->GetComponent<WorldView>()) view->viewDistance.SetValue(kViewDistance);
    }
    root->SetActive(true);
}

}  // namespace Tavo
