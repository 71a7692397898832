/*
 * Takes a wheel through its spin, grip and traction, and through the switches that turn its drive
 * on and off. UpdateSpin() turns the axis and the on switch into angularVelocity, GetGripFactor()
 * scales the grip by the gravity of the planet in view, and ApplyTraction() pushes the bodies and
 * moves the spin towards rolling. Some tests call these by hand with a fixed frame time, others
 * let the headless engine step the wheel, once on real ground. Clockwise spin is negative and
 * rolls the rover to the right.
 */
#include "src/parts/modules/WheelModule.h"

#include "src/builds/UndoManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/ToastLines.h"
#include "tests/parts/stats/StatsMenuBuilder.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;
using testing::StatsMenuBuilder;

constexpr float kFrame = 0.02f;

// The build scene's history, keeping the steps it was asked to record.
class WheelUndoHistory final : public UndoManager {
public:
    int steps = 0;
    std::size_t parts = 0;
    // Runs the change itself, since the edit arrives as a callback. A call counts as a step when
    // newStep is set.
    void RecordStatChangeStep(const std::vector<Part*>& changed, const std::function<void()>& change,
                              bool newStep) override {
        steps += newStep ? 1 : 0;
        parts = changed.size();
        change();
    }
};

class WheelModuleTest : public ::testing::Test {
protected:
    WheelModuleTest() { PartFields::Register(); }
    // The destructor body runs before the members are destroyed, so these global pointers are
    // cleared while the planets and the driver still exist.
    ~WheelModuleTest() override {
        MsgDrawer::main = nullptr;
        UndoManager::main = nullptr;
        WorldView::main = nullptr;
    }

    // A wheel of radius 0.5 on a rover body of `mass` tonnes.
    WheelModule* MakeWheel(float mass = 2.0f, const std::string& name = "Wheel") {
        SceneObject* rover = SceneObject::Create(name + " rover");
        Part* part = StandInRockets::MakePart(name, rover->transform());
        auto* wheel = part->sceneObject()->AddComponent<WheelModule>();
        // Round numbers keep the expected values easy to work out: full input adds 100 deg/s each
        // second, and idle braking takes off 0.05 x 100 = 5.
        wheel->power = 100.0f;
        wheel->traction = 1.0f;
        wheel->maxAngularVelocity = 300.0f;
        wheel->wheelSize = 0.5f;
        auto* body = rover->AddComponent<engine::RigidBody>();
        body->SetMass(mass);
        wheel->SetRb2d(body);
        return wheel;
    }

    // The view looks at a planet of the given surface gravity.
    void StandOn(double gravity) {
        // The running number gives repeated calls distinct planets. The view sits 1000 from the
        // centre, where the gravity is the one passed in: 9.8 gives a 2 tonne rover a grip of 0.1
        // x 9.8 = 0.98.
        planets.emplace_back(std::vector<testing::SolarSystem::Body>{
            {"Ground " + std::to_string(planets.size()), 1000.0, gravity, 20000.0, std::nullopt, 0.0, 0.0,
             0.0, -1, std::nullopt}});
        Planet& planet = planets.back()[planets.back().order.front()->codeName];
        if (!view) view = SceneObject::Create("View")->AddComponent<WorldView>();
        view->SetViewLocation(Location(&planet, Double2(0.0, 1000.0), Double2()));
    }

    static void Spin(WheelModule& wheel, float seconds) {
        // The slack of 1e-4 keeps rounding in t from adding a frame: 1 second is 50 steps and 0.1
        // second is 5.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) wheel.UpdateSpin(kFrame);
    }

    engine::HeadlessDriver driver{kFrame};
    // Kept for the whole test, because the view's location is built from a pointer into one of
    // these systems.
    std::vector<testing::SolarSystem> planets;
    WorldView* view = nullptr;
};

TEST_F(WheelModuleTest, WithoutInputTheWheelBrakesHarderWhenSwitchedOn) {
    struct Case {
        bool on;
        float afterOneSecond;
    };
    // At most 0.05 x power (off) or 0.25 x power (on) deg/s lost per second.
    const Case cases[] = {{false, 95.0f}, {true, 75.0f}};
    for (const Case& c : cases) {
        WheelModule* wheel = MakeWheel();
        wheel->on.SetValue(c.on);
        wheel->angularVelocity = 100.0f;
        Spin(*wheel, 1.0f);
        EXPECT_NEAR(wheel->angularVelocity, c.afterOneSecond, 1e-3f) << "on " << c.on;
        wheel->angularVelocity = -100.0f;
        Spin(*wheel, 1.0f);
        EXPECT_NEAR(wheel->angularVelocity, -c.afterOneSecond, 1e-3f) << "the other way, on " << c.on;
    }
}

TEST_F(WheelModuleTest, BrakingStopsTheWheelWithoutTurningItBack) {
    WheelModule* wheel = MakeWheel();
    wheel->on.SetValue(true);
    wheel->angularVelocity = 1.0f;
    // A frame may take off 0.25 x 100 x 0.02 = 0.5 deg/s, so the spin goes 1, 0.5, 0 and then has
    // three more frames in which it must not swing past 0.
    Spin(*wheel, 0.1f);
    EXPECT_EQ(wheel->angularVelocity, 0.0f);
}

TEST_F(WheelModuleTest, APausedFrameOrAPowerlessWheelResetsANaNSpinToRest) {
    WheelModule* wheel = MakeWheel();
    wheel->UpdateSpin(0.0f);  // 0 / 0: the braking input is not a number
    EXPECT_EQ(wheel->angularVelocity, 0.0f);

    wheel->angularVelocity = 50.0f;
    wheel->UpdateSpin(0.0f);
    EXPECT_EQ(wheel->angularVelocity, 50.0f) << "a paused frame changes no spin";

    // No power leads to the same 0 / 0 with a normal frame time. The rotation is checked too,
    // since a NaN angle added to it would spoil it for good.
    wheel->power = 0.0f;
    wheel->angularVelocity = 0.0f;
    wheel->UpdateSpin(kFrame);
    EXPECT_EQ(wheel->angularVelocity, 0.0f);
    EXPECT_FALSE(std::isnan(wheel->transform()->eulerAngles().z));
}

TEST_F(WheelModuleTest, FullInputDrivesTheSpinToItsLimitAndInTheAirItKeepsTurning) {
    WheelModule* wheel = MakeWheel();
    wheel->on.SetValue(true);
    wheel->SetTurnAxis(1.0f);  // positive input turns clockwise: rolling to the right
    // 100 deg/s per second for 2 seconds gives -200. Two more seconds would give -400, so the
    // limit of 300 has to hold it.
    Spin(*wheel, 2.0f);
    EXPECT_FLOAT_EQ(wheel->angularVelocity, -200.0f);
    Spin(*wheel, 2.0f);
    EXPECT_FLOAT_EQ(wheel->angularVelocity, -300.0f) << "stops at maxAngularVelocity";

    // Switched off, the input no longer drives it.
    wheel->on.SetValue(false);
    // One idle frame loses 0.05 x 100 x 0.02 = 0.1 deg/s, leaving -299.9.
    wheel->UpdateSpin(kFrame);
    EXPECT_FLOAT_EQ(wheel->angularVelocity, -300.0f + 0.05f * 100.0f * kFrame);

    // Touching nothing, the engine's frames turn the wheel but push nothing.
    wheel->on.SetValue(true);
    const float before = wheel->transform()->eulerAngles().z;
    driver.StepFrames(5);
    EXPECT_FLOAT_EQ(wheel->angularVelocity, -300.0f);
    // The angle can wrap at 360, so the difference is brought into -180 to 180. Five frames at
    // -300 deg/s turn the wheel by -30 degrees, well inside that range.
    const float turned = std::remainder(wheel->transform()->eulerAngles().z - before, 360.0f);
    EXPECT_NEAR(turned, -300.0f * kFrame * 5.0f, 0.01f);
    EXPECT_EQ(wheel->Rb2d()->velocity(), Vector2(0.0f, 0.0f));
}

TEST_F(WheelModuleTest, GripFollowsTheGravityAndIsTamedForALightRover) {
    WheelModule* rover = MakeWheel(2.0f, "Rover");        // k = 1 / 2 x 0.02 x 10 = 0.1
    // Untamed, k = 2 would give 2 x 9.8 = 19.6. The expected 0.49 is even less than the heavier
    // rover's 0.98, and both double when the gravity does.
    WheelModule* light = MakeWheel(0.1f, "Light rover");  // k = 2
    EXPECT_EQ(rover->GetGripFactor(kFrame), 0.0f) << "no planet in view, no grip";
    StandOn(9.8);
    EXPECT_FLOAT_EQ(rover->GetGripFactor(kFrame), 0.98f);
    EXPECT_FLOAT_EQ(light->GetGripFactor(kFrame), 0.49f);
    StandOn(19.6);
    EXPECT_FLOAT_EQ(rover->GetGripFactor(kFrame), 1.96f);
    EXPECT_FLOAT_EQ(light->GetGripFactor(kFrame), 0.98f);
}

TEST_F(WheelModuleTest, TractionPushesTowardsTheRimSpeedAndTheSpinTowardsRolling) {
    StandOn(9.8);
    WheelModule* wheel = MakeWheel();
    wheel->angularVelocity = -100.0f;  // clockwise: the rim at the ground moves left, the rover right
    auto* ground = SceneObject::Create("Other rover")->AddComponent<engine::RigidBody>();
    ground->SetMass(1.0f);
    // The contact lies 0.5 below the hub, and the surfaces have no other motion between them. The
    // whole rim speed is therefore slip, and the spin ends near -100 + 0.98 x 0.8727 = -99.145.
    wheel->ApplyTraction({0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -0.5f}, ground, kFrame);
    // Slip = 100 deg/s x 0.5 m = 0.8727 m/s; grip 0.98; the spin moves by their product towards 0.
    const float slip = 100.0f * 3.14159265f / 180.0f * 0.5f;
    EXPECT_NEAR(wheel->angularVelocity, -100.0f + 0.98f * slip, 1e-4f);
    // The push is read as velocity after the engine has stepped. Momentum must balance, so the 1
    // tonne body moves twice as fast as the 2 tonne rover, the other way.
    driver.Step();
    EXPECT_GT(wheel->Rb2d()->velocity().x, 0.0f);
    EXPECT_LT(ground->velocity().x, 0.0f) << "the other body is pushed back";
    EXPECT_NEAR(wheel->Rb2d()->velocity().x * 2.0f, -ground->velocity().x * 1.0f, 1e-5f);

    // Rolling without slip: no change.
    wheel->angularVelocity = -100.0f;
    // The contact now moves at -slip, which matches the rim's own motion and leaves nothing to
    // push. The null body is a contact that has no rigid body to push back.
    wheel->ApplyTraction({0.0f, 1.0f}, {-slip, 0.0f}, {0.0f, -0.5f}, nullptr, kFrame);
    EXPECT_NEAR(wheel->angularVelocity, -100.0f, 1e-3f);
}

// A rover standing on real ground: the contact reaches the wheel each step and full drive rolls it right.
TEST_F(WheelModuleTest, OnTheGroundFullDriveRollsTheRoverAlong) {
    StandOn(9.8);
    SceneObject* ground = SceneObject::Create("Ground");
    // The box is 1 high, so its top lies at y = 0. With the rover at 0.5 and a radius of 0.5 the
    // wheel starts just touching.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({1000.0f, 1.0f});

    SceneObject* rover = SceneObject::Create("Rover");
    rover->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    auto* body = rover->AddComponent<engine::RigidBody>();
    body->SetMass(2.0f);
    SceneObject* hub = SceneObject::Create("Wheel", rover->transform());
    hub->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
    auto* wheel = hub->AddComponent<WheelModule>();
    wheel->power = 400.0f;
    wheel->traction = 5.0f;
    wheel->maxAngularVelocity = 600.0f;
    wheel->wheelSize = 0.5f;
    wheel->on.SetValue(true);
    wheel->SetRb2d(body);
    wheel->SetTurnAxis(1.0f);
    // 100 frames are 2 seconds. The bounds checked afterwards are loose, since the exact speed
    // depends on how the contacts are solved.
    for (int i = 0; i < 100; ++i) {
        body->AddForce({0.0f, -9.8f * 2.0f});  // the game adds gravity itself
        driver.Step();
    }
    EXPECT_GT(body->velocity().x, 1.0f);
    EXPECT_LT(wheel->angularVelocity, 0.0f) << "turning clockwise";
}

TEST_F(WheelModuleTest, ToggleFlipsTheDriveAndSaysSo) {
    auto* toast = SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
    WheelModule* wheel = MakeWheel();
    wheel->ToggleEnabled();
    wheel->ToggleEnabled();
    EXPECT_FALSE(wheel->on.Value());
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"Rover wheel On", "Rover wheel Off"}));
}

TEST_F(WheelModuleTest, TheStatsToggleSetsEveryWheelToTheOppositeOfTheShownOne) {
    auto* undo = SceneObject::Create("Undo")->AddComponent<WheelUndoHistory>();
    std::vector<WheelModule*> group{MakeWheel(2.0f, "A"), MakeWheel(2.0f, "B"), MakeWheel(2.0f, "C")};
    // A is on, B off, C on. The row shows the first wheel, so one click switches the whole group
    // off; flipping each wheel by itself would turn B on.
    group[0]->on.SetValue(true);
    group[2]->on.SetValue(true);
    StatsMenu* menu = StatsMenuBuilder::Build();
    menu->Open(
        {}, [&](StatsMenu& m) { group.front()->Draw(group, m, PartDrawSettings::Build); }, true);
    driver.Step();
    engine::SceneObject* row = nullptr;
    for (const auto& object : menu->createdObjects)
        if (object->name() == "Toggle") row = object.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(StatsMenuBuilder::Text(row, "Label Text"), "Wheel on");
    row->GetComponentInChildren<ToggleButton>()->OnInputEnd(
        InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
    for (WheelModule* wheel : group) EXPECT_FALSE(wheel->on.Value());
    // A single step holds all three wheels, including B, whose value did not change.
    EXPECT_EQ(undo->steps, 1);
    EXPECT_EQ(undo->parts, 3u);
    menu->Close();

    // Rows are only queued on a menu that is not open.
    StatsMenu* queued = StatsMenuBuilder::Build();
    group.front()->Draw(group, *queued, PartDrawSettings::World);
    ASSERT_EQ(queued->rows.size(), 1u);
    EXPECT_EQ(queued->rows[0].priority, -1);
    // Emptied by hand, so that a row found after the next Draw() could come from PickGrid alone.
    queued->rows.clear();
    group.front()->Draw(group, *queued, PartDrawSettings::PickGrid);
    EXPECT_TRUE(queued->rows.empty()) << "the part picker shows no toggle";
}

}  // namespace
}  // namespace Tavo
