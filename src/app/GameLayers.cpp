#include "src/app/GameLayers.h"

#include "src/app/BaseInitializer.h"
#include "src/app/BaseScene.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/ShellFields.h"
#include "src/input/ScreenTracker.h"
#include "src/input/TouchInputManager.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationFields.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/menus/BaseMenus.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIFields.h"

namespace Tavo {

void GameLayers::RegisterFields() {
    engine::UIFields::Register();
    TranslationFields::Register();
    ShellFields::Register();
    InterfaceFields::Register();
}

void GameLayers::Register() {
    RegisterFields();
    GeneratedAssets::AddResourceRoot();

    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer& initializer) {
        initializer.language =
            engine::SceneObject::Create("Language", nullptr, &scene)->AddComponent<LanguageManager>();
        auto* input = engine::SceneObject::Create("Input", nullptr, &scene);
        initializer.inputManager = input->AddComponent<TouchInputManager>();
        initializer.screenTracker = input->AddComponent<ScreenTracker>();
        auto* planets = engine::SceneObject::Create("Planets", nullptr, &scene);
        initializer.planetLoader = planets->AddComponent<SolarSystemLoader>();
    });
    // After the language manager, whose loading screen and message box come from the menus.
    BaseScene::AddToBuild(&BaseMenus::Build);
}

}  // namespace Tavo
