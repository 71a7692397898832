// The mods window of a 540 x 960 game whose mod loader is on, listing the two test texture packs with their
// icons, one switched off; and a fuel tank painted with the current pack's colour texture.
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
#include "src/mods/ModsSettings.h"
#include "src/parts/Part.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/game/ScreenBox.h"
#include "tests/mods/ModsTestState.h"
#include "tests/mods/TestPacks.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/Image.h"
#include "engine/testing/ScriptedRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace Tavo {
namespace {

using engine::Color32;
using World::BuildFeatureFlags;

// Alpha is left out, so two colours that differ in alpha alone count as near. The channels are
// promoted to int before the subtraction, so a darker `a` gives a negative difference for abs
// rather than a wrapped one.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The template's switch colour over the row's back, the whole row at `alpha` over the panel.
Color32 SwitchAt(float alpha) {
    // Plain source-over blending of one channel: at alpha 1 the back drops out, at alpha 0 the
    // front does.
    const auto mix = [alpha](float front, float back) { return alpha * front + (1 - alpha) * back; };
    // Alpha counts twice, because the button is drawn at `alpha` over a row that was itself drawn
    // at `alpha` over the panel. At 1 the result is the button colour, 61,139,255. At 0.5 the
    // green channel goes 0.5 * 42 + 0.5 * 28 = 35 for the row, then 0.5 * 139 + 0.5 * 35 = 87.
    const auto channel = [&](int button, int row, int panel) {
        return static_cast<std::uint8_t>(std::nearbyint(mix(float(button), mix(float(row), float(panel)))));
    };
    return {channel(0x3D, 0x22, 0x16), channel(0x8B, 0x2A, 0x1C), channel(0xFF, 0x3E, 0x2C), 255};
}

// Picks a pixel by its place in the box, as fractions of width and height, truncated to whole
// pixels: a box from x 20 and 100 wide gives 70 at 0.5. Keep the fractions below 1, since 1 lands
// on the box's far edge.
Color32 At(const engine::Texture& shot, const testing::Box& box, float fx, float fy) {
    return shot.GetPixel(static_cast<int>(box.min.x + box.width() * fx),
                         static_cast<int>(box.min.y + box.height() * fy));
}

class ModsWindowTest : public ::testing::Test {
protected:
    // The loader's flags and the menu's entries are static and outlive an engine, so the state is
    // reset on both sides of a test.
    void SetUp() override { testing::ResetModsState(); }
    void TearDown() override { testing::ResetModsState(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so the flag is set
    // before the game starts and holds until the state is reset.
    const BuildFeatureFlags::ScopedOverride modLoader{BuildFeatureFlags::HasModLoader, true};
};

TEST_F(ModsWindowTest, EachPackIsARowWithItsIconAndASwitchedOffRowIsDimmed) {
    // Locals are destroyed in reverse order, so the layers go before the engine they were built
    // over.
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    const auto service = engine::testing::ScriptedRemoteConfigService::Install();
    service->SetActive({{"Custom_Skins", "true"}});
    // Registered before GameStartup::Start, because the hook runs while the base scene is being
    // built. Marking the values as loaded there means the switch can be read without a fetch. The
    // capture by value shares ownership of the service with the hook.
    BaseScene::AddToBuild([service](engine::Scene& scene, BaseInitializer&) {
        for (engine::SceneObject* root : scene.GetRootObjects())
            if (auto* remote = root->GetComponent<RemoteConfig>()) {
                remote->config = service;
                remote->valuesLoaded = true;
            }
    });
    const std::filesystem::path packs = app.data.path() / "Custom Assets" / "Texture Packs";
    // Both packs must be on disk before the start, since the load looks for them on its own, with
    // no further call from the test.
    testing::TestPacks::Install(packs, testing::TestPacks::kCurrent);
    testing::TestPacks::Install(packs, testing::TestPacks::kLegacy);
    // A fatal failure inside a called function returns from that function alone; the wrapper makes
    // it end the test as well.
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));

    // Bounded by real time and not by a frame count, because the packs load outside the frame
    // loop. The last call of `done` gives the result, so a condition met in the final frame still
    // counts.
    const auto until = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) app.Frame();
        return done();
    };
    // Searches again on each call, as the question appears some frames into the load; until then
    // the result is null. Each button of the menu needs a text child, whose label is compared
    // exactly.
    const auto update = []() -> Button* {
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content) return nullptr;
        for (Button* b : options->content->sceneObject()->GetComponentsInChildren<Button>())
            if (b->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text() == "Update") return b;
        return nullptr;
    };
    ASSERT_TRUE(until([&] { return update() != nullptr; }))
        << "the older-layout question; texture packs done " << CustomAssetLoader::texturePacksDone
        << ", finished " << CustomAssetLoader::loadingFinished << ", report " << CustomAssetLoader::report
        << ", screen "
        << (ScreenManager::main->CurrentScreen() ? ScreenManager::main->CurrentScreen()->sceneObject()->name()
                                                 : "none")
        << ", options " << (Menu::options && Menu::options->content ? "with content" : "empty");
    // The load stops at this question, and `loadingFinished` stays false until it is answered.
    update()->onClick.Invoke(InputEndData{});
    ASSERT_TRUE(until([] { return CustomAssetLoader::loadingFinished; }));

    ModsMenu* mods = ModsMenu::main.Get();
    ASSERT_NE(mods, nullptr);
    mods->Open();
    app.Frames(2);
    ASSERT_EQ(ModsMenu::entries.size(), 2u);
    ModListElement* off = nullptr;
    // An entry's id equals the name the pack was installed under, which is how the older pack's
    // row is found.
    for (const auto& [entry, row] : ModsMenu::entries)
        if (entry.id == testing::TestPacks::kLegacy) off = row.Get();
    ASSERT_NE(off, nullptr);
    // Goes through the button's own click event, so the label and the dimming checked below come
    // from the window's handler.
    off->switchButton->onClick.Invoke(InputEndData{});
    app.Frames(4);
    const auto shot = app.Shot("mods_window");
    ASSERT_TRUE(shot);

    for (const auto& [entry, rowRef] : ModsMenu::entries) {
        SCOPED_TRACE(entry.id);
        ModListElement* row = rowRef.Get();
        ASSERT_NE(row, nullptr);
        const bool active = row != off;
        // The label names what a press would do, not the present state: a pack that is on reads
        // "Disable".
        EXPECT_EQ(row->switchButton->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text(),
                  active ? "Disable" : "Enable");
        // Left of the switch's label: the button's own colour, dimmed with its row.
        const testing::Box toggle = testing::ScreenBox(row->switchButton->sceneObject());
        // 6% in from the left at half height, which misses the centred label.
        const Color32 seen = At(*shot, toggle, 0.06f, 0.5f);
        EXPECT_TRUE(Near(seen, SwitchAt(active ? 1.0f : ModListElement::kInactiveAlpha), 5))
            << Describe(seen) << " for "
            << Describe(SwitchAt(active ? 1.0f : ModListElement::kInactiveAlpha));
        // Both packs name an icon: a disc in its frame, blue for the current pack, yellow for the older.
        ASSERT_TRUE(row->iconHolder->activeSelf());
        // The middle of the picture lies inside the disc. The older pack's row is the one switched
        // off, so its yellow is seen dimmed, and its lower bounds (150 and 130) leave room for
        // that.
        const Color32 icon = At(*shot, testing::ScreenBox(row->iconImage->sceneObject()), 0.5f, 0.5f);
        if (entry.id == testing::TestPacks::kCurrent)
            EXPECT_TRUE(icon.b > 180 && icon.r < 80) << Describe(icon);
        else
            EXPECT_TRUE(icon.r > 150 && icon.g > 130 && icon.b < 80) << Describe(icon);
    }
    mods->CloseWindow();
    app.Frames(2);
}

// The game's fuel tank in a real window, repainted with the current test pack's orange paint.
class ModsTankWindow : public testing::GamePartTemplates {
protected:
    ModsTankWindow() : GamePartTemplates(0.02f) {}
    void SetUp() override {
        testing::ResetModsState();
        // Open can fail fatally, which would not end SetUp by itself; the check below keeps the
        // rest from running without a window.
        screen.Open(driver);
        if (HasFatalFailure()) return;
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        // Code that looks the loader up through Base now finds the fixture's own. The pointer is
        // static, so TearDown clears it before the window closes.
        Base::partsLoader = loader;
        camera = engine::testing::DriverWindow::BlackOrthographicCamera(0, 1, 2);
    }
    void TearDown() override {
        Base::partsLoader = nullptr;
        screen.Close();
        testing::ResetModsState();
    }
    // Takes a world position on the z = 0 plane. Inside this fixture the name hides the free At,
    // which takes a box and fractions.
    Color32 At(const engine::Texture& shot, float x, float y) const {
        const engine::Vector3 p = camera->WorldToScreenPoint({x, y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::testing::ScopedDataFolder data;
    engine::testing::DriverWindow screen;
    engine::Camera* camera = nullptr;
};

TEST_F(ModsTankWindow, ATankPaintedWithThePacksColourTextureShowsIt) {
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Custom_Skins", "true"}});
    // The game's startup does not run in this test, so the settings component is made by hand
    // before the packs are loaded.
    engine::SceneObject::Create("Mods Settings")->AddComponent<ModsSettings>();
    testing::TestPacks::Install(data.path() / "Custom Assets" / "Texture Packs",
                                testing::TestPacks::kCurrent);
    // Runs the texture pack step on its own, as a routine that advances with the driver's frames.
    const engine::RoutineHandle load =
        driver.engine().routines().Start(CustomAssetLoader::LoadTexturePacks());
    // Each pass sleeps a millisecond, so the 3000 passes allow the pack at least three seconds of
    // real time.
    for (int i = 0; i < 3000 && driver.engine().routines().IsRunning(load); ++i) {
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(driver.engine().routines().IsRunning(load));
    ASSERT_TRUE(loader->colorTextures.count("Orange_Paint")) << CustomAssetLoader::report;

    Part* tank = Make("Fuel Tank_0_1");  // 2 x 2, from (-1, 0)
    ASSERT_TRUE(tank);
    driver.Step();
    SkinModule* skin = tank->GetModules<SkinModule>().front();
    // Points into the loader's own entry, which must stay in place while the skin uses it. The
    // later check compares addresses, so an equal copy of the texture would not pass.
    const PartTexture* paint = &loader->colorTextures.at("Orange_Paint")->colorTex;
    skin->SetTexture(SkinModule::kColorChannel, paint);
    const auto shot = screen.Frames(driver, 3, "mods_tank_orange");
    ASSERT_TRUE(shot);
    EXPECT_EQ(skin->GetTexture(SkinModule::kColorChannel), paint);
    // Three points at half the height of the tank, which spans x from -1 to 1 and y from 0 to 2.
    // The test is on the order of the channels, not an exact colour, so shading may vary:
    // 200,120,40 passes, while a grey such as 150,150,150 fails because red does not exceed green
    // by 30.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        const Color32 c = At(*shot, x, 1.0f);
        EXPECT_TRUE(c.r > 120 && c.r > c.g + 30 && c.g > c.b + 20)
            << "orange at " << x << ": " << Describe(c);
    }
}

}  // namespace
}  // namespace Tavo
