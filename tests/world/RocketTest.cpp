/*
 * Exercises a rocket's behaviour in a headless scene, from a bare component with no body or parts
 * up to a full rig with body, holder, input and throttle. The full-rig tests mostly run the same
 * way: build parts, hand them to the rig with SetChain, step the driver so that the physics
 * catches up, then read the body or the rocket. The driver's step equals the fixed physics step
 * there, so one Step is one physics step and the expected numbers can be worked out by hand. Some
 * services are reached through static `main` pointers or a replaceable static function, and the
 * fixtures put these back after each test. Derived fixtures add a planet with terrain for time
 * warp and a recorder for part clicks.
 */
#include "src/world/Rocket.h"

#include "src/career/RevertMenu.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/CannotClickModule.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/world/JointGroup.h"
#include "src/world/RocketManager.h"
#include "src/world/RocketResources.h"
#include "src/world/WorldFields.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Staging.h"
#include "src/world_base/Planet.h"
#include "src/parts/OrientationModule.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/ToastLines.h"
#include "tests/world/PartIdentities.h"
#include "tests/world/RocketRig.h"
#include "tests/world/RecordingClock.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/staging/StagingRig.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Rockets here are the bare component, without body, parts or input, for behaviour that has to
// work before the rest is wired. A quarter second per frame can be summed exactly in floating
// point.
class RocketTest : public ::testing::Test {
protected:
    Rocket* MakeRocket() { return engine::SceneObject::Create("Rocket")->AddComponent<Rocket>(); }

    engine::HeadlessDriver driver{0.25f};
};

TEST_F(RocketTest, CollisionImmunityCountsFromTheSceneTimeNow) {
    Rocket* rocket = MakeRocket();
    // Eight frames of 0.25 s bring the scene time to 2, so the immunity of 1.5 ends at 3.5: the
    // field holds an end time, not a duration.
    driver.StepFrames(8);
    ASSERT_FLOAT_EQ(engine::Time::timeSinceSceneLoad(), 2.0f);
    rocket->EnableCollisionImmunity(1.5f);
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 3.5f);
    // A later call replaces the time rather than adding to it.
    rocket->EnableCollisionImmunity(0.1f);
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 2.1f);
}

TEST_F(RocketTest, LocalPositionIsTheBodysWorldCentreOfMass) {
    Rocket* rocket = MakeRocket();
    engine::Transform* transform = rocket->transform();
    transform->SetPosition({10, 5, 0});
    transform->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // Without a body yet: the object's own position.
    EXPECT_EQ(rocket->LocalPosition(), engine::Vector2(10, 5));

    auto* body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    rocket->rb2d = body;
    body->SetCenterOfMass({2, 0});  // turned a quarter left: two up
    const engine::Vector2 position = rocket->LocalPosition();
    // The centre (2, 0) turned by 90 degrees is (0, 2), added to the object's (10, 5).
    EXPECT_NEAR(position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(position.y, 7.0f, 1e-5f);
    EXPECT_EQ(position, body->worldCenterOfMass());
}

// The rocket owns no parts and the joint is not among its joints, so each call has nothing to work
// on and must answer with empty results.
TEST_F(RocketTest, SplitHooksReportNothingUntilSplitsAreBuilt) {
    Rocket* rocket = MakeRocket();
    testing::PartIdentities<2> parts;
    const auto joint = std::make_shared<PartJoint>(parts[0], parts[1], engine::Vector2(0, 1));
    // Callers read the out values whatever happened.
    bool split = true;
    // Both out values start out wrong on purpose; a call that returned early without writing them
    // would fail the checks.
    Rocket* firstChild = rocket;
    JointGroup::DestroyJoint(joint, *rocket, split, firstChild);
    EXPECT_FALSE(split);
    EXPECT_EQ(firstChild, nullptr);

    std::vector<Rocket*> children;
    EXPECT_TRUE(JointGroup::RecreateRockets(*rocket, children).empty());
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(RocketManager::CreateRocket_Child(JointGroup(), *rocket, {}), nullptr);
}

// Code that asks for the cheats need not check for a menu first: with none in the scene, Current()
// still gives usable settings.
TEST(AbsentServices, WithoutTheCheatsMenuEveryCheatIsOff) {
    engine::HeadlessDriver driver;
    ASSERT_FALSE(World::CheatsMenu::main);
    const World::CheatSettings cheats = World::CheatsMenu::Current();
    for (bool on : {cheats.infiniteFuel, cheats.noAtmosphericDrag, cheats.unbreakableParts, cheats.noGravity,
                    cheats.noHeatDamage, cheats.noBurnMarks, cheats.infiniteBuildArea, cheats.partClipping})
        EXPECT_FALSE(on);
}

// --- the real rocket, wired as its template wires it --------------------------------------------------

using testing::RocketRig;
using testing::StandInRockets;

// Given to both the driver and the fixed time step. If the two differed, a Step could run no
// physics or several rounds of it, and the expected spins below would be off.
constexpr float kStep = 0.02f;  // s, one frame is one physics step
constexpr float kRadToDeg = 57.29578f;

using testing::RecordingClock;

// Base for tests with a fully wired rocket. Parts are made loose by the helpers and join a rocket
// when the rig's SetChain is called, so modules have to be added before that call.
class RealRocketTest : public ::testing::Test {
protected:
    // The driver member is already built when this body runs, so the time step is set in a running
    // engine.
    RealRocketTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        WorldFields::Register();
    }
    // The `main` pointers are static and outlast the test; left set, they would point into a scene
    // that no longer exists when the next test starts. This body runs before the driver member is
    // destroyed.
    ~RealRocketTest() override {
        MsgDrawer::main = nullptr;
        World::PlayerController::main = nullptr;
        WorldTime::main = nullptr;
    }

    // The mass is text, as it is an expression to be evaluated; one test below passes a division
    // by zero.
    static Part* MakePart(const std::string& name, const std::string& mass = "1") {
        return StandInRockets::MakePart(name, nullptr, mass);
    }
    static TorqueModule* AddTorque(Part& part, const std::string& torque) {
        auto* module = part.sceneObject()->AddComponent<TorqueModule>();
        module->torque.input = torque;
        return module;
    }
    static ControlModule* AddControl(Part& part, bool controlled) {
        auto* module = part.sceneObject()->AddComponent<ControlModule>();
        // Sets the module's local value. The rocket's own hasControl is worked out from its parts
        // when they are set on it.
        module->hasControl.localValue = controlled;
        return module;
    }
    // An engine of 1 tonne-force pushing along its part's up, switched on or off.
    static EngineModule* AddEngine(Part& part, bool on) {
        engine::SceneObject* object = engine::SceneObject::Create("Nozzle", part.transform());
        // The object stays inactive while the module's fields are filled in, so it first becomes
        // active with its thrust, its gimbal setting and its on state complete.
        object->SetActive(false);
        auto* module = object->AddComponent<EngineModule>();
        module->thrust.input = "1";
        module->ISP.input = "250";
        module->hasGimbal = false;
        module->engineOn.localValue = on;
        object->SetActive(true);
        return module;
    }

    engine::HeadlessDriver driver{kStep};
    // Declared after the driver because its initializer creates a scene object, which needs the
    // running engine.
    testing::ToastLines* toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
};

// Angular velocity counts counter-clockwise as positive, so a positive axis gives a negative spin.
// The light rocket gets 10 * 57.3 / 100 * 0.02 = 0.115 degrees per second.
TEST_F(RealRocketTest, TorqueTurnsAHeavyRocketSlowerAndAPositiveAxisClockwise) {
    struct Case {
        const char* mass;
        float expected;  // degrees per second after one step at full axis
    };
    const float torque = 10.0f;
    // For the heavy rocket the torque is also divided by 4^0.35, about 1.62, which gives 0.0088
    // degrees per second: some 13 times slower for 8 times the mass.
    for (const Case c : {Case{"100", -torque * kRadToDeg / 100.0f * kStep},
                         Case{"800", -(torque / std::pow(4.0f, 0.35f)) * kRadToDeg / 800.0f * kStep}}) {
        SCOPED_TRACE(c.mass);
        RocketRig rig = RocketRig::Make();
        Part* core = MakePart("Core", c.mass);
        AddTorque(*core, "10");
        rig.SetChain({core});
        rig.keys->turnAxis.SetValue(1.0f);
        driver.Step();
        EXPECT_FLOAT_EQ(rig.body->mass(), std::stof(c.mass));
        EXPECT_FLOAT_EQ(rig.rocket->output_TurnAxisTorque.Value(), 1.0f);
        // The tolerance scales with the expected value, as the two cases differ more than tenfold.
        EXPECT_NEAR(rig.body->angularVelocity(), c.expected, std::abs(c.expected) * 1e-4f);
        EXPECT_FLOAT_EQ(rig.rocket->output_TurnAxisWheels.Value(), 1.0f);
        // Removed at once, so that the next case does not share the scene with this rocket.
        engine::DestroyImmediate(rig.rocket->sceneObject());
    }
}

// With no turn input, a controlled rocket brakes its own spin. The wheels could cancel this small
// spin completely within one step, yet only nine tenths are taken off: 0.1 becomes 0.01.
TEST_F(RealRocketTest, WithControlASmallSpinLosesNinetyPercentPerStepWithoutItKeeps) {
    for (const bool controlled : {true, false}) {
        SCOPED_TRACE(controlled);
        RocketRig rig = RocketRig::Make();
        Part* core = MakePart("Core", "100");
        AddTorque(*core, "10");
        AddControl(*core, controlled);
        rig.SetChain({core});
        EXPECT_EQ(rig.rocket->hasControl.Value(), controlled);
        // A first step, so the body has its mass before the spin is set.
        driver.Step();
        // One step at full axis changes 10 * 57.3 / 100 * 0.02 = 0.115 deg/s, more than this spin.
        rig.body->SetAngularVelocity(0.1f);
        driver.Step();
        EXPECT_NEAR(rig.body->angularVelocity(), controlled ? 0.01f : 0.1f, 1e-5f);
        engine::DestroyImmediate(rig.rocket->sceneObject());
    }
}

// Each case takes away the source that ranked highest in the case before. A part's heading is the
// rocket's 20 degrees plus the part's turn plus 90 for its up direction: 20 + 10 + 90 = 120, 20 -
// 65 + 90 = 45 and 20 - 10 + 90 = 100. The last case is the rocket's plain rotation, 20, without
// the 90.
TEST_F(RealRocketTest, TheMapHeadingFollowsBurningEnginesThenIdleOnesThenControlThenTheRocket) {
    struct Case {
        bool burning, idle, control;
        float expected;
    };
    for (const Case c : {Case{true, true, true, 120.0f}, Case{false, true, true, 45.0f},
                         Case{false, false, true, 100.0f}, Case{false, false, false, 20.0f}}) {
        SCOPED_TRACE(c.expected);
        RocketRig rig = RocketRig::Make();
        rig.rocket->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 20));
        std::vector<Part*> parts;
        if (c.burning) {
            parts.push_back(MakePart("Burning"));
            parts.back()->orientation->orientation.SetValue(Orientation(1.0f, 1.0f, 10.0f));
            AddEngine(*parts.back(), true);
        }
        if (c.idle) {
            parts.push_back(MakePart("Idle"));
            parts.back()->orientation->orientation.SetValue(Orientation(1.0f, 1.0f, -65.0f));
            AddEngine(*parts.back(), false);
        }
        if (c.control) {
            parts.push_back(MakePart("Capsule"));
            parts.back()->orientation->orientation.SetValue(Orientation(1.0f, 1.0f, -10.0f));
            AddControl(*parts.back(), true);
        }
        // Also keeps the chain from being empty in the last case; a rocket without parts would be
        // destroyed.
        parts.push_back(MakePart("Plain"));
        rig.SetChain(parts);
        // The rocket turned 20 degrees, each part its own turn more; thrust points up the part.
        EXPECT_NEAR(rig.rocket->GetRotation(), c.expected, 1e-3f);
        engine::DestroyImmediate(rig.rocket->sceneObject());
    }
}

// The cut happens on the change from real-time physics to rails, and only if an engine is giving
// thrust at that moment.
TEST_F(RealRocketTest, RailsWarpCutsTheThrottleOfABurningRocketOnlyWhenItBegins) {
    auto* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    RocketRig rig = RocketRig::Make();
    Part* core = MakePart("Core");
    EngineModule* engine = AddEngine(*core, true);
    rig.SetChain({core});
    driver.Step();
    rig.throttle->throttleOn.SetValue(true);
    // Written by hand after the step, to make the engine count as burning.
    engine->throttle_Out.SetValue(0.5f);

    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(rig.throttle->throttleOn.Value());
    // Switched on again during the warp, so that the return to real time has something it could
    // wrongly cut.
    rig.throttle->throttleOn.SetValue(true);
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(rig.throttle->throttleOn.Value()) << "back to real time changes nothing";

    // Without a burning engine the warp leaves the throttle as it is.
    engine->throttle_Out.SetValue(0.0f);
    clock->realtimePhysics.SetValue(false);
    EXPECT_TRUE(rig.throttle->throttleOn.Value());
}

// The switch survives a change of parts as long as some part has an RcsModule, and is cleared as
// soon as none does.
TEST_F(RealRocketTest, NewPartsWithoutReactionControlSwitchItOff) {
    RocketRig rig = RocketRig::Make();
    Part* rcs = MakePart("RCS");
    rcs->sceneObject()->AddComponent<RcsModule>();
    rig.keys->rcs.SetValue(true);
    rig.SetChain({rcs});
    EXPECT_TRUE(rig.keys->rcs.Value());
    rig.SetChain({MakePart("Plain")});
    EXPECT_FALSE(rig.keys->rcs.Value());
}

// The scene and the orbit are set apart from each other here: the boxes decide whether the rocket
// touches terrain, while the location written by Place gives its height and speed. Each test can
// change one and leave the other.
class TimewarpTest : public RealRocketTest {
protected:
    // A rocket with a one-metre box 10 m above a 100 km Earth; its scene box touches a strip of terrain.
    void SetUp() override {
        clock = engine::SceneObject::Create("Clock")->AddComponent<RecordingClock>();
        rig = RocketRig::Make();
        Part* core = MakePart("Core");
        core->sceneObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        booster = AddBooster(*core);
        rig.SetChain({core});
        ground = engine::SceneObject::Create("Ground");
        ground->SetLayer(engine::Layers::Number("Celestial Body"));
        ground->AddComponent<engine::RigidBody>()->SetBodyType(engine::RigidBodyType::Static);
        ground->AddComponent<engine::BoxCollider>()->SetSize({10, 1});
        // The ground's box is 1 high, so its top is at -0.48, while the rocket's box reaches down
        // to -0.5. The overlap of 0.02 is what makes them touch.
        ground->transform()->SetPosition({0, -0.98f, 0});
        Place({0, earth().Radius() + 10}, {0, 0});
        // Contacts are found by the physics steps, so the rocket counts as touching terrain only
        // after stepping.
        driver.Step();
        driver.Step();
    }

    static BoosterModule* AddBooster(Part& part) {
        engine::SceneObject* object = engine::SceneObject::Create("Booster", part.transform());
        object->SetActive(false);
        auto* module = object->AddComponent<BoosterModule>();
        object->SetActive(true);
        // Switched off once its object is active; the test writes throttle_Out by hand to stand
        // for thrust.
        module->SetEnabled(false);
        return module;
    }

    void Place(Double2 position, Double2 velocity) {
        rig.location->SetValue(Location(&earth(), position, velocity));
    }
    Planet& earth() { return planets["Earth"]; }
    bool Ask() {
        // Cleared first, so that `said` holds only the reasons given for this one question.
        clock->said.clear();
        return rig.rocket->CanTimewarp(*toast, true);
    }

    testing::SolarSystem planets{{testing::BareBody("Earth", 100000.0)}};
    RecordingClock* clock = nullptr;
    RocketRig rig;
    BoosterModule* booster = nullptr;
    engine::SceneObject* ground = nullptr;
};

// Each refusal must give exactly one reason. The cases change a single thing at a time, speed,
// then thrust, then contact, so that the reason can be tied to it.
TEST_F(TimewarpTest, LowOverTheGroundOnlyARestingRocketWithoutThrustMayWarp) {
    auto& texts = TranslationState::current();
    // The resting cases mean nothing unless the boxes touch, so this is checked first.
    ASSERT_TRUE(rig.rocket->IsTouchingTerrain());
    EXPECT_TRUE(Ask());
    EXPECT_TRUE(clock->said.empty());

    Place({0, earth().Radius() + 10}, {1, 0});
    EXPECT_FALSE(Ask());
    EXPECT_EQ(clock->said,
              std::vector<std::string>{texts.Cannot_Timewarp_While_Moving_On_Surface().ToText()});
    Place({0, earth().Radius() + 10}, {0.1, 0});
    EXPECT_TRUE(Ask()) << "0.1 m/s counts as resting";

    // The rocket is still at 0.1 m/s and on the ground, which was allowed a moment ago, so thrust
    // alone is the cause.
    booster->throttle_Out.SetValue(1.0f);
    EXPECT_FALSE(Ask());
    EXPECT_EQ(clock->said, std::vector<std::string>{texts.Cannot_Timewarp_While_Accelerating().ToText()});
    booster->throttle_Out.SetValue(0.0f);

    // Hovering: the box lifted off the ground.
    rig.rocket->SetLocalPosition({0, 5});
    // The contact is only dropped when physics has run with the box in its new place, some 5 above
    // the ground.
    driver.Step();
    ASSERT_FALSE(rig.rocket->IsTouchingTerrain());
    EXPECT_FALSE(Ask());
    // The limit is a radius from the planet's centre; the message gives the height above the
    // surface in whole metres, with the fraction cut off.
    const int height =
        static_cast<int>(Planet::GetTimewarpRadius_AscendDescend(rig.location->Value()) - earth().Radius());
    EXPECT_EQ(clock->said, std::vector<std::string>{"below " + std::to_string(height)});
    // High up, hovering is no reason.
    Place({0, earth().Radius() + 50000}, {0, 0});
    EXPECT_TRUE(Ask());
}

// Records each use of parts and still carries it out, so a test can check both the request and its
// effect on the part.
class ClickTest : public RealRocketTest {
protected:
    void SetUp() override {
        rig = RocketRig::Make(RocketRig::Options{"Rocket", true});
        part = stageable.Make("Tank");
        rig.SetChain({part});
        // UseParts is a static function object shared by all rockets. It is saved before it is
        // replaced, and the recorder forwards to the saved one.
        keep = Rocket::UseParts;
        Rocket::UseParts = [this](bool fromStaging, const std::vector<Rocket::UsePair>& pairs) {
            used.push_back({fromStaging, pairs});
            return keep(fromStaging, pairs);
        };
    }
    // The recorder captures this fixture, so leaving it in place would let a later click call into
    // a destroyed object.
    void TearDown() override { Rocket::UseParts = keep; }

    struct Use {
        bool fromStaging;
        std::vector<Rocket::UsePair> pairs;
    };
    testing::StageableParts stageable;
    RocketRig rig;
    Part* part = nullptr;
    std::vector<Use> used;
    decltype(Rocket::UseParts) keep;
};

// OnClickPartHit returns true in each case, even when nothing is used: a refused click still
// counts as taken by the rocket.
TEST_F(ClickTest, AClickUsesThePartOnlyWithControlInPhysicsAndWithoutACannotClickModule) {
    const PartPolygonHit hit(part, nullptr);
    EXPECT_TRUE(rig.rocket->OnClickPartHit(hit));
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(toast->lines, std::vector<std::string>{"No control"});

    // The tank has no ControlModule, so the control is set on the rocket directly.
    rig.rocket->hasControl.SetValue(true);
    toast->lines.clear();
    EXPECT_TRUE(rig.rocket->OnClickPartHit(hit));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_FALSE(used[0].fromStaging);
    EXPECT_EQ(used[0].pairs, (std::vector<Rocket::UsePair>{{part, nullptr}}));
    EXPECT_EQ(testing::StageableParts::Recorder(*part).uses, 1);
    EXPECT_TRUE(toast->lines.empty());

    // Without simulation the rocket is out of physics mode, and the click is answered with a
    // message instead of a use.
    rig.body->SetSimulated(false);
    ASSERT_FALSE(rig.physics->PhysicsMode());
    EXPECT_TRUE(rig.rocket->OnClickPartHit(hit));
    EXPECT_EQ(used.size(), 1u);
    ASSERT_EQ(toast->lines.size(), 1u);
    EXPECT_NE(toast->lines[0].find("while timewarping"), std::string::npos) << toast->lines[0];

    rig.body->SetSimulated(true);
    part->sceneObject()->AddComponent<CannotClickModule>();
    Part* blocked = stageable.Make("Blocked");
    blocked->sceneObject()->AddComponent<CannotClickModule>();
    rig.SetChain({part, blocked});
    // SetChain works the control out anew from the parts, and neither of these has a
    // ControlModule. Without this line the click could be refused for lack of control and would
    // prove nothing about CannotClickModule.
    rig.rocket->hasControl.SetValue(true);
    EXPECT_TRUE(rig.rocket->OnClickPartHit(PartPolygonHit(blocked, nullptr)));
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(testing::StageableParts::Recorder(*blocked).uses, 0);
}

// A click in the world finds the part whose outline holds the point; the world pick measures the same way.
TEST_F(ClickTest, AWorldClickFindsThePartUnderItAndThePickMeasuresToItsOutline) {
    engine::SceneObject* object = engine::SceneObject::Create("Outline", part->transform());
    auto* outline = object->AddComponent<CustomPolygon>();
    // A square of side 1 around the part's own origin.
    outline->polygonVertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    outline->Output();
    rig.rocket->hasControl.SetValue(true);
    // Taken through the transform, so the test points follow the outline wherever the rig has put
    // the part.
    const engine::Vector3 centre = outline->transform()->TransformPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector2 inside(centre.x, centre.y);
    const engine::Vector2 outside = inside + engine::Vector2(3.0f, 0.0f);

    EXPECT_FALSE(rig.rocket->OnClickPart(outside)) << "no camera: no reach beyond the outline";
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(rig.rocket->OnClickPart(inside));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].pairs.front().first, part);

    // The pick gives a signed distance to the outline: the centre is 0.5 inside the nearest edge,
    // so -0.5, and the point 3 to the right is 3 - 0.5 = 2.5 outside.
    EXPECT_NEAR(rig.rocket->TryWorldSelect(inside), -0.5f, 1e-4f);
    EXPECT_NEAR(rig.rocket->TryWorldSelect(outside), 2.5f, 1e-4f);
    rig.rocket->partHolder->sceneObject()->SetActive(false);
    // With the holder inactive there is no outline to measure, and infinity can never be the
    // nearest pick.
    EXPECT_EQ(rig.rocket->TryWorldSelect(inside), std::numeric_limits<float>::infinity());
}

// Control outranks any amount of fuel: an empty rocket with control beats a full one without,
// though the full one is listed first.
TEST_F(RealRocketTest, TheBestControllableHasControlFirstThenFuelTiesKeepTheirOrder) {
    auto* controller = engine::SceneObject::Create("Controller")->AddComponent<World::PlayerController>();
    const auto fuel = testing::FuelNetwork::MakeResource();
    // A rocket of one tank filled to `fill`, with or without control.
    auto make = [&](const std::string& name, double fill, bool controlled) {
        RocketRig rig = RocketRig::Make(RocketRig::Options{name, false});
        Part* tank = testing::FuelNetwork::MakeTank(name + " Tank", fuel, 10.0, fill, {0, 0});
        AddControl(*tank, controlled);
        // Added before SetChain, which then builds the resource groups that the fuel comparison
        // depends on.
        rig.rocket->resources = rig.rocket->sceneObject()->AddComponent<RocketResources>();
        rig.SetChain({tank});
        EXPECT_EQ(rig.rocket->resources->globalGroups.size(), 1u);
        return rig.rocket;
    };
    Rocket* emptyControlled = make("Empty", 0.0, true);
    Rocket* fullUncontrolled = make("Full", 1.0, false);
    Rocket::SetPlayerToBestControllable({fullUncontrolled, emptyControlled});
    EXPECT_EQ(controller->player.Value().Get(), emptyControlled);

    Rocket* halfA = make("Half A", 0.5, true);
    Rocket* halfB = make("Half B", 0.5, true);
    // Run in both orders, so that the result cannot hang on the names or the order in which the
    // two were made.
    for (Rocket* first : {halfA, halfB}) {
        Rocket* second = first == halfA ? halfB : halfA;
        // For equals the comparison must be false both ways, as for any strict order; a true here
        // would let the later rocket replace the earlier.
        EXPECT_FALSE(Rocket::CompareControllable(first, second));
        Rocket::SetPlayerToBestControllable({first, second, fullUncontrolled});
        EXPECT_EQ(controller->player.Value().Get(), first) << "a tie keeps the earlier";
    }
    Rocket* fuller = make("Fuller", 0.75, true);
    // The fuller rocket is listed second, so it can only win by its 0.75 against 0.5.
    Rocket::SetPlayerToBestControllable({halfA, fuller});
    EXPECT_EQ(controller->player.Value().Get(), fuller);
}

// A physics body cannot work with a mass of zero or one that is not finite, so in both cases the
// body keeps the last usable value, 3.
TEST_F(RealRocketTest, AMasslessRocketKeepsItsLastMass) {
    RocketRig rig = RocketRig::Make();
    rig.SetChain({MakePart("Heavy", "3")});
    driver.Step();
    EXPECT_FLOAT_EQ(rig.body->mass(), 3.0f);
    Part* ghost = MakePart("Ghost", "0");
    // With one massless part at (0, 0) and the other at (0, 4), the plain mean is (0, 2), so
    // placing the centre at y = 10 puts the object at 8.
    ghost->SetPosition({0, 4});
    rig.SetChain({MakePart("Ghost", "0"), ghost});
    driver.Step();
    EXPECT_FLOAT_EQ(rig.body->mass(), 3.0f);
    // No weighted centre: the parts' mean centre stands in, for the body and for placing it.
    EXPECT_EQ(rig.body->centerOfMass(), engine::Vector2(0, 2));
    rig.rocket->SetLocalPosition({10, 10});
    EXPECT_NEAR(rig.rocket->transform()->position().y, 8.0f, 1e-4f);
    EXPECT_NEAR(rig.rocket->LocalPosition().y, 10.0f, 1e-4f);
    // Dividing by zero gives no finite mass; weighting the centre by it would put the body at an
    // undefined place.
    rig.SetChain({MakePart("Broken", "1 / 0")});
    driver.Step();
    EXPECT_FLOAT_EQ(rig.body->mass(), 3.0f);
    EXPECT_TRUE(std::isfinite(rig.body->centerOfMass().y));
}

// Leaving physics mode switches off the simulation, the spin and each collider, including those on
// inactive objects. If such a collider were passed over, it would be in the wrong state once its
// object was shown again.
TEST_F(RealRocketTest, OffPhysicsStopsTheBodyAndItsCollidersInactiveOnesToo) {
    RocketRig rig = RocketRig::Make();
    Part* a = MakePart("A");
    Part* b = MakePart("B");
    auto* solid = a->sceneObject()->AddComponent<engine::BoxCollider>();
    engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", b->transform());
    auto* sleeping = hidden->AddComponent<engine::BoxCollider>();
    hidden->SetActive(false);
    rig.SetChain({a, b});
    driver.Step();
    // A spin to lose: at rest, the check for zero below would pass without anything being stopped.
    rig.body->SetAngularVelocity(30.0f);

    rig.rocket->SetPhysicsMode(false);
    EXPECT_FALSE(rig.rocket->PhysicsMode());
    EXPECT_FALSE(rig.body->simulated());
    EXPECT_EQ(rig.body->angularVelocity(), 0.0f);
    EXPECT_FALSE(solid->enabled());
    EXPECT_FALSE(sleeping->enabled());

    rig.rocket->SetPhysicsMode(true);
    EXPECT_TRUE(rig.rocket->PhysicsMode());
    EXPECT_TRUE(solid->enabled());
    EXPECT_TRUE(sleeping->enabled());
}

// The part's parent changes at once, but its collider still belongs to the old body until physics
// has stepped.
TEST_F(RealRocketTest, PartsMovedToANewRocketsHolderJoinItsBodyAtTheNextStep) {
    RocketRig first = RocketRig::Make(RocketRig::Options{"First", false});
    Part* a = MakePart("A");
    Part* b = MakePart("B");
    auto* moved = b->sceneObject()->AddComponent<engine::BoxCollider>();
    first.SetChain({a, b});
    driver.Step();
    ASSERT_EQ(moved->attachedRigidBody(), first.body);

    RocketRig second = RocketRig::Make(RocketRig::Options{"Second", false});
    second.SetChain({b});
    // By now b hangs under the second holder; giving the first rocket its shorter chain must not
    // pull it back or remove it.
    first.SetChain({a});
    EXPECT_EQ(b->transform()->parent(), second.holder->transform());
    driver.Step();
    EXPECT_EQ(moved->attachedRigidBody(), second.body);
}

TEST_F(RealRocketTest, ThePlacedPositionIsTheCentreOfMassTurnedWithTheRocket) {
    RocketRig rig = RocketRig::Make();
    Part* low = MakePart("Low", "1");
    Part* high = MakePart("High", "3");
    // The centre of mass is (1 * 0 + 3 * 4) / 4 = 3 up the rocket.
    high->SetPosition({0, 4});
    rig.SetChain({low, high});
    rig.rocket->transform()->SetRotation(engine::Quaternion::Euler(0, 0, -90));
    // Centre (0, 3) turned a quarter clockwise: (3, 0) from the object.
    rig.rocket->SetLocalPosition({10, 10});
    // SetLocalPosition places the centre of mass, not the object, so the object ends at 10 - 3 =
    // 7. Ignoring the rotation would give (10, 7) instead.
    EXPECT_NEAR(rig.rocket->transform()->position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(rig.rocket->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rig.rocket->LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rig.rocket->LocalPosition().y, 10.0f, 1e-4f);
    rig.rocket->SetLocalVelocity({1, 2});
    rig.rocket->AddLocalVelocity({1, -1});
    // The second call adds to the first: (1, 2) + (1, -1).
    EXPECT_EQ(rig.rocket->LocalVelocity(), engine::Vector2(2, 1));
}

// The radius is the distance from the centre of mass to the farthest part, plus 3, and it limits
// how far the camera may be moved off the rocket.
TEST_F(RealRocketTest, TheSizeRadiusIsKeptForASecondAndBoundsTheCameraOffset) {
    RocketRig rig = RocketRig::Make();
    Part* low = MakePart("Low");
    Part* high = MakePart("High");
    high->SetPosition({0, 8});
    rig.SetChain({low, high});
    driver.Step();
    // The centre of mass at (0, 4): both parts 4 away, plus 3.
    EXPECT_FLOAT_EQ(rig.rocket->GetSizeRadius(), 7.0f);
    // Worked out anew, the centre would be at 10 and the radius 13; the old 7 shows that the value
    // from a moment ago is reused.
    high->SetPosition({0, 20});
    EXPECT_FLOAT_EQ(rig.rocket->GetSizeRadius(), 7.0f) << "cached";

    // Length 50, scaled down to the limit of 5 with its direction kept, which gives (3, 4).
    engine::Vector2 offset{30, 40};
    rig.rocket->ClampTrackingOffset(offset, 5.0f);  // limit 7 - 2 = 5
    EXPECT_NEAR(offset.x, 3.0f, 1e-5f);
    EXPECT_NEAR(offset.y, 4.0f, 1e-5f);
    // Length about 1.41, under the limit, so it is left exactly as it is.
    offset = {1, 1};
    rig.rocket->ClampTrackingOffset(offset, 5.0f);
    EXPECT_EQ(offset, engine::Vector2(1, 1));
    // The limit is the radius less the second argument over 2.5. Here that is 7 - 7.04, below
    // zero, and it must end as no offset at all instead of flipping the direction.
    rig.rocket->ClampTrackingOffset(offset, 7.0f * 2.5f + 0.1f);
    EXPECT_EQ(offset, engine::Vector2(0, 0));
}

// Control has to go at once, as the object itself lasts until the next step and can still be asked
// during the rest of the frame.
TEST_F(RealRocketTest, AGroupWithoutPartsDestroysTheRocketAndLosesControl) {
    RocketRig rig = RocketRig::Make();
    Part* capsule = MakePart("Capsule");
    AddControl(*capsule, true);
    rig.SetChain({capsule});
    ASSERT_TRUE(rig.rocket->hasControl.Value());
    // A reference that can be tested once the object is gone; the rig's plain pointer could not
    // be.
    engine::Ref<Rocket> rocket = rig.rocket;
    rocket->SetJointGroup(JointGroup());
    EXPECT_FALSE(rocket->hasControl.Value());
    EXPECT_TRUE(rig.holder->parts.empty());
    EXPECT_FALSE(rocket->sceneObject()->activeSelf()) << "out of the scene at once";
    driver.Step();
    EXPECT_FALSE(rocket);
}

}  // namespace
}  // namespace Tavo
