#pragma once
#include "tests/game/GameTestScene.h"
#include "tests/game/StackedPartSaves.h"

#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"

#include "src/career/AstronautManager.h"
#include "src/stats/BranchManager.h"
#include "src/career/CareerManager.h"
#include "src/career/RevertMenu.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/app/services/WorldTime.h"
#include "src/input/GameInputScreen.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo::testing {

// The game started into its home scene over the built-in solar system, a world "Fixture" open, and the
// flight scene's managers put together by hand around the flight manager (started by the next frame).
class FlightManagerScene : public GameTestScene {
protected:
    void EnterWorld() {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        cache = Base::saver.Get();
        ASSERT_NE(cache, nullptr);
        worldBase = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(worldBase, nullptr);
        worldBase->paths = std::make_shared<WorldReference>("Fixture");
        worldBase->settings = std::make_shared<WorldSettings>(settings);
        worldBase->paths->SaveSettings(*worldBase->settings);
        worldBase->insideWorld.SetValue(true);
    }

    // The managers, inactive until `Start`.
    void BuildFlight() {
        flight = engine::SceneObject::Create("Flight");
        flight->SetActive(false);
        view = flight->AddComponent<WorldView>();
        controller = flight->AddComponent<World::PlayerController>();
        clock = flight->AddComponent<WorldTime>();
        revert = flight->AddComponent<RevertMenu>();
        branches = flight->AddComponent<BranchManager>();
        career = flight->AddComponent<CareerManager>();
        astronauts = flight->AddComponent<AstronautManager>();
        auto* rocketManager = flight->AddComponent<RocketManager>();
        rocketManager->rocketTemplateObject = engine::Resources::Load<Rocket>("Rocket");
        mapManager = flight->AddComponent<MapManager>();
        mapView = flight->AddComponent<MapView>();
        navigation = flight->AddComponent<MapNavigation>();
        auto* worldInput = engine::SceneObject::Create("World Input", flight->transform());
        auto* mapInput = engine::SceneObject::Create("Map Input", flight->transform());
        manager = flight->AddComponent<World::FlightGameManager>();
        manager->world_Input = worldInput->AddComponent<GameInputScreen>();
        manager->map_Input = mapInput->AddComponent<GameInputScreen>();
    }

    // Enters the flight as the scene loader would (`launch` from the build scene), through one frame.
    void Start(bool launch) {
        Base::sceneLoader->sceneSettings.launch = launch;
        if (!flight) BuildFlight();
        flight->SetActive(true);
        driver.Step();
        SavingCache::WaitForSaves();
    }

    // The flight scene as the scene loader loads it (from the world's persistent save unless `launch`),
    // through its first frame.
    void LoadFlightScene(bool launch) {
        Base::sceneLoader->LoadWorldScene(launch);
        const std::string world = SceneLoader::SceneName("World");
        for (int i = 0; i < 100 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
    }

    // Saves of new parts of the variants, stacked upwards from the origin with their centres lined up.
    static std::vector<PartSave> Parts(const std::vector<std::string>& variants) {
        return StackedPartSaves(variants);
    }

    // A rocket resting `offset` metres from the launch pad, of a probe on a tank (or the given parts).
    static RocketSave RocketAt(const std::string& name, Double2 offset,
                               const std::vector<std::string>& variants = {"Fuel Tank_0_0", "Probe_0_0"},
                               const std::string& planet = "Earth") {
        RocketSave save;
        save.rocketName = name;
        save.location.address = planet;
        save.location.position = Base::planetLoader->spaceCenter.LaunchPadLocation().position + offset;
        save.parts = Parts(variants);
        for (int i = 1; i < static_cast<int>(save.parts.size()); ++i) save.joints.push_back({i - 1, i});
        return save;
    }

    // A rocket of a probe on a tank on a circular counter-clockwise orbit `height` metres over the planet,
    // at `degrees` round it.
    static RocketSave InOrbit(const std::string& name, double height, double degrees,
                              const std::string& planet = "Earth") {
        const Planet& body = **Base::planetLoader->planets.Find(planet);
        const double r = body.Radius() + height;
        const double speed = std::sqrt(body.mass / r);
        const double a = degrees * std::numbers::pi / 180.0;
        RocketSave save = RocketAt(name, {}, {"Fuel Tank_0_0", "Probe_0_0"}, planet);
        save.location.position = Double2(std::cos(a), std::sin(a)) * r;
        save.location.velocity = Double2(-std::sin(a), std::cos(a)) * speed;
        return save;
    }

    // Out of the flight to the home scene (saving it on the way) and into the world "Fixture" again, up to
    // where the scene loader may load the flight.
    void GoHomeAndReenterWorld() {
        manager->ExitToMainMenu();
        const std::string home = SceneLoader::SceneName("Home");
        for (int i = 0; i < 100 && !IsActive(home); ++i) driver.Step();
        ASSERT_TRUE(IsActive(home));
        bool entered = false;
        WorldBaseManager::EnterWorld("Fixture", [&] { entered = true; });
        for (int i = 0; i < 10 && !entered; ++i) driver.Step();
        ASSERT_TRUE(entered);
    }

    // Writes the world's persistent save and forgets any copy in memory, as on entering from the hub.
    void StorePersistent(const WorldSave& save) {
        WorldSave::Save(worldBase->paths->worldPersistentPath, true, save, worldBase->IsCareer());
        cache->OnWorldExit();
    }

    static std::vector<std::string> RocketNames() {
        std::vector<std::string> names;
        for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
            if (rocket) names.push_back(rocket->rocketName);
        return names;
    }

    WorldSettings settings;
    SavingCache* cache = nullptr;
    WorldEntryManager* worldBase = nullptr;
    engine::SceneObject* flight = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    WorldTime* clock = nullptr;
    RevertMenu* revert = nullptr;
    BranchManager* branches = nullptr;
    CareerManager* career = nullptr;
    AstronautManager* astronauts = nullptr;
    MapManager* mapManager = nullptr;
    MapView* mapView = nullptr;
    MapNavigation* navigation = nullptr;
    World::FlightGameManager* manager = nullptr;
};

}  // namespace Tavo::testing
