// Three of the game's tanks stacked as one rocket come into Earth's air at 3 km/s: each heating pass burns
// one part, the marks fade in steps of 0.05, the burns are saved and a load draws them again; the icon of a
// burnt part is made and its part goes; and the interior view, toggled in a build scene, recolours a tall
// separator.
#include "src/app/Base.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/SeparatorColor.h"
#include "src/world/WorldView.h"
#include "src/app/services/WorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/game/GameTestScene.h"
#include "tests/parts/stats/StatEditScene.h"
#include "tests/world/aero/FlightRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <set>

namespace Tavo {
namespace {

// Sets up by hand the world objects, the parts loader and the part material that both tests need,
// on top of the started game and its solar system.
class BurnMarksSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        StartIntoHomeWithSolarSystem();
        // A fatal failure in the helper ends only the helper, so SetUp has to stop by itself
        // before using what was not loaded.
        if (HasFatalFailure()) return;
        auto* world = engine::SceneObject::Create("World");
        view = world->AddComponent<WorldView>();
        world->AddComponent<WorldTime>();
        controller = world->AddComponent<World::PlayerController>();
        loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        // The loader has its material and is registered before the first step, so anything that
        // runs in that step already finds it complete.
        Base::partsLoader = loader;
        driver.Step();
        view->canVelocityOffset.SetValue(true);
    }
    // These static pointers outlive a test. They are cleared before the base class tears the scene
    // down, so the next test does not start with objects of this one.
    void TearDown() override {
        World::PlayerController::main = nullptr;
        PartIconRenderer::main = nullptr;
        InteriorView::main = nullptr;
        GameTestScene::TearDown();
    }

    // An unknown variant name makes at() throw, which fails the test here rather than later on a
    // missing part.
    Part* Make(const std::string& variant, float y) {
        Part* part = loader->CreatePart(loader->partVariants.at(variant), false);
        part->SetPosition({0, y});
        return part;
    }
    // Adds up the texture coordinates that the part's meshes, inactive ones included, hold on the
    // burn marks' channel. Zero means that no mesh carries marks.
    static size_t Channel4(const Part& part) {
        size_t count = 0;
        for (auto* filter : part.GetComponentsInChildren<engine::MeshFilter>(true))
            if (filter->mesh()) count += filter->mesh()->uvs(BurnMark::kChannel).size();
        return count;
    }

    PartsLoader* loader = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    testing::StandInRockets rockets;
};

// Flies the stack in until all three tanks are burnt, then sends the top one through save, load
// and icon drawing. The later stages need the burn from the flight.
TEST_F(BurnMarksSceneTest, ARocketComingInHotIsBurntPartByPartSavedAndLoadedBack) {
    Planet& earth = *Base::planetLoader->planets.at("Earth");
    // Stacked upwards at heights 0, 2 and 4, so parts[2] is the top tank. The pairs passed to
    // MakeFlightRocket join each tank to the next.
    std::vector<Part*> parts = {Make("Fuel Tank_0_1", 0), Make("Fuel Tank_0_1", 2), Make("Fuel Tank_0_1", 4)};
    driver.Step();
    testing::FlightRocket flight = testing::MakeFlightRocket(rockets, parts, {{0, 1}, {1, 2}}, 12, true);
    // The manager has to come with the aero object itself; the test does not add one.
    auto* manager = flight.aero->GetComponent<BurnMarkManager>();
    ASSERT_TRUE(manager) << "the shipped aero template";

    // The rocket starts straight above the planet's centre, where x is level, so the path dips 20
    // degrees: of the 3000 m/s about 2819 go sideways and 1026 down.
    const double angle = -20.0 * std::numbers::pi / 180.0;
    const Location entry(&earth, Double2(0.0, earth.Radius() + 40000.0), Double2::CosSin(angle, 3000.0));
    view->SetViewLocation(entry);
    flight.physics->SetLocationAndState(entry, true);
    // Turns the stack by -20 + 90 = 70 degrees. Its upward axis then points to 160 degrees,
    // directly against the motion, so the bottom tank leads.
    flight.body->SetRotation(static_cast<float>((angle + std::numbers::pi / 2) * 180.0 / std::numbers::pi));
    controller->player.SetValue(flight.rocket);
    driver.Step();

    std::set<float> opacities;
    int firstBurnt = -1;
    int allBurnt = -1;
    // Stops as soon as all three are burnt, or after 7200 frames, so a rocket that never heats up
    // fails the checks below instead of looping forever.
    for (int frame = 0; frame < 60 * 120 && allBurnt < 0; ++frame) {
        driver.Step();
        // Keeps the view on the rocket as it moves.
        view->SetViewLocation(flight.location->Value());
        opacities.insert(manager->opacity);
        int burnt = 0;
        for (Part* part : parts) burnt += part->burnMark && part->burnMark->burn ? 1 : 0;
        // Burning is timed by the aero object's own step counter, not by frames, because the limit
        // below is counted in its passes. First and last burns at steps 40 and 42 differ by 2,
        // within the limit of 3.
        if (burnt > 0 && firstBurnt < 0) firstBurnt = flight.aero->StepCounter();
        if (burnt == 3) allBurnt = flight.aero->StepCounter();
    }
    ASSERT_GE(firstBurnt, 0) << "the air got hot enough to burn";
    ASSERT_GE(allBurnt, 0);
    EXPECT_LE(allBurnt - firstBurnt, 3) << "one part a pass";
    // Rounds to the nearest twentieth and expects the same value back: 0.35 stays 0.35, while 0.37
    // would become 0.35 and fail.
    for (float o : opacities) EXPECT_FLOAT_EQ(std::nearbyint(o * 20) / 20, o) << o;

    Part* top = parts[2];
    const PartSave save(*top);
    ASSERT_TRUE(save.burns);
    EXPECT_GT(save.burns->intensity, 0.1f);
    EXPECT_FALSE(save.burns->top.empty());
    // Built from the save alone, so all its burn data must have come through the save.
    Part* loaded = loader->CreatePart(save, nullptr, "", PartCreationMode::Allow).part;
    ASSERT_TRUE(loaded && loaded->burnMark && loaded->burnMark->burn);
    EXPECT_FLOAT_EQ(loaded->burnMark->burn->intensity, save.burns->intensity);
    EXPECT_EQ(loaded->burnMark->burn->topSurfaces.size(), top->burnMark->burn->topSurfaces.size());
    // The burn data alone would not show on screen; this checks that the loaded part's meshes
    // received the marks too.
    EXPECT_GT(Channel4(*loaded), 0u);
    EXPECT_TRUE(loaded->burnMark->profileTexture);

    // The staging row's icon of the burnt part: drawn, and its part gone.
    auto device = std::make_unique<engine::HeadlessRenderDevice>();
    // Taken before the move, since Graphics then owns the device. It stays valid for as long as
    // graphics lives.
    engine::HeadlessRenderDevice* recorder = device.get();
    engine::Graphics graphics(driver.engine(), std::move(device));
    const auto* shipped = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
    ASSERT_TRUE(shipped);
    PartIconRenderer* icons = engine::CloneObject(*shipped);
    driver.Step();
    // Counted after the icon renderer is cloned and stepped, so its own renderers are included and
    // a later surplus can only come from what the icon left behind.
    const size_t drawable = engine::Renderer::all().size();
    // Drops everything recorded so far, so the passes read below belong to the icon.
    recorder->Clear();
    const auto icon = icons->CreatePartIcon_Staging(save, 80);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 80);
    ASSERT_FALSE(recorder->passes().empty());
    EXPECT_FALSE(recorder->passes().back().draws.empty());
    driver.Step();
    // Equal counts after one more step mean that the part made for the picture has left no
    // renderer in the scene.
    EXPECT_EQ(engine::Renderer::all().size(), drawable);
}

// Toggles the view on and off again and compares the separator's colour with the one it had
// before.
TEST_F(BurnMarksSceneTest, TheInteriorViewRecoloursATallSeparatorInTheBuildScene) {
    testing::RecordingUndoManager::OpenBuildScene();
    auto* interior = engine::SceneObject::Create("Interior View")->AddComponent<InteriorView>();
    PartSave tall;
    tall.name = "Separator";
    tall.NUMBER_VARIABLES = {{"width", 2}, {"height", 1.5}};
    Part* separator = loader->CreatePart(tall, nullptr, "", PartCreationMode::Allow).part;
    ASSERT_TRUE(separator);
    driver.Step();
    SeparatorColor* colour = separator->GetModules<SeparatorColor>().front();
    const engine::Color outside = colour->GetColor();
    interior->ToggleInteriorView();
    EXPECT_TRUE(interior->interiorView.Value());
    EXPECT_NE(colour->GetColor(), outside);
    // Together with the check above, this shows that the colour really changed to buildColor, and
    // that the two were not equal from the start.
    EXPECT_EQ(colour->GetColor(), colour->buildColor);
    interior->ToggleInteriorView();
    EXPECT_EQ(colour->GetColor(), outside);
}

}  // namespace
}  // namespace Tavo
