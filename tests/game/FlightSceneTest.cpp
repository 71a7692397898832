// The flight scene as the game loads it, headless: its template put together with every manager, camera,
// map part and input screen, and the planets' environments made.
#include "src/world/RocketManager.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldView.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/EffectManager.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/SpaceMusicPlayer.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/RecoverButton.h"
#include "tests/game/GameTestScene.h"

#include "src/app/GameIcons.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/career/AstronautManager.h"
#include "src/stats/BranchManager.h"
#include "src/app/services/CameraManager.h"
#include "src/career/CareerManager.h"
#include "src/career/RevertMenu.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/Planet.h"
#include "src/app/services/WorldTime.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/parts/rendering/RenderSortingManager.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/LogType.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

// Loads the world scene from the home scene and checks that what the load put together is there
// and linked up: managers and menus reachable through their static pointers, cameras and input
// screens, the map's parts, and the environments made for the planets. SetUp starts recording
// logged errors just before the load, waits for the scene to become active and runs one more
// frame. The single test then reads the state without stepping further, so it describes the scene
// as it stands at entry, with the map closed and the world taking input.
class FlightSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        // Recording starts after the home scene is up, so its messages do not count against the
        // flight scene. The text is copied into a string because the view handed to the handler
        // need not outlive the call.
        engine::Log::Subscribe(errorsKey,
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error || type == engine::LogType::Exception)
                                       errors.emplace_back(message);
                               });
        Base::sceneLoader->LoadWorldScene();
        const std::string world = SceneLoader::SceneName("World");
        // The load takes effect over later frames; the limit of 100 makes a load that never
        // finishes fail at the assertion instead of hanging the run.
        for (int i = 0; i < 100 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
    }
    // Runs even when SetUp failed part way, so the key may not have been subscribed yet. The
    // handler captures this fixture and has to go before the fixture does; removing it first also
    // keeps messages from the scene's teardown out of the list.
    void TearDown() override {
        engine::Log::Unsubscribe(errorsKey);
        GameTestScene::TearDown();
    }

    // Subscribing and unsubscribing must use this same key, or the handler would stay behind.
    engine::HandlerKey errorsKey{this};
    std::vector<std::string> errors;
};

// Null checks are assertions where later lines dereference the pointer and mostly expectations
// elsewhere, so one run can report several missing parts.
TEST_F(FlightSceneTest, LoadsEveryPartOfTheSceneWithoutAnError) {
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front());
    ASSERT_TRUE(World::FlightGameManager::main);
    // One manager must answer under both types; two would split the state.
    EXPECT_EQ(GameManager::main.Get(), World::FlightGameManager::main.Get());
    World::FlightGameManager& manager = *World::FlightGameManager::main;
    EXPECT_TRUE(manager.aeroData);
    ASSERT_TRUE(manager.world_Input && manager.map_Input);
    EXPECT_NE(manager.world_Input.Get(), manager.map_Input.Get());
    EXPECT_TRUE(manager.map_Input->onDrag && manager.map_Input->onZoom) << "the map view drags and zooms";
    ASSERT_TRUE(ScreenManager::main);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), manager.world_Input.Get()) << "the world takes input";
    ASSERT_TRUE(WorldView::main);
    ASSERT_TRUE(World::WorldCameras::main);
    ASSERT_TRUE(World::PlayerController::main);
    EXPECT_TRUE(WorldTime::main);
    EXPECT_TRUE(RocketManager::rocketTemplate);
    ASSERT_TRUE(World::EvaManager::main);
    const World::EvaManager& eva = *World::EvaManager::main;
    EXPECT_TRUE(eva.astronautTemplate && eva.flagTemplate && eva.fadeToBlack) << "the game's own EVA manager";
    EXPECT_TRUE(BranchManager::main);
    EXPECT_TRUE(CareerManager::main);
    EXPECT_TRUE(AstronautManager::main);
    EXPECT_TRUE(RevertMenu::main);
    ASSERT_TRUE(TerrainColliderManager::main);
    EXPECT_EQ(TerrainColliderManager::main->sceneObject()->layer(), engine::Layers::Number("Celestial Body"));
    EXPECT_TRUE(World::EffectManager::main);
    EXPECT_TRUE(World::SelectionMenu::main);
    EXPECT_TRUE(InteriorView::main);
    EXPECT_TRUE(World::FlightMenuLayout::main);
    EXPECT_TRUE(World::PartDrawPopup::main);
    ASSERT_TRUE(World::RecoverButton::main);
    ASSERT_TRUE(World::RecoverButton::main->button && World::RecoverButton::main->text);
    EXPECT_FALSE(World::RecoverButton::main->button->activeSelf())
        << "hidden until the player can be recovered";
    {
        engine::SceneObject* icon = World::RecoverButton::main->button->Find("Icon");
        ASSERT_TRUE(icon && icon->GetComponent<engine::Image>());
        // Checked for null first: if the picture were missing on both sides, the comparison below
        // would hold and the bare square would pass.
        ASSERT_TRUE(GameIcons::ButtonIcon(&GameIcons::ButtonIcons::recover));
        EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(),
                  GameIcons::ButtonIcon(&GameIcons::ButtonIcons::recover))
            << "the recover button shows the recover picture, not a bare square";
    }
    EXPECT_TRUE(PartIconRenderer::main);
    EXPECT_TRUE(Map::manager);
    ASSERT_TRUE(Map::view);
    EXPECT_TRUE(Map::navigation);
    EXPECT_TRUE(Map::environment);
    ASSERT_TRUE(RenderSortingManager::main);
    EXPECT_EQ(RenderSortingManager::main->layers, std::vector<std::string>{"Rockets"});

    // The three cameras: world, scaled world, map; the map's rig holds the map view.
    World::WorldCameras& cameras = *World::WorldCameras::main;
    ASSERT_TRUE(cameras.world_Camera && cameras.scaledWorld_Camera && cameras.map_Camera);
    EXPECT_EQ(WorldView::main->worldCamera.Get(), cameras.world_Camera.Get());
    // The camera's parent is the view's own transform, so moving the view carries the camera with
    // it.
    EXPECT_EQ(Map::view->transform(), cameras.map_Camera->transform()->parent());
    EXPECT_FALSE(cameras.world_Camera->GetComponent<engine::Camera>()->orthographic());
    // The map camera looks through a perspective from the origin of map space; the map moves, not it.
    EXPECT_FALSE(cameras.map_Camera->GetComponent<engine::Camera>()->orthographic());
    EXPECT_EQ(Map::view->viewTransform.Get(), Map::view->transform());
    EXPECT_EQ(cameras.map_Camera->transform()->position(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(Map::view->transitionCurve.empty());
    // The world camera is the active one at entry because the map starts closed.
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), cameras.world_Camera.Get());

    // Colour grading on the world camera only.
    auto* grading = cameras.world_Camera->GetComponent<PostProcessing>();
    ASSERT_NE(grading, nullptr);
    // Having the component is not enough: the camera must also use its material as the image
    // effect.
    EXPECT_EQ(cameras.world_Camera->camera->imageEffect(), grading->postProcessingMaterial);
    EXPECT_EQ(cameras.scaledWorld_Camera->GetComponent<PostProcessing>(), nullptr);
    EXPECT_EQ(cameras.map_Camera->GetComponent<PostProcessing>(), nullptr);
    // The size is asserted first because the next line indexes the list, which must hold the very
    // component found on the camera.
    ASSERT_EQ(WorldView::main->postProcessing.size(), 1u);
    EXPECT_EQ(WorldView::main->postProcessing[0].Get(), grading);

    // The map's drawing root is closed with the map.
    ASSERT_TRUE(WorldView::main->mapTransform);
    EXPECT_FALSE(WorldView::main->mapTransform->sceneObject()->activeSelf());
    EXPECT_FALSE(Map::manager->mapMode.Value());
    EXPECT_TRUE(Map::manager->timewarpTo);
    // Every part of the map is published, those under the closed holder too.
    EXPECT_EQ(Map::manager->mapSystemHolder.Get(), WorldView::main->mapTransform->sceneObject());
    ASSERT_TRUE(Map::manager->mapHolder);
    // Active in the hierarchy means that no ancestor is switched off, so this holder has to stand
    // outside the map root, which was just found inactive.
    EXPECT_TRUE(Map::manager->mapHolder->activeInHierarchy());
    EXPECT_TRUE(Map::drawer);
    ASSERT_TRUE(Map::elementDrawer && Map::solidLine && Map::dashedLine);
    // The pointers have different types, so the list spells out their common base. All four must
    // sit under the map root so that closing it hides them together.
    for (const engine::Component* part : std::initializer_list<const engine::Component*>{
             Map::elementDrawer.Get(), Map::solidLine.Get(), Map::dashedLine.Get(), Map::environment.Get()})
        EXPECT_TRUE(part->transform()->IsChildOf(WorldView::main->mapTransform.Get()))
            << part->sceneObject()->name();
    // These must be two objects, or solid and dashed lines would look the same.
    EXPECT_NE(Map::solidLine.Get(), Map::dashedLine.Get());

    // The effects' templates and the environments of every planet.
    EXPECT_TRUE(World::EffectManager::main->explosionTemplate);
    EXPECT_TRUE(World::EffectManager::main->explosionSoundTemplate);
    const engine::Scene* scene = driver.engine().scenes().activeScene();
    std::vector<EnvironmentManager*> environments;
    std::vector<GameInputScreen*> inputs;
    std::vector<World::SpaceMusicPlayer*> music;
    // The counts need a walk from every root, since a static pointer shows one instance and would
    // hide a second one.
    for (engine::SceneObject* root : scene->GetRootObjects()) {
        for (auto* each : root->GetComponentsInChildren<World::SpaceMusicPlayer>(true)) music.push_back(each);
        for (auto* each : root->GetComponentsInChildren<EnvironmentManager>(true))
            environments.push_back(each);
        for (auto* each : root->GetComponentsInChildren<GameInputScreen>(true)) inputs.push_back(each);
    }
    ASSERT_EQ(environments.size(), 1u);
    EXPECT_EQ(manager.environment.Get(), environments[0]);
    // One environment per planet the loader knows; fewer would leave a planet without its
    // surroundings.
    EXPECT_EQ(environments[0]->environments.size(), Base::planetLoader->planets.size());
    EXPECT_TRUE(environments[0]->particle);
    // The map has every planet too: its map object, and a holder named after it with its surface.
    ASSERT_EQ(Map::environment->environments.size(), Base::planetLoader->planets.size());
    EXPECT_TRUE(Map::environment->white_Sprite && Map::environment->SOI_Sprite);
    // Each planet must point to its map object and be pointed back to by it; a null here stops the
    // test with the planet's name.
    for (const auto& [name, planet] : Base::planetLoader->planets) {
        ASSERT_TRUE(planet->mapPlanet && planet->mapHolder) << name;
        EXPECT_EQ(planet->mapHolder->sceneObject()->name(), planet->codeName);
        EXPECT_EQ(planet->mapPlanet->planet.Get(), planet.Get());
    }
    // As the world and map inputs were found to be different objects above, a count of two means
    // neither has a duplicate.
    EXPECT_EQ(inputs.size(), 2u) << "world and map input";
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0]->music);
}

}  // namespace
}  // namespace Tavo
