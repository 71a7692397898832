#include "src/app/GameLayers.h"

#include "src/app/BaseInitializer.h"
#include "src/app/BaseScene.h"
#include "src/app/GameStartup.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/ShellFields.h"
#include "src/app/TemplateCopy.h"
#include "src/input/BasicMenu.h"
#include "src/input/ScreenTracker.h"
#include "src/input/TouchInputManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationFields.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/menus/BaseMenus.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/widgets/Button.h"
#include "src/world/WorldFields.h"
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/audio/AudioFields.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/render/RenderFields.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/UIFields.h"

namespace Tavo {
namespace {

// Until the home menu exists the home scene holds a stand-in: its screen stack (a plain game screen at
// the bottom), the start that sets up the player's language, and a button that opens the settings.
void AddHomeStandIn(engine::Scene& scene) {
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("Home", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* copy =
        TemplateCopy::Make(GameLayers::kHomeStandIn, root->transform(), "Game layers");
    // The settings live in the base scene, out of the template's reach: the button is wired here.
    if (engine::SceneObject* found = copy ? copy->Find("Canvas/Safe Area/Settings Button") : nullptr)
        if (auto* button = found->GetComponent<Button>())
            button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button), [] {
                if (BasicMenu* settings = Menu::settings.Get()) settings->Open();
            });
    root->SetActive(true);
}

}  // namespace

void GameLayers::RegisterFields() {
    engine::UIFields::Register();
    engine::RenderFields::Register();
    engine::PhysicsFields::Register();
    engine::AudioFields::Register();
    TranslationFields::Register();
    ShellFields::Register();
    InterfaceFields::Register();
    PartFields::Register();
    WorldFields::Register();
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
        initializer.planetLoader->terrainShader = PlanetShaders::Terrain();
        initializer.planetLoader->atmosphereShader = PlanetShaders::Atmosphere();
        initializer.partsLoader =
            engine::SceneObject::Create("Parts", nullptr, &scene)->AddComponent<PartsLoader>();
        initializer.partsLoader->partMaterial = engine::Material::Create(PartShaders::Part());
        initializer.partsLoader->partModelMaterialTexture = engine::Material::Create(PartShaders::Model());
        initializer.partsLoader->partModelMaterialNormals =
            engine::Material::Create(PartShaders::ModelNormals());
    });
    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer&) {
        TemplateCopy::Make("GameIcons", engine::SceneObject::Create("Icons", nullptr, &scene)->transform(),
                           "Game layers");
    });
    // After the language manager, whose loading screen and message box come from the menus.
    BaseScene::AddToBuild(&BaseMenus::Build);
    GameStartup::AddToScene("Home", &AddHomeStandIn);
}

}  // namespace Tavo
