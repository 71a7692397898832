#include "src/app/GameLayers.h"

#include "src/app/BaseInitializer.h"
#include "src/app/BaseScene.h"
#include "src/app/GameIcons.h"
#include "src/app/GameStartup.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/ShellFields.h"
#include "src/app/TemplateCopy.h"
#include "src/app/Base.h"
#include "src/app/CommunityLinks.h"
#include "src/app/services/PlaytimeTracker.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/builds/BuildFields.h"
#include "src/career/CareerFields.h"
#include "src/career/hub/HubScene.h"
#include "src/menus/AstronautMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/MenusFields.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsFields.h"
#include "src/mods/ModsMenu.h"
#include "src/mods/ModsSettings.h"
#include "src/notifications/NotificationsFields.h"
#include "src/notifications/NotificationsManager.h"
#include "src/notifications/NotificationsReceiver.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/sharing/SharingFields.h"
#include "src/menus/WorldsMenu.h"
#include "src/notifications/AnnouncementMenus.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/builds/BuildScene.h"
#include "src/foundation/io/SettingsSaver.h"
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
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldFields.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/FlightScene.h"
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/audio/AudioFields.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/render/RenderFields.h"
#include "engine/render/text/Font.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/UIFields.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// The fonts a translation's `Font` entry may name, in the order a glyph that the chosen font lacks is
// looked for: DejaVu Sans first (Latin, Greek, Cyrillic and more), the Noto faces for further scripts,
// Droid Sans Fallback for Chinese, Japanese and Korean. Debian's fonts-dejavu-core, fonts-noto-core
// and fonts-droid-fallback.
std::vector<std::shared_ptr<engine::Font>> LoadFonts() {
    struct Entry {
        const char* name;
        const char* path;
    };
    static constexpr Entry kFonts[] = {
        {"normal", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
        {"Noto Sans Arabic", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"},
        {"Noto Sans Hebrew", "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf"},
        {"Noto Sans Devanagari", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
        {"Noto Sans Bengali", "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf"},
        {"Noto Sans Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"},
        {"Noto Sans Georgian", "/usr/share/fonts/truetype/noto/NotoSansGeorgian-Regular.ttf"},
        {"Noto Sans Armenian", "/usr/share/fonts/truetype/noto/NotoSansArmenian-Regular.ttf"},
        {"Noto Sans Symbols 2", "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf"},
        {"Droid Sans Fallback", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    };
    std::vector<std::shared_ptr<engine::Font>> fonts;
    for (const Entry& entry : kFonts)
        if (std::shared_ptr<engine::Font> font = engine::Font::FromFile(entry.name, entry.path))
            fonts.push_back(std::move(font));  // a missing one is named in the log by FromFile
    return fonts;
}

// The home scene: the title screen from its template, over a starry sky drawn with a material of its own
// (the home menu brightens it as it starts), and the worlds list that Play opens.
void AddHomeScene(engine::Scene& scene) {
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("Home", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* copy = TemplateCopy::Make(GameLayers::kHomeScene, root->transform(), "Game layers");
    auto* home = copy ? copy->GetComponent<HomeMenu>() : nullptr;
    if (copy && !home)
        engine::Log::Error("Game layers: the home scene template has no home menu on its root");
    if (home) {
        if (engine::SceneObject* stars = copy->Find("Canvas/Stars"))
            if (auto* image = stars->GetComponent<engine::Image>()) {
                home->starsMaterial = std::make_shared<engine::Material>(*engine::Graphic::defaultMaterial());
                image->SetMaterial(home->starsMaterial);
            }
        // The worlds list is its own template, copied beside the home screen's buttons.
        engine::SceneObject* safeArea = copy->Find("Canvas/Safe Area");
        BasicMenu* worlds = safeArea ? WorldsMenu::AddToHome(*safeArea->transform()) : nullptr;
        engine::SceneObject* play = copy->Find("Canvas/Safe Area/Home/Buttons/Play Button");
        if (auto* button = play ? play->GetComponent<Button>() : nullptr; button && worlds)
            button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button),
                                                        [menu = engine::Ref<BasicMenu>(worlds)] {
                                                            if (BasicMenu* open = menu.Get()) open->Open();
                                                        });
        // The news menu is its own template too, over the home screen; the news button stays in the scene.
        if (safeArea)
            home->developmentMenu = DevelopmentMenu::AddToHome(
                *safeArea->transform(), copy->Find("Canvas/Safe Area/Home/News Button"));
    }
    root->SetActive(true);
}

// A screen that lives as long as the run (the cheats, the astronaut list): on a canvas of its own under the
// shared dialogs, which it opens over itself. Null when the template is missing or has no such menu.
template <class MenuType>
MenuType* AddRunLongMenu(engine::Scene& scene, const char* objectName, const char* templateName) {
    engine::SceneObject* root = engine::SceneObject::Create(objectName, nullptr, &scene);
    root->SetActive(false);
    MenuType* found = nullptr;
    if (engine::SceneObject* canvas = TemplateCopy::Make("Menu Canvas", root->transform(), "Game layers")) {
        if (auto* c = canvas->GetComponent<engine::Canvas>())
            c->SetSortingOrder(BaseMenus::kSortingOrder - 10);
        engine::SceneObject* safeArea = canvas->Find("Safe Area");
        engine::SceneObject* menu =
            TemplateCopy::Make(templateName, (safeArea ? safeArea : canvas)->transform(), "Game layers");
        found = menu ? menu->GetComponent<MenuType>() : nullptr;
        if (menu && !found)
            engine::Log::Error(std::string("Game layers: the template '") + templateName +
                               "' has no menu of its kind on its root");
    }
    root->SetActive(true);
    return found;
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
    BuildFields::Register();
    CareerFields::Register();
    MenusFields::Register();
    SharingFields::Register();
    NotificationsFields::Register();
    ModsFields::Register();
}

void GameLayers::Register() {
    RegisterFields();
    // Settings sit below the interface: they tell the player through the game's toast.
    SettingsSaver::playerNotice = []() -> MsgLogger* { return MsgDrawer::main.Get(); };
    CommunityLinks::currentLanguageName = [] {
        const LanguageManager* manager = Base::language.Get();
        return manager ? manager->AppliedLanguage().name.value_or("English") : std::string("English");
    };
    GeneratedAssets::AddResourceRoot();
    BaseScene::SetWorldBaseFactory([](engine::SceneObject& object) -> WorldBaseManager* {
        return object.AddComponent<WorldEntryManager>();
    });

    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer& initializer) {
        initializer.language =
            engine::SceneObject::Create("Language", nullptr, &scene)->AddComponent<LanguageManager>();
        // Read once per run: the base scene is built once.
        static const std::vector<std::shared_ptr<engine::Font>> fonts = LoadFonts();
        initializer.language->fonts = fonts;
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
    // The icons hold the career's parts packs, read as they are created.
    GameIcons::loadPartPacks = &PartsUnlockAsset::LoadRegistry;
    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer&) {
        TemplateCopy::Make("GameIcons", engine::SceneObject::Create("Icons", nullptr, &scene)->transform(),
                           "Game layers");
    });
    // After the language manager, whose loading screen and message box come from the menus.
    BaseScene::AddToBuild(&BaseMenus::Build);
    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer& initializer) {
        initializer.saver =
            engine::SceneObject::Create("Saving Cache", nullptr, &scene)->AddComponent<SavingCache>();
        AddRunLongMenu<World::CheatsMenu>(scene, "Cheats", GameLayers::kCheatsMenu);
        AddRunLongMenu<AstronautMenu>(scene, "Astronauts", GameLayers::kAstronautMenu);
        AddRunLongMenu<AnnouncementMenus>(scene, "Announcements", GameLayers::kAnnouncementMenus);
        engine::SceneObject::Create("Mods Settings", nullptr, &scene)->AddComponent<ModsSettings>();
        if (auto* mods = AddRunLongMenu<ModsMenu>(scene, "Mods", GameLayers::kModsMenu)) {
            mods->elementPrefab = engine::Resources::Load<ModListElement>(GameLayers::kModRow);
            if (!mods->elementPrefab) engine::Log::Error("Game layers: the mod row template is missing");
        }
        // The one tracker of the run: the base scene lives as long as the run.
        engine::SceneObject::Create("Playtime Tracker", nullptr, &scene)->AddComponent<PlaytimeTracker>();
        // Takes the launch link as it is created; routes links into a world's build scene every frame.
        engine::SceneObject::Create("Deep Links", nullptr, &scene)->AddComponent<DeepLinkHandler>();
    });
    // After the shared menus, which ask the notification question.
    BaseScene::AddToBuild([](engine::Scene& scene, BaseInitializer&) {
        auto* notifications = engine::SceneObject::Create("Notifications", nullptr, &scene);
        notifications->AddComponent<NotificationsReceiver>();
        notifications->AddComponent<NotificationsManager>();
    });
    GameStartup::AddToScene("Home", &AddHomeScene);
    GameStartup::AddToScene("World", &World::FlightScene::Build);
    GameStartup::AddToScene("Build", &BuildScene::Build);
    GameStartup::AddToScene("Hub", &HubScene::Build);
}

}  // namespace Tavo
