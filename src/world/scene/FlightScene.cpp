#include "src/world/scene/FlightScene.h"

#include "src/world/WorldCameras.h"
#include "src/world/WorldView.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/EvaManager.h"

#include "src/app/TemplateCopy.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/rendering/PostProcessing.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"

namespace Tavo::World {

void FlightScene::RegisterFields() {
    using engine::FieldRegistry;
    FieldRegistry::Register<WorldView>()
        .Field("worldCamera", &WorldView::worldCamera)
        .Field("mapTransform", &WorldView::mapTransform)
        .Field("postProcessing", &WorldView::postProcessing);
    FieldRegistry::Register<WorldCameras>()
        .Field("world_Camera", &WorldCameras::world_Camera)
        .Field("scaledWorld_Camera", &WorldCameras::scaledWorld_Camera)
        .Field("map_Camera", &WorldCameras::map_Camera);
    FieldRegistry::Register<PlayerController>();
    FieldRegistry::Register<EvaManager>();
    FieldRegistry::Register<MapManager>().Field("timewarpTo", &MapManager::timewarpTo);
    FieldRegistry::Register<MapTimewarpTo>();
    FieldRegistry::Register<MapView>();
    FieldRegistry::Register<MapNavigation>();
    FieldRegistry::Register<MapEnvironment>();
}

void FlightScene::Build(engine::Scene& scene) {
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("World", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* flight = TemplateCopy::Make(kTemplate, root->transform(), "Flight scene");
    if (!flight) {
        root->SetActive(true);
        return;
    }
    if (engine::SceneObject* canvas = flight->Find("World Canvas"))
        TemplateCopy::Make("Selection Menu", canvas->transform(), "Flight scene");
    TemplateCopy::Make("Part Icon Renderer", root->transform(), "Flight scene");
    root->SetActive(true);

    if (engine::SceneObject* environments = flight->Find("Environments"))
        if (auto* manager = environments->GetComponent<EnvironmentManager>()) manager->Initialize(false);
}

}  // namespace Tavo::World
