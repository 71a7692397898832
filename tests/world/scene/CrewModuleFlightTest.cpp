// Getting out of a crew part and back in during a flight.
#include "src/world/scene/CrewModule.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/world/RocketRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/services/AstronautManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/StatsRecorder.h"
#include "src/parts/Part.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::Astronaut_EVA;
using World::Astronaut_Resources;
using World::BuildFeatureFlags;

constexpr float kStep = 0.02f;

class CrewFlightGameManager : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// A flight recorder that lists what it was told.
class CrewStatsLog : public StatsRecorder {
public:
    std::vector<std::string> said;
    void OnSplit(StatsRecorder& parent, StatsRecorder& child) override {
        said.push_back(std::string("split ") + Who(parent) + " > " + Who(child));
    }
    void OnMerge(StatsRecorder& into, StatsRecorder& merged) override {
        said.push_back(std::string("merge ") + Who(merged) + " > " + Who(into));
    }
    void OnLeaveCapsule(const std::string& name) override { said.push_back("left " + name); }

private:
    static const char* Who(const StatsRecorder& stats) {
        return stats.GetComponent<Rocket>() ? "rocket" : "astronaut";
    }
};

// A flat body of 100 km radius.
testing::SolarSystem::Body FlatBody(const char* name, double gravity) {
    testing::SolarSystem::Body body = testing::BareBody(name, 100000.0);
    body.gravity = gravity;
    return body;
}

// A rocket standing on a flat body with a crew part whose seats are an inner one (hatch 1 m right of the
// part) and an external one (hatch 1 m left), the player controller, the toast and a roster of two. The
// scene's origin is the body's surface at its top.
class CrewFlightTest : public ::testing::Test {
protected:
    CrewFlightTest() {
        engine::SceneObject* managers = engine::SceneObject::Create("Flight");
        managers->AddComponent<CrewFlightGameManager>();
        view = managers->AddComponent<WorldView>();
        WorldView::main = view;
        controller = managers->AddComponent<World::PlayerController>();
        toast = managers->AddComponent<testing::ToastLines>();
        evaManager = managers->AddComponent<World::EvaManager>();
        roster = managers->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo"})
            roster->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));

        rig = testing::RocketRig::Make();
        rocketStats = rig.rocket->sceneObject()->AddComponent<CrewStatsLog>();
        rig.rocket->stats = rocketStats;
        engine::SceneObject* capsule = engine::SceneObject::Create("Capsule", rig.holder->transform());
        capsule->transform()->SetLocalPosition({0, kCapsuleHeight, 0});
        part = capsule->AddComponent<Part>();
        crew = capsule->AddComponent<CrewModule>();
        crew->baseMass = 1.0f;
        crew->seats.resize(2);
        crew->seats[0].hatchPosition = {1, 0};
        crew->seats[1].hatchPosition = {-1, 0};
        crew->seats[1].externalSeat = true;
        suit = capsule->AddComponent<Astronaut_Resources>();
        crew->seats[1].resources = suit;
        crew->SetRocket(rig.rocket);
        PlaceOn(FlatBody("Heavy", 9.8));
        driver.Step();
        crew->Initialize();
    }
    ~CrewFlightTest() override {
        WorldView::main = nullptr;
        MsgDrawer::main = nullptr;
    }

    // The rocket stands at the scene's origin, still, on `body`.
    void PlaceOn(const testing::SolarSystem::Body& body) {
        planets.emplace(std::vector<testing::SolarSystem::Body>{body});
        Planet& planet = (*planets)[body.name];
        current = &planet;
        view->positionOffset.SetValue(Double2(0, planet.Radius()));
        rig.location->SetValue(Location(0.0, &planet, {0, planet.Radius()}, rocketVelocity));
    }
    Planet& planet() const { return *current; }

    // An astronaut outside, its centre of mass at `centre` (scene), with control, as the player.
    Astronaut_EVA* Walker(const std::string& name, engine::Vector2 centre) {
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        object->SetActive(false);
        auto* location = object->AddComponent<WorldLocation>();
        location->SetValue(Location(&planet(), WorldView::ToGlobalPosition(centre), {}));
        auto* body = object->AddComponent<engine::RigidBody>();
        auto* eva = object->AddComponent<Astronaut_EVA>();
        eva->location = location;
        eva->rb2d = body;
        eva->astronaut = roster->GetAstronautByName(name);
        auto* resources = object->AddComponent<Astronaut_Resources>();
        resources->astronaut = eva;
        resources->fuelPercent.SetValue(0.4);
        resources->temperature.SetValue(35.0f);
        eva->resources = resources;
        eva->stats = object->AddComponent<CrewStatsLog>();
        object->transform()->SetPosition({centre.x, centre.y - 1.1f, 0});  // feet below the centre of mass
        object->SetActive(true);
        eva->hasControl.SetValue(true);
        driver.Step();
        controller->SmoothChangePlayer(eva, 1.0f);
        return eva;
    }
    engine::Vector2 Hatch(int seat) const {
        const engine::Vector2 local = crew->seats[seat].hatchPosition;
        return {local.x, kCapsuleHeight + local.y};
    }
    Player* CurrentPlayer() const { return controller->player.Value().Get(); }

    static constexpr float kCapsuleHeight = 2.0f;
    engine::HeadlessDriver driver{kStep};
    std::optional<testing::SolarSystem> planets;
    Planet* current = nullptr;
    Double2 rocketVelocity{0, 0};
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    testing::ToastLines* toast = nullptr;
    World::EvaManager* evaManager = nullptr;
    AstronautManager* roster = nullptr;
    testing::RocketRig rig;
    CrewStatsLog* rocketStats = nullptr;
    Part* part = nullptr;
    CrewModule* crew = nullptr;
    Astronaut_Resources* suit = nullptr;
    const BuildFeatureFlags::ScopedOverride astronautsOn{BuildFeatureFlags::DisableAstronauts, false};
};

struct BoardCase {
    const char* name;
    float distance;  // m from the hatch, sideways
    bool boards;
};

TEST_F(CrewFlightTest, AnAstronautBoardsOnlyFromWithinTwentyMetres) {
    const BoardCase cases[] = {
        {"21 m away", 21.0f, false},
        {"19 m away", 19.0f, true},
    };
    for (const BoardCase& c : cases) {
        toast->lines.clear();
        rocketStats->said.clear();
        Astronaut_EVA* eva = Walker("Bo", Hatch(1) + engine::Vector2(-c.distance, 0));
        crew->BoardSeat(crew->seats[1]);
        EXPECT_EQ(crew->seats[1].HasAstronaut(), c.boards) << c.name;
        if (!c.boards) {
            EXPECT_EQ(toast->lines, std::vector<std::string>{"Cannot board from this far away"}) << c.name;
            EXPECT_EQ(CurrentPlayer(), eva) << c.name;
            EXPECT_TRUE(rocketStats->said.empty()) << c.name;
            continue;
        }
        EXPECT_TRUE(toast->lines.empty()) << c.name;
        EXPECT_EQ(crew->seats[1].Name(), "Bo") << c.name;
        EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), 0.4) << "the suit takes the jet pack's fuel";
        EXPECT_FLOAT_EQ(suit->temperature.Value(), 35.0f);
        EXPECT_EQ(rocketStats->said, std::vector<std::string>{"merge astronaut > rocket"}) << c.name;
        EXPECT_EQ(CurrentPlayer(), rig.rocket) << c.name;
        EXPECT_TRUE(roster->GetAstronautByName("Bo")->alive) << c.name;
        EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::CrewWorld) << c.name;
        EXPECT_FLOAT_EQ(part->mass.Value(), 1.2f) << c.name;
    }
}

struct RefusedBoardCase {
    const char* name;
    bool seatTaken;
    bool astronautHasControl;
    bool rocketIsPlayer;
};

TEST_F(CrewFlightTest, BoardingNeedsAFreeSeatAndAnAstronautInControl) {
    const RefusedBoardCase cases[] = {
        {"seat taken", true, true, false},
        {"astronaut without control", false, false, false},
        {"the rocket is the player", false, true, true},
    };
    for (const RefusedBoardCase& c : cases) {
        if (c.seatTaken) crew->SetAstronaut(crew->seats[1], "Ada", 1.0, 0.0f);
        Astronaut_EVA* eva = Walker("Bo", Hatch(1));
        eva->hasControl.SetValue(c.astronautHasControl);
        if (c.rocketIsPlayer) controller->SmoothChangePlayer(rig.rocket, 1.0f);
        crew->BoardSeat(crew->seats[1]);
        EXPECT_EQ(crew->seats[1].Name(), c.seatTaken ? "Ada" : "") << c.name;
        EXPECT_TRUE(rocketStats->said.empty()) << c.name;
        EXPECT_EQ(CurrentPlayer(), c.rocketIsPlayer ? static_cast<Player*>(rig.rocket) : eva) << c.name;
        crew->EmptySeats();
    }
}

}  // namespace
}  // namespace Tavo
