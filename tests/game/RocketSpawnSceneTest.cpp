// Rockets made by the rocket manager from the game's template and parts over the built-in solar system:
// designs spawned on the launch pad, rockets loaded from their saves, and rockets destroyed.
#include "src/world/RocketManager.h"

#include "src/career/CareerManager.h"
#include "src/app/services/GameManager.h"
#include "tests/parts/ListeningRevertMenu.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/WorldView.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// A career in which the probe is not unlocked.
class LockedProbes final : public CareerManager {
public:
    // The object carries the part's name without its variant, so a part made from "Probe_0_0" is
    // matched here as "Probe".
    bool HasPart(const Part& part) const override { return part.sceneObject()->name() != "Probe"; }
};

// Builds a small world by hand over the home scene: a view, a player controller, a clock, a revert
// menu that records its calls, and the rocket manager under test. The tests then call the
// manager's static methods and read the results from the game manager's rocket list.
class RocketSpawnTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        world = engine::SceneObject::Create("World");
        // The object stays inactive while components are added, so the manager wakes up only after
        // its template is set below. The check after activation shows the template has reached the
        // static field.
        world->SetActive(false);
        view = world->AddComponent<WorldView>();
        controller = world->AddComponent<World::PlayerController>();
        world->AddComponent<testing::StandInFlightScene>();
        // The branch is settled once, during set-up, so a fixture that wants flight has to raise
        // the flag before calling this method.
        if (flightClock) {
            clock = world->AddComponent<World::FlightWorldTime>();
            auto* ground = engine::SceneObject::Create("Terrain Colliders");
            ground->SetLayer(engine::Layers::Number("Celestial Body"));
            ground->AddComponent<TerrainColliderManager>();
        } else {
            clock = world->AddComponent<WorldTime>();
        }
        revert = world->AddComponent<testing::ListeningRevertMenu>();
        auto* manager = world->AddComponent<RocketManager>();
        manager->rocketTemplateObject = engine::Resources::Load<Rocket>("Rocket");
        ASSERT_TRUE(manager->rocketTemplateObject);
        world->SetActive(true);
        ASSERT_EQ(RocketManager::rocketTemplate.Get(), manager->rocketTemplateObject.Get());
        // Each offer of the revert menu is kept in order with its reason, so a test can check both
        // how often and why it was made.
        revert->heard = [this](Rocket& rocket, DestructionReason reason) {
            offered.emplace_back(&rocket, reason);
        };
        driver.Step();
    }

    std::vector<PartSave> Stack(const std::vector<std::string>& variants, float x) {
        return testing::StackedPartSaves(variants, x);
    }
    // Joins the stacks into one part list, so indexes in stages run on across them: after a first
    // stack of two parts, the first part of the second stack is index 2.
    static Blueprint Design(std::vector<std::vector<PartSave>> stacks, float rotation = 0) {
        std::vector<PartSave> all;
        for (std::vector<PartSave>& stack : stacks) all.insert(all.end(), stack.begin(), stack.end());
        return Blueprint(std::move(all), {}, 0, rotation, true);
    }

    static std::vector<Rocket*> Rockets() {
        std::vector<Rocket*> rockets;
        // References to rockets already destroyed test false and are left out. The order of the
        // list is kept, and tests rely on it when they pick a rocket by position.
        for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
            if (rocket) rockets.push_back(rocket.Get());
        return rockets;
    }
    static std::vector<std::string> PartNames(const Rocket& rocket) {
        std::vector<std::string> names;
        for (const Part* part : rocket.partHolder->parts) names.push_back(part->sceneObject()->name());
        return names;
    }
    // The joints of the rocket by part index.
    static std::vector<std::pair<int, int>> JointParts(const Rocket& rocket) {
        const std::vector<Part*>& parts = rocket.partHolder->parts;
        const auto index = [&](const Part* part) {
            // A part missing from the list would get the index one past the end, which shows up as
            // a mismatch when two lists of pairs are compared.
            return static_cast<int>(std::find(parts.begin(), parts.end(), part) - parts.begin());
        };
        std::vector<std::pair<int, int>> pairs;
        for (const JointGroup::Joint& joint : rocket.jointsGroup.joints)
            pairs.emplace_back(index(joint->a), index(joint->b));
        return pairs;
    }
    // Gives null both when there is no player and when the player is something other than a
    // rocket.
    Rocket* Player() const { return dynamic_cast<Rocket*>(controller->player.Value().Get()); }

    RocketSave PadSave(std::vector<PartSave> parts, std::vector<JointSave> joints) const {
        RocketSave save;
        save.rocketName = "Lander";
        save.location.address = "Earth";
        // The position is the pad's own, in planet coordinates, so the address has to name the
        // planet the pad stands on. Velocity and the other settings keep the save's defaults
        // unless a test sets them.
        save.location.position = Base::planetLoader->spaceCenter.LaunchPadLocation().position;
        save.parts = std::move(parts);
        save.joints = std::move(joints);
        return save;
    }

    bool flightClock = false;  // the flight clock and terrain colliders, for rockets that fly
    engine::SceneObject* world = nullptr;
    WorldView* view = nullptr;
    World::PlayerController* controller = nullptr;
    WorldTime* clock = nullptr;
    testing::ListeningRevertMenu* revert = nullptr;
    std::vector<std::pair<Rocket*, DestructionReason>> offered;
};

TEST_F(RocketSpawnTest, EachClusterBecomesARocketOnRailsAndTheControlledOneThePlayer) {
    struct Case {
        const char* name;
        std::vector<std::string> first, second;
        // Index of the rocket expected to be the player: the first controlled one, or rocket 0
        // when neither is controlled.
        int player;
    };
    const Case cases[] = {
        {"second controlled", {"Fuel Tank_0_0"}, {"Probe_0_0"}, 1},
        {"none controlled", {"Fuel Tank_0_0"}, {"Fuel Tank_0_0"}, 0},
        {"both controlled", {"Probe_0_0"}, {"Probe_0_0"}, 0},
    };
    for (const Case& c : cases) {
        // Clears the previous case's rockets at once, so the count of two below holds for this
        // case alone. Rockets() returns a copy, so destroying them does not disturb the loop.
        for (Rocket* rocket : Rockets()) engine::DestroyImmediate(rocket->sceneObject());
        // The second stack stands 10 units to the side, too far to join the first, which is why
        // one design gives two rockets.
        RocketManager::SpawnBlueprint(Design({Stack(c.first, 0), Stack(c.second, 10)}));
        const std::vector<Rocket*> rockets = Rockets();
        ASSERT_EQ(rockets.size(), 2u) << c.name;
        EXPECT_EQ(PartNames(*rockets[0]).size(), c.first.size()) << c.name;
        EXPECT_EQ(Player(), rockets[static_cast<std::size_t>(c.player)]) << c.name;
        for (Rocket* rocket : rockets) {
            EXPECT_FALSE(rocket->PhysicsMode()) << c.name;
            EXPECT_EQ(rocket->rocketName, "");
            EXPECT_FALSE(rocket->throttle->throttleOn.Value());
            EXPECT_EQ(rocket->throttle->throttlePercent.Value(), 0.5f);
            EXPECT_FALSE(rocket->arrowkeys->rcs.Value());
        }
    }
}

TEST_F(RocketSpawnTest, ADesignStandsCentredOnThePadWithItsStages) {
    Blueprint design = Design({Stack({"Solid Rocket Booster_0_0", "Probe_0_0"}, 3.3f)});
    // The second stage names part 1, which exists, and part 7, which a design of two parts does
    // not have.
    design.stages = {StageSave{1, {0}}, StageSave{2, {1, 7}}};
    RocketManager::SpawnBlueprint(design);
    const std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    Rocket& rocket = *rockets[0];
    EXPECT_EQ(Player(), &rocket);
    EXPECT_EQ(PartNames(rocket).size(), 2u);
    EXPECT_EQ(rocket.jointsGroup.joints.size(), 1u);
    // The view has to be on the pad's planet before the local positions below mean anything.
    EXPECT_EQ(view->ViewLocation().planet.Get(), Base::planetLoader->spaceCenter.Planet().Get());

    // On rails nothing places the rocket in the scene yet, and its parts are laid out round the first one:
    // put it where its location says, as loading it does.
    rocket.SetLocalPosition(WorldView::ToLocalPosition(rocket.location->position.Value()));
    engine::Rect bounds;
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, true, rocket.partHolder->parts));
    const Vector2 pad =
        WorldView::ToLocalPosition(Base::planetLoader->spaceCenter.LaunchPadLocation().position);
    // Moving in steps of 0.5 can leave the centre up to 0.25 from the pad; the extra 0.001 allows
    // for float rounding. The starting offset of 3.3 makes sure the design really has to be moved.
    EXPECT_LE(std::abs(bounds.center().x - pad.x), 0.25f + 1e-3f) << "moved on the half grid";
    EXPECT_LE(std::abs(bounds.yMin() - pad.y), 0.25f + 1e-3f);

    ASSERT_EQ(rocket.staging->stages.size(), 2u);
    EXPECT_EQ(rocket.staging->stages[1]->parts.size(), 1u) << "the index past the parts is skipped";
}

TEST_F(RocketSpawnTest, ATurnedDesignSpawnsTurnedAndTheBlueprintStaysAsItWas) {
    const Blueprint design = Design({Stack({"Fuel Tank_0_0", "Probe_0_0"}, 0.3f)}, 90);
    // Comparing the whole design as text catches a change to any saved field, not just to the
    // positions that spawning turns.
    const std::string before = JsonFiles::ToJson(design);
    RocketManager::SpawnBlueprint(design);
    EXPECT_EQ(JsonFiles::ToJson(design), before);

    const std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    const std::vector<Part*>& parts = rockets[0]->partHolder->parts;
    ASSERT_EQ(parts.size(), 2u);
    for (Part* part : parts) EXPECT_NEAR(part->orientation->orientation.Value().z, 90.0f, 1e-4f);
    // Turned anticlockwise: the probe that stood above the tank lies to its left.
    const Vector2 saved = design.parts[1].position - design.parts[0].position;
    // A quarter turn anticlockwise takes (x, y) to (-y, x): an offset of (0, 2) in the design
    // becomes (-2, 0) in the rocket. Differences are used because the rocket lays its parts out
    // from another origin.
    const Vector2 spawned = parts[1]->Position() - parts[0]->Position();
    EXPECT_NEAR(spawned.x, -saved.y, 1e-4f);
    EXPECT_NEAR(spawned.y, saved.x, 1e-4f);
}

TEST_F(RocketSpawnTest, ASaveLoadsWithItsSettingsJointsAndStages) {
    std::vector<PartSave> parts = Stack({"Fuel Tank_0_0", "Probe_0_0"}, 0);
    ASSERT_EQ(parts.size(), 2u);
    // The shift makes the saved offset differ from that of a neatly stacked pair, so an anchor
    // worked out from the parts' shapes would not match below.
    parts[1].position += Vector2(0.5f, 0.25f);  // moved since the joint was made
    RocketSave save = PadSave(parts, {{0, 1}});
    save.rotation = 30;
    save.angularVelocity = -4;
    save.throttleOn = true;
    save.throttlePercent = 0.75f;
    save.RCS = true;
    save.stages = {StageSave{1, {1}}};
    save.staging_EditMode = true;

    // Starts true so that the false expected afterwards proves the loader writes the flag, even
    // when no placeholder was needed.
    bool usedPlaceholder = true;
    RocketManager::LoadRocket(save, usedPlaceholder);
    EXPECT_FALSE(usedPlaceholder);
    const std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    Rocket& rocket = *rockets[0];
    EXPECT_EQ(rocket.rocketName, "Lander");
    EXPECT_TRUE(rocket.throttle->throttleOn.Value());
    EXPECT_EQ(rocket.throttle->throttlePercent.Value(), 0.75f);
    EXPECT_FALSE(rocket.arrowkeys->rcs.Value()) << "saved on, but no part has reaction control";
    EXPECT_NEAR(rocket.transform()->eulerAngles().z, 30.0f, 1e-3f);
    // A loaded rocket starts on rails, as a spawned one does, even with its throttle saved as on.
    EXPECT_FALSE(rocket.PhysicsMode());
    ASSERT_EQ(rocket.jointsGroup.joints.size(), 1u);
    EXPECT_EQ(rocket.jointsGroup.joints[0]->anchor, parts[1].position - parts[0].position)
        << "the anchor comes from the saved positions";
    ASSERT_EQ(rocket.staging->stages.size(), 1u);
    EXPECT_EQ(rocket.staging->stages[0]->parts.size(), 1u);
    EXPECT_TRUE(rocket.staging->editMode.Value());
    EXPECT_EQ(Player(), nullptr) << "loading picks no player";
}

TEST_F(RocketSpawnTest, DamagedOrForeignSavesLoadWhatTheyCan) {
    const std::vector<PartSave> parts = Stack({"Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"}, 0);
    ASSERT_EQ(parts.size(), 3u);

    RocketSave elsewhere = PadSave(parts, {{0, 1}});
    elsewhere.location.address = "Vulcan";
    // This save has an unknown part as well as an unknown planet, yet the flag comes back false.
    elsewhere.parts[0].name = "No Such Part";
    bool usedPlaceholder = true;
    RocketManager::LoadRocket(elsewhere, usedPlaceholder);
    EXPECT_FALSE(usedPlaceholder);
    EXPECT_TRUE(Rockets().empty()) << "no planet of that name: nothing loads";

    // Of the five joints {0, 1} and {1, 2} survive. {9, 2} points past the three parts, {-1, 0}
    // before them, and {1, 1} ties a part to itself.
    RocketManager::LoadRocket(PadSave(parts, {{0, 1}, {9, 2}, {1, 1}, {-1, 0}, {1, 2}}), usedPlaceholder);
    EXPECT_FALSE(usedPlaceholder);
    ASSERT_EQ(Rockets().size(), 1u);
    const std::vector<JointGroup::Joint>& joints = Rockets()[0]->jointsGroup.joints;
    ASSERT_EQ(joints.size(), 2u) << "joints outside the parts or onto the same part are skipped";
    EXPECT_EQ(PartNames(*Rockets()[0]).size(), 3u);

    // From here each successful load adds a rocket beside the earlier ones, so the newest is read
    // at the last index: 1 here, then 2.
    std::vector<PartSave> unknown = parts;
    unknown[2].name = "No Such Part";
    RocketManager::LoadRocket(PadSave(unknown, {{0, 1}, {1, 2}}), usedPlaceholder);
    EXPECT_FALSE(usedPlaceholder) << "a part no template names is no locked part";
    ASSERT_EQ(Rockets().size(), 2u);
    EXPECT_EQ(PartNames(*Rockets()[1]).size(), 3u) << "a placeholder keeps the unknown part's place";

    // Added after the loads above, which had to see the probe as available. The same three parts
    // that loaded without a placeholder now need one.
    world->AddComponent<LockedProbes>();
    RocketManager::LoadRocket(PadSave(parts, {{0, 1}, {1, 2}}), usedPlaceholder);
    EXPECT_TRUE(usedPlaceholder);
    ASSERT_EQ(Rockets().size(), 3u);
    EXPECT_EQ(PartNames(*Rockets()[2]).size(), 3u) << "a placeholder stands in for the locked probe";

    // The joint refers to parts that are not there; with an empty part list the load has to cope
    // with that and leave the count at three.
    RocketManager::LoadRocket(PadSave({}, {{0, 1}}), usedPlaceholder);
    EXPECT_EQ(Rockets().size(), 3u) << "a rocket of no parts takes itself out";
}

TEST_F(RocketSpawnTest, PartsLockedInThisWorldAreLeftOutOfASpawnedDesign) {
    // The career has to be in place before the spawn, since that is when locked parts are dropped.
    world->AddComponent<LockedProbes>();
    Blueprint design = Design({Stack({"Fuel Tank_0_0", "Probe_0_0", "Fuel Tank_0_0"}, 0)});
    // Indexes count the design as written: 1 is the locked probe and 2 the upper tank. Dropping
    // the probe must not shift the stage onto another part.
    design.stages = {StageSave{1, {1, 2}}};
    RocketManager::SpawnBlueprint(design);
    const std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u) << "the tanks were held together by the probe";
    EXPECT_EQ(PartNames(*rockets[0]), std::vector<std::string>{"Fuel Tank"});
    EXPECT_EQ(Player(), rockets[0]) << "nothing controlled: the first";
    // The stage held nothing of the lower tank's, so this rocket gets no stage rather than an
    // empty one.
    EXPECT_TRUE(rockets[0]->staging->stages.empty());
    ASSERT_EQ(rockets[1]->staging->stages.size(), 1u);
    EXPECT_EQ(rockets[1]->staging->stages[0]->parts.size(), 1u);
}

TEST_F(RocketSpawnTest, DestroyingTakesTheRocketOutAtOnceAndTheObjectAtTheFrameEnd) {
    RocketManager::SpawnBlueprint(Design({Stack({"Probe_0_0"}, 0), Stack({"Fuel Tank_0_0"}, 10)}));
    ASSERT_EQ(Rockets().size(), 2u);
    // These references turn false when their object is destroyed, which lets the checks after the
    // frame ask whether it is gone. A raw pointer would dangle there.
    const engine::Ref<Rocket> player = Rockets()[0];
    const engine::Ref<Rocket> other = Rockets()[1];
    ASSERT_EQ(Player(), player.Get());
    const engine::Ref<Part> part = player->partHolder->parts.at(0);

    RocketManager::DestroyRocket(*other, DestructionReason::Overheat);
    EXPECT_TRUE(offered.empty()) << "not the player";
    RocketManager::DestroyRocket(*player, DestructionReason::TerrainCollision);
    // The second call hits a rocket already on its way out. It must neither offer the menu again
    // nor replace the first reason.
    RocketManager::DestroyRocket(*player, DestructionReason::Overheat);
    ASSERT_EQ(offered.size(), 1u) << "offered once";
    EXPECT_EQ(offered[0].first, player.Get());
    EXPECT_EQ(offered[0].second, DestructionReason::TerrainCollision);

    EXPECT_TRUE(player) << "still there for its caller";
    EXPECT_FALSE(player->sceneObject()->activeSelf());
    EXPECT_TRUE(Rockets().empty());
    // Ending the frame is what really destroys the objects; until then the rocket is inactive and
    // off the list but can still be read.
    driver.Step();
    EXPECT_FALSE(player);
    EXPECT_FALSE(other);
    EXPECT_FALSE(part) << "its parts went with it";
}

TEST_F(RocketSpawnTest, LaunchLocationIsTheMassWeightedCentreAtRestOnThePadPlanet) {
    RocketManager::SpawnBlueprint(Design({Stack({"Fuel Tank_0_0", "Probe_0_0"}, 0)}));
    ASSERT_EQ(Rockets().size(), 1u);
    const JointGroup& group = Rockets()[0]->jointsGroup;
    // The expected centre is worked out here independently. With masses 3 and 1 at heights 0 and 4
    // the weighted height is 12 / 4 = 3 less than the top, that is 1, while the plain mean is 2.
    Vector2 sum{0, 0};
    Vector2 plain{0, 0};
    float mass = 0;
    for (Part* part : group.parts) {
        const Vector2 c = part->centerOfMass.Value();
        // A part's centre of mass is in its own coordinates, so it goes through the part's
        // transform before the sums, which are in scene coordinates.
        const engine::Vector3 scene = part->transform()->TransformPoint({c.x, c.y, 0});
        sum += Vector2(scene.x, scene.y) * part->mass.Value();
        plain += Vector2(scene.x, scene.y);
        mass += part->mass.Value();
    }
    // Guards the divisions below and shows that the weighted case is the one being tested.
    ASSERT_GT(mass, 0.0f);
    const Location at = RocketManager::GetLaunchLocation(group);
    EXPECT_EQ(at.planet.Get(), Base::planetLoader->spaceCenter.Planet().Get());
    EXPECT_EQ(at.velocity, Double2(0, 0));
    // The launch location is in planet coordinates; turning it back into scene coordinates makes
    // it comparable with the sums.
    const Vector2 local = WorldView::ToLocalPosition(at.position);
    EXPECT_NEAR(local.x, sum.x / mass, 1e-3f);
    EXPECT_NEAR(local.y, sum.y / mass, 1e-3f);

    // Without mass the plain mean serves.
    for (Part* part : group.parts) part->mass.SetValue(0.0f);
    const Vector2 massless = WorldView::ToLocalPosition(RocketManager::GetLaunchLocation(group).position);
    // Divided by 2 for the tank and the probe. With a total mass of zero the weighted formula
    // would divide by zero.
    EXPECT_NEAR(massless.x, plain.x / 2, 1e-3f);
    EXPECT_NEAR(massless.y, plain.y / 2, 1e-3f);
}

// The same world with the flight clock and terrain colliders, so rockets can leave their rails,
// rest on the ground and burn.
class RocketFlightSceneTest : public RocketSpawnTest {
protected:
    void SetUp() override {
        // Has to come before the base set-up, which reads the flag while it builds the world.
        flightClock = true;
        RocketSpawnTest::SetUp();
    }
    void RunFor(float seconds) {
        // Measured on the physics clock, so the length is simulated time and does not depend on
        // how fast the machine runs. The last step may go slightly past the end.
        const float end = engine::Time::fixedTime() + seconds;
        while (engine::Time::fixedTime() < end) driver.Step();
    }
};

// A probe on a booster, beside a capsule: two rockets that settle on the pad, turn under the player's input
// and steady again, burn their booster stage, and come back alike from a save.
TEST_F(RocketFlightSceneTest, ASpawnedDesignSettlesTurnsBurnsAndLoadsBack) {
    Blueprint design =
        Design({Stack({"Solid Rocket Booster_0_0", "Probe_0_0"}, 0), Stack({"Capsule_0_0"}, 8)});
    // Part 0 is the booster, the lowest part of the first column; the capsule, index 2, is in no
    // stage.
    design.stages = {StageSave{1, {0}}};
    RocketManager::SpawnBlueprint(design);
    std::vector<Rocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 2u);
    // Refers to the rocket itself, not to the vector's slot, so it stays good when the list is
    // read again after loading.
    Rocket& rocket = *rockets[0];
    ASSERT_EQ(Player(), &rocket);
    ASSERT_EQ(PartNames(rocket).size(), 2u);
    ASSERT_EQ(PartNames(*rockets[1]).size(), 1u);

    for (Rocket* each : rockets) {
        // The rockets load by the template's own distance, as the pad is near the view.
        ASSERT_NE(each->physics->loader.Get(), nullptr);
        EXPECT_EQ(each->physics->loader->loadDistance, 2500.0);
    }
    // Gives the rockets time to go from rails to physics and come to rest; the checks on speed and
    // time warp depend on both.
    RunFor(4);
    for (Rocket* each : rockets) {
        EXPECT_TRUE(each->PhysicsMode());
        EXPECT_LT(each->LocalVelocity().Magnitude(), 0.1f) << "resting";
    }
    EXPECT_TRUE(clock->CanTimewarp(false, false)) << "warp allowed on the pad";

    ASSERT_EQ(rocket.staging->stages.size(), 1u);
    Part* booster = rocket.staging->stages[0]->parts.at(0);
    const std::vector<BoosterModule*>& boosters = booster->GetModules<BoosterModule>();
    ASSERT_EQ(boosters.size(), 1u);
    // The probe on top does not cover the booster's exhaust end.
    EXPECT_EQ(rocket.throttle->throttlePercent.Value(), 0.5f);
    // The throttle is switched on before the booster is used, and its percentage is left at the
    // spawn default of 0.5, which the save is checked for later.
    rocket.throttle->throttleOn.SetValue(true);
    Rocket::UseParts(true, {{booster, nullptr}});
    RunFor(0.1f);
    EXPECT_GT(boosters[0]->throttle_Out.Value(), 0.0f) << "burning";
    EXPECT_FALSE(clock->CanTimewarp(false, false)) << "no warp under thrust";

    // Off the pad, where the ground no longer holds it.
    RunFor(1);
    EXPECT_GT(rocket.LocalVelocity().y, 1.0f) << "climbing";
    rocket.arrowkeys->turnAxis.SetValue(1);
    RunFor(0.1f);
    // Kept as the measure for the steadying check: a spin of -20 has to fall within 10 either way
    // once the axis is back at zero.
    const float spin = rocket.rb2d->angularVelocity();
    EXPECT_LT(spin, 0.0f) << "a positive axis turns clockwise";
    rocket.arrowkeys->turnAxis.SetValue(0);
    RunFor(0.2f);
    EXPECT_LT(std::abs(rocket.rb2d->angularVelocity()), std::abs(spin) * 0.5f) << "steadied";

    // Saved as the world keeps it, then loaded beside it.
    rocket.staging->editMode.SetValue(true);
    rocket.stats->branch = 4;
    RocketSave save = RocketSave::FromRocket(rocket);
    EXPECT_EQ(save.location.address, rocket.location->planet.Value()->codeName);
    // Exact comparison works because no step runs between making the save and reading the rocket.
    EXPECT_EQ(save.location.position, rocket.location->position.Value());
    EXPECT_EQ(save.location.velocity, rocket.location->velocity.Value());
    EXPECT_EQ(save.rotation, rocket.rb2d->rotation());
    EXPECT_EQ(save.angularVelocity, rocket.rb2d->angularVelocity());
    EXPECT_TRUE(save.throttleOn);
    EXPECT_EQ(save.throttlePercent, 0.5f);
    EXPECT_EQ(save.RCS, rocket.arrowkeys->rcs.Value());
    EXPECT_TRUE(save.staging_EditMode);
    EXPECT_EQ(save.branch, 4);
    const std::vector<Part*>& parts = rocket.partHolder->parts;
    ASSERT_EQ(save.parts.size(), parts.size());
    ASSERT_EQ(save.joints.size(), rocket.jointsGroup.joints.size());
    // A saved joint holds two indexes into the part list. Looking them up must give the same two
    // parts, on the same sides and in the same order as the live joints.
    for (std::size_t i = 0; i < save.joints.size(); ++i) {
        EXPECT_EQ(parts[static_cast<std::size_t>(save.joints[i].partIndex_A)],
                  rocket.jointsGroup.joints[i]->a);
        EXPECT_EQ(parts[static_cast<std::size_t>(save.joints[i].partIndex_B)],
                  rocket.jointsGroup.joints[i]->b);
    }
    // The new name tells the copy from the rocket it was made from, which still flies beside it.
    save.rocketName = "Again";
    save.staging_EditMode = false;
    bool usedPlaceholder = true;
    RocketManager::LoadRocket(save, usedPlaceholder);
    EXPECT_FALSE(usedPlaceholder);
    rockets = Rockets();
    ASSERT_EQ(rockets.size(), 3u);
    // The loaded rocket is appended to the list, after the booster rocket and the capsule.
    Rocket& loaded = *rockets[2];
    EXPECT_EQ(loaded.rocketName, "Again");
    EXPECT_EQ(PartNames(loaded), PartNames(rocket));
    // Joints are compared by part index because the two rockets own different part objects.
    EXPECT_EQ(JointParts(loaded), JointParts(rocket));
    ASSERT_EQ(loaded.staging->stages.size(), 1u);
    EXPECT_EQ(loaded.staging->stages[0]->parts.size(), 1u);
    // The two angles may differ by whole turns: 350 against -10 leaves 360, and the remainder
    // brings that to 0.
    EXPECT_NEAR(std::remainder(loaded.transform()->eulerAngles().z - save.rotation, 360.0f), 0.0f, 1e-3f);
    EXPECT_LT((loaded.location->position.Value() - save.location.position).magnitude(), 1.0);
    // Parts keep their places within the rocket exactly, so no tolerance is needed here, unlike
    // for the rocket's own place and angle.
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(loaded.partHolder->parts[i]->Position(), parts[i]->Position()) << i;
}

}  // namespace
}  // namespace Tavo
