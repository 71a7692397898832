// Getting out of a crew part and back in during a flight.
#include "src/world/scene/CrewModule.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/world/RocketRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/GeneratedAssets.h"
#include "src/career/AstronautManager.h"
#include "src/app/services/GameManager.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/parts/Part.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"

#include "engine/audio/AudioFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderFields.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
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

constexpr double kRadius = 100000.0;

// A flat body.
testing::SolarSystem::Body FlatBody(const char* name, double gravity) {
    testing::SolarSystem::Body body = testing::BareBody(name, kRadius);
    body.gravity = gravity;
    return body;
}

// A rocket standing on a flat body with a crew part whose seats are an inner one (hatch 1 m right of the
// part) and an external one (hatch 1 m left), the player controller, the toast and a roster of two. The
// scene's origin is the body's surface at its top.
class CrewFlightTest : public ::testing::Test {
protected:
    // Wires the scene by hand: the managers, the roster and the rocket come before the crew part,
    // and Initialize runs only once the part has its seats, its rocket, a planet under it and one
    // driver step behind it.
    CrewFlightTest() {
        engine::SceneObject* managers = engine::SceneObject::Create("Flight");
        managers->AddComponent<CrewFlightGameManager>();
        view = managers->AddComponent<WorldView>();
        // WorldView::main is a static pointer, so it is set by hand here and cleared in the
        // destructor, or the next test would meet a view from this one.
        WorldView::main = view;
        controller = managers->AddComponent<World::PlayerController>();
        toast = managers->AddComponent<testing::ToastLines>();
        evaManager = managers->AddComponent<World::EvaManager>();
        roster = managers->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo"})
            roster->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));

        branches = managers->AddComponent<BranchManager>();
        rig = testing::RocketRig::Make();
        rocketStats = rig.rocket->sceneObject()->AddComponent<StatsRecorder>();
        rig.rocket->stats = rocketStats;
        rocketStats->Load(-1);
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
        // Just the external seat gets resources here, so it alone can hold a suit's fuel and
        // temperature; the inner seat is given nowhere to keep them.
        crew->seats[1].resources = suit;
        crew->SetRocket(rig.rocket);
        PlaceOn(FlatBody("Heavy", 9.8), {0, kRadius}, {});
        driver.Step();
        crew->Initialize();
    }
    ~CrewFlightTest() override {
        WorldView::main = nullptr;
        MsgDrawer::main = nullptr;
    }

    // The rocket stands at the scene's origin, at `position` round `body`.
    void PlaceOn(const testing::SolarSystem::Body& body, Double2 position, Double2 velocity) {
        // Replaces the whole solar system, so Planet pointers from an earlier call are no longer
        // valid. current and the rocket's location are renewed below.
        planets.emplace(std::vector<testing::SolarSystem::Body>{body});
        Planet& planet = (*planets)[body.name];
        current = &planet;
        const Location standing(0.0, &planet, position, velocity);
        rig.location->SetValue(standing);
        // The view looks at the rocket from here on, whatever it followed before.
        controller->switchOffset = {};
        controller->SmoothChangePlayer(rig.rocket, 0.0f);
        controller->switchOffset = {};
        view->SetViewLocation(standing);
        // Makes the rocket's global position the scene's origin, which Walker and Hatch rely on.
        // With the rocket at (0, 100000), the external hatch at scene (-1, 2) is (-1, 100002)
        // globally.
        view->positionOffset.SetValue(standing.position);
    }
    // The game's astronaut, its flight recorder one that lists what it is told.
    void UseAstronautTemplate() {
        engine::PhysicsFields::Register();
        engine::RenderFields::Register();
        engine::AudioFields::Register();
        WorldFields::Register();
        GeneratedAssets::AddResourceRoot();
        engine::SceneObject* root =
            engine::TemplateLoader::LoadFile(engine::Resources::root() / "World/Astronaut.template.json",
                                             "Astronaut.template.json", "Astronaut");
        ASSERT_NE(root, nullptr);
        auto* walker = root->GetComponent<Astronaut_EVA>();
        ASSERT_NE(walker, nullptr);
        evaManager->astronautTemplate = walker;
    }
    Planet& planet() const { return *current; }

    // An astronaut outside, its centre of mass at `centre` (scene), with control, as the player.
    Astronaut_EVA* Walker(const std::string& name, engine::Vector2 centre) {
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        // Inactive while the components are joined up, so nothing becomes active with its
        // location, body or resources still unset.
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
        eva->stats = object->AddComponent<StatsRecorder>();
        object->transform()->SetPosition({centre.x, centre.y - 1.1f, 0});  // feet below the centre of mass
        object->SetActive(true);
        eva->stats->Load(-1);
        eva->hasControl.SetValue(true);
        driver.Step();
        controller->SmoothChangePlayer(eva, 1.0f);
        return eva;
    }
    // Scene position of a seat's hatch: (1, 2) for seat 0 and (-1, 2) for seat 1. It adds only the
    // capsule's height, so it holds while the rocket stands unrotated at the scene's origin.
    engine::Vector2 Hatch(int seat) const {
        const engine::Vector2 local = crew->seats[seat].hatchPosition;
        return {local.x, kCapsuleHeight + local.y};
    }
    Player* CurrentPlayer() const { return controller->player.Value().Get(); }
    // The branches the recorder's current branch goes on from.
    std::pair<int, int> ParentsOf(const StatsRecorder& stats) const {
        // at() throws if the recorder's branch is not in the manager. A merge shows as both old
        // branch numbers, a split as the old number and -1.
        const Branch& branch = branches->branches.at(stats.branch);
        return {branch.parentA, branch.parentB};
    }

    static constexpr float kCapsuleHeight = 2.0f;
    engine::HeadlessDriver driver{kStep};
    std::optional<testing::SolarSystem> planets;
    Planet* current = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    testing::ToastLines* toast = nullptr;
    World::EvaManager* evaManager = nullptr;
    AstronautManager* roster = nullptr;
    testing::RocketRig rig;
    BranchManager* branches = nullptr;
    StatsRecorder* rocketStats = nullptr;
    Part* part = nullptr;
    CrewModule* crew = nullptr;
    Astronaut_Resources* suit = nullptr;
    // Members are set up before the constructor's body runs, so astronauts are already enabled
    // while the scene is built; the flag's own value comes back when the fixture ends.
    const BuildFeatureFlags::ScopedOverride astronautsOn{BuildFeatureFlags::DisableAstronauts, false};
};

struct BoardCase {
    const char* name;
    float distance;  // m from the hatch, sideways
    bool boards;
};

TEST_F(CrewFlightTest, AnAstronautBoardsOnlyFromWithinTwentyMetres) {
    // The refused case has to come first: it leaves seat 1 free, while the 19 m case fills it and
    // nothing empties it again.
    const BoardCase cases[] = {
        {"21 m away", 21.0f, false},
        {"19 m away", 19.0f, true},
    };
    for (const BoardCase& c : cases) {
        toast->lines.clear();
        const int before = rocketStats->branch;
        Astronaut_EVA* eva = Walker("Bo", Hatch(1) + engine::Vector2(-c.distance, 0));
        const int walked = eva->stats->branch;
        crew->BoardSeat(crew->seats[1]);
        EXPECT_EQ(crew->seats[1].HasAstronaut(), c.boards) << c.name;
        if (!c.boards) {
            EXPECT_EQ(toast->lines, std::vector<std::string>{"Cannot board from this far away"}) << c.name;
            EXPECT_EQ(CurrentPlayer(), eva) << c.name;
            EXPECT_EQ(rocketStats->branch, before) << c.name << ": no merge";
            continue;
        }
        EXPECT_TRUE(toast->lines.empty()) << c.name;
        EXPECT_EQ(crew->seats[1].Name(), "Bo") << c.name;
        EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), 0.4) << "the suit takes the jet pack's fuel";
        EXPECT_FLOAT_EQ(suit->temperature.Value(), 35.0f);
        // A merge starts a new rocket branch whose parents are the rocket's branch and the
        // astronaut's, both noted before boarding.
        EXPECT_EQ(ParentsOf(*rocketStats), std::pair(before, walked)) << c.name << ": the astronaut joined";
        EXPECT_EQ(CurrentPlayer(), rig.rocket) << c.name;
        EXPECT_TRUE(roster->GetAstronautByName("Bo")->alive) << c.name;
        EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::CrewWorld) << c.name;
        // The base mass of 1.0 plus 0.2 for the one astronaut aboard.
        EXPECT_FLOAT_EQ(part->mass.Value(), 1.2f) << c.name;
        // A Ref turns empty once its object is destroyed, which the raw pointer could not show.
        const engine::Ref<Astronaut_EVA> left(eva);
        driver.Step();
        EXPECT_FALSE(left) << c.name << ": the astronaut outside is gone";
    }
}

struct ExitCase {
    const char* name;
    double gravity;
    Double2 rocketAt;  // global
    int seat;          // the inner one's hatch is right of the part, the external one's left
    int side;          // which way round the planet the astronaut steps, 0 for staying at the hatch
};

TEST_F(CrewFlightTest, AnAstronautStepsOutOntoTheGroundBesideTheHatchOnlyWherePullIsStrongAndGroundNear) {
    UseAstronautTemplate();
    const double r = kRadius;
    // Each case that stays at the hatch breaks one condition alone: 1.6 on the ground is too weak
    // a pull, and 150 m up is too high at 9.8. side is the sign of the angle's change: the
    // external hatch lies left of a rocket at the top, where angles grow leftwards, hence +1, and
    // the inner one gives -1.
    const ExitCase cases[] = {
        {"gravity 9.8, on the ground", 9.8, {0, r}, 1, +1},
        {"gravity 9.8, inner seat", 9.8, {0, r}, 0, -1},
        {"gravity 1.6", 1.6, {0, r}, 1, 0},
        {"gravity 9.8, 150 m up", 9.8, {0, r + 150}, 1, 0},
        // The rocket just below the negative x axis, the hatch just above it: angles there jump by a turn.
        {"gravity 9.8, where the angle wraps", 9.8, {-r, -0.5}, 1, -1},
    };
    // Not zero, so a velocity taken over from the rocket can be told from the standstill expected
    // on the ground.
    const Double2 rocketMotion(3, 0);
    for (const ExitCase& c : cases) {
        PlaceOn(FlatBody(c.name, c.gravity), c.rocketAt, rocketMotion);
        const int before = rocketStats->branch;
        crew->SetAstronaut(crew->seats[c.seat], "Bo", 0.6, 80.0f);
        // Converted before ExitSeat, while the view is still centred on the rocket; the change of
        // player could move it.
        const Double2 hatch = WorldView::ToGlobalPosition(Hatch(c.seat));
        crew->ExitSeat(crew->seats[c.seat]);

        auto* eva = dynamic_cast<Astronaut_EVA*>(CurrentPlayer());
        ASSERT_NE(eva, nullptr) << c.name << ": the astronaut is the player";
        EXPECT_FALSE(crew->HasCrew()) << c.name;
        ASSERT_TRUE(eva->astronaut) << c.name;
        EXPECT_EQ(eva->astronaut.get(), roster->GetAstronautByName("Bo").get()) << c.name;
        const Location at = eva->location->Value();
        EXPECT_EQ(at.planet.Get(), &planet()) << c.name;
        // In the last case the hatch is at about (-100001, 1.5), 0.000015 rad short of pi, and the
        // rocket 0.000005 rad past it, which reads as just above -pi. Subtracting the raw angles
        // gives almost a full turn and the wrong sign; the true difference is -0.00002, so side is
        // -1.
        if (c.side != 0) {
            // 3 m of arc from the hatch, on the side away from the rocket.
            const double angle = hatch.AngleRadians() + c.side * 3.0 / hatch.magnitude();
            // The target lies on the surface and not at hatch height. In the first case the hatch
            // is 1 m left and the step adds 3 / 100002 rad, about 3 m more, so the astronaut
            // stands near (-4, 100000).
            EXPECT_NEAR((at.position - Double2::CosSin(angle, planet().Radius())).magnitude(), 0.0, 1e-6)
                << c.name;
            EXPECT_EQ(at.velocity, Double2(0, 0)) << c.name;
        } else {
            EXPECT_NEAR((at.position - hatch).magnitude(), 0.0, 1e-6) << c.name;
            EXPECT_EQ(at.velocity, rocketMotion) << c.name;
        }
        EXPECT_NEAR(eva->rb2d->rotation(), Astronaut_EVA::GetTargetAngle(at), 1e-3f) << c.name;
        // This flag hides the fixture's member of the same name. Both seats were given 0.6 and 80,
        // but from the inner seat the astronaut comes out with a fuel value of 1.0 and a
        // temperature of minus infinity.
        const bool suit = crew->seats[c.seat].externalSeat;
        EXPECT_DOUBLE_EQ(eva->resources->fuelPercent.Value(), suit ? 0.6 : 1.0) << c.name;
        EXPECT_EQ(eva->resources->Temperature(), suit ? 80.0f : -std::numeric_limits<float>::infinity())
            << c.name;
        ASSERT_NE(eva->stats, nullptr) << c.name;
        EXPECT_EQ(ParentsOf(*rocketStats), std::pair(before, -1)) << c.name << ": split";
        EXPECT_EQ(ParentsOf(*eva->stats), std::pair(before, -1)) << c.name;
        // The rocket's branch is numbered first: if it goes on as 5, the astronaut's is 6.
        EXPECT_EQ(eva->stats->branch, rocketStats->branch + 1) << c.name;
        const std::vector<std::vector<std::string>>& events =
            branches->branches.at(eva->stats->branch).logEvents;
        ASSERT_FALSE(events.empty()) << c.name;
        EXPECT_EQ(events.back()[0], "LeftCapsule") << c.name;
        EXPECT_EQ(events.back().back(), "Bo") << c.name;
        // Removed before the next PlaceOn, which replaces the planet this astronaut's location
        // points to.
        World::EvaManager::DestroyEVA(*eva, false);
        controller->SmoothChangePlayer(rig.rocket, 1.0f);
        driver.Step();
    }
}

struct RefusedBoardCase {
    const char* name;
    bool seatTaken;
    bool astronautHasControl;
    bool rocketIsPlayer;
};

TEST_F(CrewFlightTest, BoardingNeedsAFreeSeatAndAnAstronautInControl) {
    // Each row spoils one condition and leaves the other two in order, so a refusal has just that
    // cause.
    const RefusedBoardCase cases[] = {
        {"seat taken", true, true, false},
        {"astronaut without control", false, false, false},
        {"the rocket is the player", false, true, true},
    };
    for (const RefusedBoardCase& c : cases) {
        if (c.seatTaken) crew->SetAstronaut(crew->seats[1], "Ada", 1.0, 0.0f);
        const int before = rocketStats->branch;
        // Standing right at the hatch, so distance cannot be the reason for a refusal. Walker
        // gives control and makes the astronaut the player, so both are changed after it.
        Astronaut_EVA* eva = Walker("Bo", Hatch(1));
        eva->hasControl.SetValue(c.astronautHasControl);
        if (c.rocketIsPlayer) controller->SmoothChangePlayer(rig.rocket, 1.0f);
        crew->BoardSeat(crew->seats[1]);
        EXPECT_EQ(crew->seats[1].Name(), c.seatTaken ? "Ada" : "") << c.name;
        EXPECT_EQ(rocketStats->branch, before) << c.name << ": no merge";
        EXPECT_EQ(CurrentPlayer(), c.rocketIsPlayer ? static_cast<Player*>(rig.rocket) : eva) << c.name;
        // Ada from the first row would otherwise block the seat for the rows after it.
        crew->EmptySeats();
    }
}

}  // namespace
}  // namespace Tavo
