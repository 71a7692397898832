#pragma once
#include "src/career/challenges/Challenge.h"
#include "src/world/Player.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo::testing {

// A loaded solar system of bare bodies (the space centre on the first), an open world with the challenges
// built for it, a branch manager, and a vehicle whose recorder writes into branch 0. Needs a running
// engine.
class ChallengeWorld {
public:
    explicit ChallengeWorld(const std::vector<std::string>& names,
                            const std::vector<std::string>& withTerrain = {})
        : system(Bodies(names)) {
        loader = engine::SceneObject::Create("Loader")->AddComponent<SolarSystemLoader>();
        loader->planets = system.byName;
        loader->spaceCenter.address = names.empty() ? "" : names.front();
        for (const std::string& name : withTerrain) {
            system[name].data.terrain.emplace();
            system[name].data.hasTerrain = true;
        }
        Base::planetLoader = loader;
        world = engine::SceneObject::Create("World")->AddComponent<WorldBaseManager>();
        Base::worldBase = world;
        branches = engine::SceneObject::Create("Branches")->AddComponent<BranchManager>();
        branches->branches[0] = Branch{};
        Rebuild();

        engine::SceneObject* vehicle = engine::SceneObject::Create("Vehicle");
        location = vehicle->AddComponent<WorldLocation>();
        player = vehicle->AddComponent<TestPlayer>();
        player->location = location;
        recorder = vehicle->AddComponent<StatsRecorder>();
        recorder->branch = 0;
    }
    ~ChallengeWorld() {
        Base::planetLoader = nullptr;
        Base::worldBase = nullptr;
        BranchManager::main = nullptr;
    }

    void Rebuild() {
        world->challengesArray = Challenge::CreateChallenges();
        world->challenges.clear();
        for (const auto& challenge : world->challengesArray) world->challenges[challenge->id] = challenge;
    }
    std::shared_ptr<Challenge> operator()(const std::string& id) const { return world->challenges.at(id); }
    Planet& operator[](const std::string& name) const { return system[name]; }

    // Puts the vehicle on `planet` and starts its recorder from scratch.
    ChallengeRecorder& StartOn(const std::string& planet) {
        location->planet.SetValue(&system[planet]);
        recorder->challengeRecorder = ChallengeRecorder({}, {}, recorder);
        return recorder->challengeRecorder;
    }
    std::vector<std::string>& Records(int branch = 0) { return branches->branches[branch].challengeEvents; }

    static std::vector<SolarSystem::Body> Bodies(const std::vector<std::string>& names) {
        std::vector<SolarSystem::Body> bodies;
        for (const std::string& name : names) bodies.push_back(BareBody(name, 100000.0));
        return bodies;
    }

    // The loader writes its example system into the data folder as it starts: a folder of this test's own,
    // never the player's or another test program's.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    SolarSystem system;
    SolarSystemLoader* loader = nullptr;
    WorldBaseManager* world = nullptr;
    BranchManager* branches = nullptr;
    WorldLocation* location = nullptr;
    Player* player = nullptr;
    StatsRecorder* recorder = nullptr;
};

// The whole built-in cast of bodies.
inline const std::vector<std::string> kAllBodies = {
    "Sun", "Mercury", "Venus", "Earth", "Moon", "Near_Earth_Asteroid", "Mars", "Phobos", "Deimos"};

}  // namespace Tavo::testing
