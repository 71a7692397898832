// The game started headless with the mod loader switched on and both remote pack switches on, over a data
// folder holding a part pack and the two test texture packs: the parts loader starts the custom asset load,
// the example pack is written, the older pack is converted on "Update", the report shows once, the mods
// window lists the packs, and a fuel tank offers the pack's paint. A second run leaves the example alone.
#include "src/app/Base.h"
#include "src/app/BaseScene.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/RemoteConfig.h"
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsMenu.h"
#include "src/parts/Part.h"
#include "src/parts/PartCreationMode.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/game/GameLayersScope.h"
#include "tests/mods/ModsTestState.h"
#include "tests/mods/TestPacks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptedRemoteConfigService.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;
using World::BuildFeatureFlags;

class ModsSceneTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetModsState(); }
    void TearDown() override {
        EndRun();
        testing::ResetModsState();
    }

    // A run of the game up to its home scene, the remote pack switches active before the parts loader wakes.
    void StartRun() {
        EndRun();
        testing::ResetModsState();
        driver.emplace(1.0f / 60.0f);
        layers.emplace();
        service->SetActive({{"Custom_Parts", "true"}, {"Custom_Skins", "true"}});
        BaseScene::AddToBuild([this](engine::Scene& scene, BaseInitializer&) {
            for (engine::SceneObject* root : scene.GetRootObjects())
                if (auto* remote = root->GetComponent<RemoteConfig>()) {
                    remote->config = service;
                    remote->valuesLoaded = true;
                }
        });
        engine::Input::Reset();
        engine::Input::Attach(driver->engine());
        GameStartup::Start(driver->engine());
    }
    void EndRun() {
        if (!driver) return;
        engine::Input::Detach(driver->engine());
        engine::Input::Reset();
        layers.reset();
        driver.reset();
    }
    // Frames until `done`, within a bound of real time: pack files are read on workers.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static Button* OptionButton(const std::string& label) {
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content || ScreenManager::main->CurrentScreen() != options) return nullptr;
        for (Button* button : options->content->sceneObject()->GetComponentsInChildren<Button>())
            if (button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text() == label)
                return button;
        return nullptr;
    }
    fs::path Assets() const { return data.path() / "Custom Assets"; }

    const BuildFeatureFlags::ScopedOverride modLoader{BuildFeatureFlags::HasModLoader, true};
    engine::testing::ScopedDataFolder data;
    std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        engine::testing::ScriptedRemoteConfigService::Install();
    std::optional<engine::HeadlessDriver> driver;
    std::optional<testing::GameLayersScope> layers;
};

TEST_F(ModsSceneTest, TheFirstRunLoadsBothPacksAfterUpdateAndASecondLeavesTheExampleAlone) {
    const fs::path packs = Assets() / "Texture Packs";
    testing::TestPacks::Install(packs, testing::TestPacks::kCurrent);
    testing::TestPacks::Install(packs, testing::TestPacks::kLegacy);
    fs::create_directories(Assets() / "Parts");
    std::ofstream(Assets() / "Parts" / "rockets.json") << R"({"name": "rockets"})";

    StartRun();
    ASSERT_TRUE(StepUntil([] { return OptionButton("Update") != nullptr; })) << "the older-layout question";
    EXPECT_TRUE(CustomAssetLoader::partPacksDone) << "the part packs came first";
    EXPECT_FALSE(CustomAssetLoader::loadingFinished);
    ASSERT_TRUE(fs::is_directory(packs / "Example"));
    EXPECT_TRUE(fs::exists(packs / "Example" / "pack_info.txt"));
    Button* update = OptionButton("Update");
    update->onClick.Invoke(InputEndData{});
    ASSERT_TRUE(StepUntil([] { return CustomAssetLoader::loadingFinished; }));

    // The one report: the part pack this engine can't load.
    MessageMenu* message = Menu::read.Get();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), message);
    const std::string shown = message->text->text();
    EXPECT_NE(shown.find("Failed to load asset pack: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Pack doesn't support current runtime platform"), std::string::npos) << shown;
    message->Close();
    driver->StepFrames(5);
    EXPECT_NE(ScreenManager::main->CurrentScreen(), message) << "shown once";

    // Both texture packs are rows of the mods window, the older one converted.
    EXPECT_TRUE(fs::is_directory(packs / std::string(testing::TestPacks::kLegacy) / "Textures"));
    ModsMenu* mods = ModsMenu::main.Get();
    ASSERT_NE(mods, nullptr);
    mods->Open();
    driver->StepFrames(2);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), mods);
    std::vector<std::string> ids;
    for (const auto& [entry, row] : ModsMenu::entries) {
        EXPECT_EQ(entry.kind, ModListElement::Kind::TexturesPack);
        ids.push_back(entry.id);
        ASSERT_TRUE(row) << entry.id;
        EXPECT_TRUE(row->sceneObject()->activeInHierarchy());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"Old Pack", "Orange Pack"}));
    mods->CloseWindow();
    driver->StepFrames(2);
    EXPECT_NE(ScreenManager::main->CurrentScreen(), mods) << "nothing changed: closed without a question";

    // A fuel tank offers the pack's paint.
    PartsLoader* loader = Base::partsLoader.Get();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->colorTextures.count("Orange_Paint"));
    PartSave save;
    save.name = "Fuel Tank";
    Part* tank = loader->CreatePart(save, nullptr, "Parts", PartCreationMode::Allow).part;
    ASSERT_NE(tank, nullptr);
    driver->Step();
    const std::vector<SkinModule*> skins = tank->GetModules<SkinModule>();
    ASSERT_FALSE(skins.empty());
    const std::vector<const PartTexture*> options =
        skins.front()->GetTextureOptions(SkinModule::kColorChannel);
    EXPECT_NE(std::find(options.begin(), options.end(), &loader->colorTextures.at("Orange_Paint")->colorTex),
              options.end());

    // A second run finds the example in place and leaves it as it is.
    const fs::path info = packs / "Example" / "pack_info.txt";
    std::ofstream(info, std::ios::app) << "\n";
    const auto written = fs::last_write_time(info);
    const auto size = fs::file_size(info);
    StartRun();
    ASSERT_TRUE(StepUntil([] { return CustomAssetLoader::loadingFinished; }));
    EXPECT_EQ(fs::last_write_time(info), written);
    EXPECT_EQ(fs::file_size(info), size);
    EXPECT_EQ(OptionButton("Update"), nullptr) << "nothing older left to ask about";
}

}  // namespace
}  // namespace Tavo
