#include "src/app/GameLayers.h"

#include "src/app/BaseInitializer.h"
#include "src/app/BaseScene.h"
#include "src/input/ScreenTracker.h"
#include "src/input/TouchInputManager.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationFields.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIFields.h"

namespace Tavo {

void GameLayers::Register() {
    engine::UIFields::Register();
    TranslationFields::Register();

    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer& initializer) {
        initializer.language =
            engine::SceneObject::Create("Language", nullptr, &scene)->AddComponent<LanguageManager>();
        auto* input = engine::SceneObject::Create("Input", nullptr, &scene);
        initializer.inputManager = input->AddComponent<TouchInputManager>();
        initializer.screenTracker = input->AddComponent<ScreenTracker>();
        auto* planets = engine::SceneObject::Create("Planets", nullptr, &scene);
        initializer.planetLoader = planets->AddComponent<SolarSystemLoader>();
    });
}

}  // namespace Tavo
