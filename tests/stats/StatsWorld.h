#pragma once
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/app/services/WorldTime.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/world/Location.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/aero/ReferenceHeatModule.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::testing {

// A part that is as hot as the test says.
class HotPart final : public World::Drag::ReferenceHeatModule {
public:
    std::string Name() const override { return "Hot part"; }
    bool IsHeatShield() const override { return false; }
    float HeatTolerance() const override { return 5000.0f; }
    void OnOverheat(bool) override {}
};

class StatsGameManager final : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// A world of two bodies, Earth (the space centre: radius 100 km, air up to 30 km, the upper half from
// 15 km) and its Moon, with world time, a flight history and one vehicle whose recorder has not been
// loaded yet. Needs nothing else; positions are relative to the body's centre.
class StatsWorld {
public:
    static constexpr double kRadius = 100000.0;
    static constexpr double kAir = 30000.0;

    StatsWorld() : system(Bodies()) {
        loader = engine::SceneObject::Create("Loader")->AddComponent<SolarSystemLoader>();
        loader->planets = system.byName;
        loader->spaceCenter.address = "Earth";
        Base::planetLoader = loader;
        world = engine::SceneObject::Create("World")->AddComponent<WorldBaseManager>();
        world->settings = std::make_shared<WorldSettings>();
        Base::worldBase = world;
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        time = managers->AddComponent<WorldTime>();
        branches = managers->AddComponent<BranchManager>();
        game = managers->AddComponent<StatsGameManager>();
        recorder = Vehicle("Vehicle");
        location = recorder->GetComponent<WorldLocation>();
        player = recorder->GetComponent<Player>();
    }
    ~StatsWorld() {
        Base::planetLoader = nullptr;
        Base::worldBase = nullptr;
        BranchManager::main = nullptr;
        GameManager::main = nullptr;
        WorldTime::main = nullptr;
    }
    StatsWorld(const StatsWorld&) = delete;
    StatsWorld& operator=(const StatsWorld&) = delete;

    // A rocket of the scene (in the game manager's list) with a recorder and a part, on Earth's surface.
    StatsRecorder* Vehicle(const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* at = object->AddComponent<WorldLocation>();
        at->SetValue(Location(&Earth(), {0, kRadius}, {}));
        auto* rocket = object->AddComponent<Rocket>();
        rocket->location = at;
        auto* stats = object->AddComponent<StatsRecorder>();
        rocket->stats = stats;
        parts.push_back(engine::SceneObject::Create("Part", object->transform())->AddComponent<HotPart>());
        object->SetActive(true);
        game->rockets.emplace_back(rocket);
        return stats;
    }

    Planet& Earth() const { return system["Earth"]; }
    Planet& Moon() const { return system["Moon"]; }

    // The vehicle `height` m above Earth's surface straight up from the centre, moving at `velocity`.
    Location At(double height, Double2 velocity = {}, Planet* planet = nullptr) const {
        return Location(time->worldTime, planet ? planet : &Earth(), {0, kRadius + height}, velocity);
    }
    void Put(const Location& at) const { location->SetValue(at); }
    void Heat(float temperature) const { parts.front()->SetTemperature(temperature); }

    std::vector<std::vector<std::string>>& Events(int id) { return branches->branches.at(id).logEvents; }
    std::vector<std::vector<std::string>>& Events() { return Events(recorder->branch); }
    // Item 0 and item 2 onwards of every record in the branch: the time is left out.
    std::vector<std::vector<std::string>> Kinds(int id) {
        std::vector<std::vector<std::string>> out;
        for (std::vector<std::string> record : Events(id)) {
            if (record.size() > 1) record.erase(record.begin() + 1);
            out.push_back(std::move(record));
        }
        return out;
    }
    std::vector<std::vector<std::string>> Kinds() { return Kinds(recorder->branch); }

    static std::vector<SolarSystem::Body> Bodies() {
        SolarSystem::Body earth = BareBody("Earth", kRadius);
        earth.gravity = 9.8;
        Atmosphere_Physics air;
        air.height = kAir;
        air.density = 1.0;
        air.curve = 5.0;
        air.upperAtmosphere = 0.5;
        earth.atmosphere = air;
        SolarSystem::Body moon = BareBody("Moon", 20000.0);
        moon.gravity = 1.6;
        moon.parent = "Earth";
        moon.sma = 3000000.0;
        return {earth, moon};
    }

    // The loader writes its example system into the data folder as it starts: a folder of this test's own,
    // never the player's or another test program's.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    SolarSystem system;
    SolarSystemLoader* loader = nullptr;
    WorldBaseManager* world = nullptr;
    WorldTime* time = nullptr;
    BranchManager* branches = nullptr;
    StatsGameManager* game = nullptr;
    std::vector<HotPart*> parts;  // one per vehicle, in the order made
    StatsRecorder* recorder = nullptr;
    WorldLocation* location = nullptr;
    Player* player = nullptr;
};

}  // namespace Tavo::testing
