// The astronaut outside a vehicle: when it may warp, its jump and jet-pack inputs, and its fuel.
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/world/RecordingClock.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::World {
namespace {

// Builds one astronaut in a headless engine and checks its decisions one at a time. The fixture
// links the astronaut to a location, a rigid body and a fuel store; a test then sets state such as
// airtime or fuel by hand, calls one method and reads the result. Messages arrive in two places:
// warp refusals in clock->said, fuel warnings in toast->lines. The message drawer, world time and
// cheats menu are reached through static pointers that outlive a test, so the fixture resets them
// after each one.
constexpr float kStep = 0.02f;

using testing::RecordingClock;

class AstronautTest : public ::testing::Test {
protected:
    AstronautTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        WorldFields::Register();
        clock = engine::SceneObject::Create("Clock")->AddComponent<RecordingClock>();
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        // Kept inactive while the components are added and linked to each other, so that
        // activation finds location, body and resources already in place.
        object->SetActive(false);
        location = object->AddComponent<WorldLocation>();
        body = object->AddComponent<engine::RigidBody>();
        eva = object->AddComponent<Astronaut_EVA>();
        eva->location = location;
        eva->rb2d = body;
        resources = object->AddComponent<Astronaut_Resources>();
        resources->astronaut = eva;
        eva->resources = resources;
        object->SetActive(true);
        // One step lets the start-up code run; the mass and centre of mass checked in the last
        // test are set by then.
        driver.Step();
    }
    // This body runs before the members are destroyed, so the statics are cleared while the driver
    // still exists and the next test can't pick up a pointer from this one.
    ~AstronautTest() override {
        MsgDrawer::main = nullptr;
        WorldTime::main = nullptr;
        CheatsMenu::main = nullptr;
    }

    Planet& earth() { return planets["Earth"]; }
    // On the surface of a flat Earth, moving at `speed` along it.
    void StandOnSurface(float speed) {
        // Positions count from the planet's centre, so this is 1 above the surface at the top of
        // the planet. The speed goes into both the location and the body to keep the two in
        // agreement.
        location->SetValue(Location(&earth(), {0, earth().Radius() + 1}, {speed, 0}));
        body->SetVelocity({speed, 0});
    }
    bool Ask() {
        // Cleared first, so that said holds just the answer to this question and not the refusals
        // of earlier ones.
        clock->said.clear();
        return eva->CanTimewarp(*toast, true);
    }

    // Declared before the other members, so it is built first and destroyed last, and it is
    // running when the constructor body creates objects.
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem planets{{testing::BareBody("Earth", 100000.0)}};
    RecordingClock* clock = nullptr;
    testing::ToastLines* toast = nullptr;
    WorldLocation* location = nullptr;
    engine::RigidBody* body = nullptr;
    Astronaut_EVA* eva = nullptr;
    Astronaut_Resources* resources = nullptr;
};

TEST_F(AstronautTest, OnlyAStillAstronautOnTheSurfaceMayWarp) {
    auto& texts = TranslationState::current();
    StandOnSurface(0.0f);
    EXPECT_TRUE(Ask());
    EXPECT_TRUE(clock->said.empty());

    StandOnSurface(0.5f);
    EXPECT_FALSE(Ask());
    EXPECT_EQ(clock->said,
              std::vector<std::string>{texts.Cannot_Timewarp_While_Moving_On_Surface().ToText()});

    StandOnSurface(0.0f);
    // Speed is back to zero, so the refusal that follows can come from the airtime alone. The
    // height is still 1 above the surface.
    eva->airtime = 0.1f;
    EXPECT_FALSE(Ask()) << "in the air below the warp height";
    ASSERT_EQ(clock->said.size(), 1u);
    EXPECT_EQ(clock->said[0].rfind("below ", 0), 0u);

    // Far above the warp height nothing near the ground matters.
    location->SetValue(Location(&earth(), {0, earth().Radius() * 10}, {5, 0}));
    // Airtime is still 0.1 and the speed is 5, either of which would refuse the warp near the
    // ground.
    EXPECT_TRUE(Ask());
}

TEST(AstronautLanding, AViolentLandingKillsAHardOneKnocksOverAGentleOneSlides) {
    using L = Astronaut_EVA::Landing;
    struct Case {
        const char* what;
        // A negative second number is motion into the ground: {20, -4} slides along at 20 while
        // coming down at 4.
        engine::Vector2 ground;  // along, away from the ground
        bool unbreakable;
        L expected;
    };
    // The rows bracket the limits. Straight down, 15 knocks over and 16 kills; with the same 4
    // downward, 20 along knocks over and 31 along kills. Unbreakable turns that last death into a
    // ragdoll and does not make it a slide.
    const std::vector<Case> cases{
        {"down at 4, along at 31", {31, -4}, false, L::Die},
        {"down at 4, along at 20", {20, -4}, false, L::Ragdoll},
        {"along at 31, unbreakable", {31, -4}, true, L::Ragdoll},
        {"straight down at 16", {0, -16}, false, L::Die},
        {"straight down at 15", {0, -15}, false, L::Ragdoll},
        {"down at 3", {0, -3}, false, L::Slide},
    };
    for (const Case& c : cases) {
        // The scene frame is the ground's turned by a quarter: only the speed is read from it.
        const engine::Vector2 scene{-c.ground.y, c.ground.x};
        EXPECT_EQ(Astronaut_EVA::LandingOutcome(scene, c.ground, c.unbreakable), c.expected) << c.what;
    }
}

TEST_F(AstronautTest, TheViewFramesAnAstronautLowerOnScreenTheHigherItIsOverTheTerrain) {
    // The target rises in a straight line from 0.42 on the ground to 0.5 at 100 up and is held at
    // both ends: at 50 it is 0.42 + 0.08 * 50 / 100 = 0.46. The -5 row covers a position below the
    // surface.
    for (const auto& [height, expected] : std::vector<std::pair<double, float>>{
             {-5, 0.42f}, {0, 0.42f}, {50, 0.46f}, {100, 0.5f}, {300, 0.5f}}) {
        location->SetValue(Location(&earth(), {0, earth().Radius() + height}, {}));
        EXPECT_NEAR(WorldView::FramingTarget(eva), expected, 1e-6f) << height;
    }
}

TEST_F(AstronautTest, ARagdollsCollidersMeetOnlyTheGroundUntilItStandsAgain) {
    // The collider sits on a child object, so the test shows that the layer change reaches the
    // astronaut's children too.
    engine::SceneObject* legs = engine::SceneObject::Create("Legs", body->transform());
    legs->AddComponent<engine::BoxCollider>()->SetSize({0.9f, 1.8f});
    eva->ragdollTime = 2.0f;
    eva->SetRagdoll(true);
    EXPECT_TRUE(eva->ragdoll);
    EXPECT_EQ(eva->ragdollTime, 0.0f);
    EXPECT_EQ(legs->layer(), engine::Layers::Number("Non Colliding Parts"));
    // Set again so that the second zero proves standing up restarts the timer as well, and is not
    // left over from the first reset.
    eva->ragdollTime = 2.0f;
    eva->SetRagdoll(false);
    EXPECT_FALSE(eva->ragdoll);
    EXPECT_EQ(eva->ragdollTime, 0.0f);
    EXPECT_EQ(legs->layer(), engine::Layers::Number("Astronaut"));
}

TEST_F(AstronautTest, ItIsListedWhileEnabledAndSelectedByItsCentreOfMass) {
    auto* manager = engine::SceneObject::Create("EVA Manager")->AddComponent<EvaManager>();
    // The manager was created after the astronaut had been enabled, so switching it off and on
    // makes it join the new manager's list.
    eva->SetEnabled(false);
    eva->SetEnabled(true);
    ASSERT_EQ(manager->eva.size(), 1u);
    EXPECT_EQ(manager->eva[0].Get(), eva);
    eva->SetEnabled(false);
    EXPECT_TRUE(manager->eva.empty());
    EvaManager::main = nullptr;

    body->transform()->SetPosition({10, 0, 0});
    const engine::Vector2 centre = body->worldCenterOfMass();
    // The offset (3, 4) is 5 long and the result is 4.5, so half a unit is taken off the distance
    // to the centre of mass.
    EXPECT_NEAR(eva->TryWorldSelect(centre + engine::Vector2{3, 4}), 4.5f, 1e-5f);
    body->SetEnabled(false);
    // Infinity makes an astronaut without an enabled body lose to any finite distance, even when
    // the point is exactly on its centre.
    EXPECT_EQ(eva->TryWorldSelect(centre), std::numeric_limits<float>::infinity());
}

TEST_F(AstronautTest, HoldingUpJumpsOnceUntilReleasedAndPressedAgain) {
    int jumps = 0;
    // Ten calls with the key held stand for ten steps. The first takes the jump and the other nine
    // are refused, because no release came between them.
    for (int i = 0; i < 10; ++i) jumps += eva->TakeJump(1.0f) ? 1 : 0;
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(eva->TakeJump(0.0f));
    EXPECT_TRUE(eva->TakeJump(1.0f));
    EXPECT_FALSE(eva->TakeJump(0.4f)) << "a light press is no press";
    EXPECT_TRUE(eva->TakeJump(0.6f)) << "the light press released the key";
}

TEST_F(AstronautTest, TheJetPackWaitsOutTheJumpThenFiresTheThrustersTheInputAsks) {
    using A = Astronaut_EVA;
    A::JetPackInput input;
    input.axis = {-1, 1};
    input.belowAscendRadius = false;

    eva->airtime = 0.3f;
    // The input asks for left and up throughout, so zeros here come from the airtime and not from
    // an idle stick.
    for (float level : eva->ThrusterLevelsFor(input, false)) EXPECT_EQ(level, 0.0f);
    eva->airtime = 0.6f;
    for (float level : eva->ThrusterLevelsFor(input, false)) EXPECT_EQ(level, 0.0f) << "0.6 s is not after";

    eva->airtime = 0.7f;
    A::ThrusterLevels levels = eva->ThrusterLevelsFor(input, false);
    // Slot 1 pushes left and slots 4 and 5 lift together. Away from the planet the lift is a plain
    // 1 each, without the gravity boost tested below.
    EXPECT_EQ(levels, (A::ThrusterLevels{0, 1, 0, 0, 1, 1}));

    eva->ragdoll = true;
    EXPECT_EQ(eva->ThrusterLevelsFor(input, false), A::ThrusterLevels{});
    eva->ragdoll = false;

    input.hasFuel = false;
    EXPECT_EQ(eva->ThrusterLevelsFor(input, false), A::ThrusterLevels{}) << "no fuel, no jet pack";
    EXPECT_EQ(eva->ThrusterLevelsFor(input, true), A::ThrusterLevels{})
        << "infinite fuel runs it, but an empty tank still gives no push";
}

TEST_F(AstronautTest, TheJetPackLiftsHarderNearAPlanetAndHoldsItsAttitude) {
    using A = Astronaut_EVA;
    struct Case {
        const char* what;
        A::JetPackInput input;
        A::ThrusterLevels expected;
    };
    // The lift rows fit 1 + g / 2 with gravity g held between 3 and 6: 4 gives 3, 9.8 counts as 6
    // and gives 4, and 1.6 counts as 3 and gives 2.5. The attitude rows fit 0.1 * (lean - spin /
    // 5), capped at 0.3 either way: lean 4 with spin 20 cancels to nothing. The sign picks the
    // diagonal pair, slots 2 and 5 or slots 3 and 4.
    const std::vector<Case> cases{
        {"up near a light world", {{0, 1}, true, true, 1.6f, 0, 0}, {0, 0, 0, 0, 2.5f, 2.5f}},
        {"up near Earth: capped at 6", {{0, 1}, true, true, 9.8f, 0, 0}, {0, 0, 0, 0, 4, 4}},
        {"up near a middling world", {{0, 1}, true, true, 4, 0, 0}, {0, 0, 0, 0, 3, 3}},
        {"down", {{0, -1}, true, true, 9.8f, 0, 0}, {0, 0, 1, 1, 0, 0}},
        {"right", {{1, 0}, true, false, 9.8f, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"a small lean", {{0, 0}, true, false, 9.8f, 1, 0}, {0, 0, 0.1f, 0, 0, 0.1f}},
        {"a big lean is capped", {{0, 0}, true, false, 9.8f, 100, 0}, {0, 0, 0.3f, 0, 0, 0.3f}},
        {"spinning the other way", {{0, 0}, true, false, 9.8f, 0, 50}, {0, 0, 0, 0.3f, 0.3f, 0}},
        {"spin matching the lean", {{0, 0}, true, false, 9.8f, 4, 20}, {}},
    };
    for (const Case& c : cases) {
        const A::ThrusterLevels got = A::JetPackLevels(c.input);
        for (int i = 0; i < A::ThrusterCount; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << c.what << " " << i;
    }
}

TEST_F(AstronautTest, BurningFuelWarnsAtEachMarkPassedAndWhenEmpty) {
    auto& texts = TranslationState::current();
    // Burning 0.02 takes the tank from 0.26 to 0.24, across the 0.25 mark, which gives one warning
    // and one stop of the clock.
    resources->fuelPercent.SetValue(0.26);
    resources->ConsumeFuel(0.02);
    EXPECT_NEAR(resources->fuelPercent.Value(), 0.24, 1e-12);
    EXPECT_EQ(toast->lines, std::vector<std::string>{"25% fuel remaining"});
    EXPECT_EQ(clock->stops, 1);

    toast->lines.clear();
    resources->fuelPercent.SetValue(0.6);
    // One large burn reports each mark it crosses, highest first. In doubles 0.6 - 0.55 comes out
    // a hair under 0.05, so the 5% mark counts as passed.
    resources->ConsumeFuel(0.55);
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"50% fuel remaining", "25% fuel remaining",
                                                      "10% fuel remaining", "5% fuel remaining"}));

    toast->lines.clear();
    resources->fuelPercent.SetValue(0.01);
    resources->ConsumeFuel(0.05);
    // Burning more than is left stops at exactly zero instead of going to -0.04, and the empty
    // message comes alone.
    EXPECT_EQ(resources->fuelPercent.Value(), 0.0);
    EXPECT_EQ(toast->lines, std::vector<std::string>{texts.Out_Of_Fuel().ToText()});

    toast->lines.clear();
    resources->fuelPercent.SetValue(0.5);
    resources->ConsumeFuel(0.0);
    EXPECT_TRUE(toast->lines.empty()) << "resting on a mark passes nothing";
}

TEST_F(AstronautTest, InfiniteFuelBurnsNothing) {
    auto* cheats = engine::SceneObject::Create("Cheats")->AddComponent<CheatsMenu>();
    cheats->settings.infiniteFuel = true;
    resources->fuelPercent.SetValue(0.26);
    resources->ConsumeFuel(0.5);
    // Compared exactly, because the stored value must be left untouched. Without the cheat this
    // burn would empty the tank.
    EXPECT_EQ(resources->fuelPercent.Value(), 0.26);
    EXPECT_TRUE(toast->lines.empty());
    EXPECT_EQ(clock->stops, 0);
}

TEST_F(AstronautTest, AtStartItWeighsAsAnAstronautAndItsStrongestThrusterSetsItsLoudness) {
    EXPECT_FLOAT_EQ(body->mass(), 0.2f);
    EXPECT_EQ(body->centerOfMass(), (engine::Vector2{0.0f, 1.1f}));
    // No input has been given yet, so the strongest thruster level is zero.
    EXPECT_EQ(eva->MaxThrusterLevel(), 0.0f);
}

}  // namespace
}  // namespace Tavo::World
