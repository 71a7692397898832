/*
 * Flies a small rocket of one tank and a column of RCS blocks, and checks which thrusters fire for
 * a given input, the push they give and the fuel they draw. Build must come first, since it
 * creates the blocks, the body and the fuel network; SwitchOn then sets the switch that all blocks
 * of the rocket share. Inputs stay in force until changed, and each driver step turns them into
 * thrust. Other tests cover the switch's messages, running dry and the statistics.
 */
#include "src/parts/modules/RcsModule.h"

#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/Arrowkeys.h"
#include "src/world/UsePartData.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/ToastLines.h"
#include "tests/parts/stats/StatsMenuBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::FuelNetwork;
using testing::StandInRockets;

constexpr float kStep = 0.02f;
constexpr float kThrust = 0.1f;  // t per thruster
constexpr float kMass = 2.0f;    // t, the whole rocket

// A tank on top of RCS blocks, on a rocket with a body and arrow keys. Each block is a unit square with
// four thrusters a quarter turn apart (right, up, left, down) acting at its middle.
class RcsModuleTest : public ::testing::Test {
protected:
    RcsModuleTest() { PartFields::Register(); }
    // The drawer pointer is static, so it is cleared to keep it from outliving this test's toast
    // object.
    ~RcsModuleTest() override { MsgDrawer::main = nullptr; }

    // Comes before the members below that create scene objects, so the engine is running when they
    // do.
    engine::HeadlessDriver driver{kStep};
    StandInRockets rockets;
    testing::ToastLines* toast = SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource();
    Rocket* rocket = nullptr;
    std::vector<RcsModule*> blocks;

    // Parts and joints come first, then the rocket with its arrow keys and body, then the blocks'
    // links to it, then the fuel network, and at last one step. The blocks read the rocket when
    // they start, so the step has to be last.
    void Build(int blockCount = 1, double fuelUnits = 10.0, bool player = true) {
        std::vector<Part*> parts{FuelNetwork::MakeTank("Tank", fuel, fuelUnits, 1.0, {0.0f, 0.0f})};
        std::vector<std::pair<int, int>> joints;
        for (int i = 0; i < blockCount; ++i) {
            Part* part = FuelNetwork::MakeConsumer("RCS " + std::to_string(i), {{fuel}},
                                                   {0.0f, -1.0f - static_cast<float>(i)});
            auto* block = part->sceneObject()->AddComponent<RcsModule>();
            block->directionAngleThreshold = 45.0f;
            block->torqueAngleThreshold = 30.0f;
            block->thrust = kThrust;
            block->ISP = 200.0f;
            block->thrustPosition = {0.5f, 0.5f};
            // Points at the flow on the block's own part, so the tests can read the mass flow
            // through it.
            block->source = &FuelNetwork::FlowOf(*part);
            for (Vector2 normal : {Vector2(1, 0), Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1)}) {
                SceneObject* nozzle = SceneObject::Create("Nozzle", part->transform());
                block->thrusters.push_back({normal, nozzle->AddComponent<MoveModule>()});
            }
            parts.push_back(part);
            // Part 0 is the tank and block i is part i + 1, so the joints form a chain: tank to
            // first block, first to second, and so on.
            joints.emplace_back(i, i + 1);
            blocks.push_back(block);
        }
        rocket = rockets.MakeRocket(parts, joints);
        rocket->arrowkeys = rocket->sceneObject()->AddComponent<Arrowkeys>();
        auto* body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
        body->SetMass(kMass);
        // The centre of mass straight above the first block's middle, 2.5 up.
        body->SetCenterOfMass({0.5f, 2.0f});
        rocket->rb2d = body;
        for (RcsModule* block : blocks) {
            block->SetRocket(rocket);
            block->SetIsPlayer(player);
        }
        // Needs the finished rocket, because fuel reaches the blocks through its joints.
        FuelNetwork::Rebuild(*rocket);
        driver.Step();  // the blocks start
    }

    RcsModule& block() { return *blocks.front(); }

    // Needs propellant in the tank, since an empty one refuses the switch. The data is marked as a
    // single use, not one of several parts used together.
    void SwitchOn() {
        UsePartData use(std::make_shared<UsePartSharedData>(false), nullptr);
        block().ToggleRCS(use);
        ASSERT_TRUE(block().RcsOn());
    }

    // The flags follow the order in which Build adds the thrusters: right, up, left, down. A
    // target time of 1 on the effect means firing.
    std::vector<bool> Firing(const RcsModule& module) const {
        std::vector<bool> out;
        for (const RcsModule::Thruster& thruster : module.thrusters)
            out.push_back(thruster.effect->targetTime.Value() == 1.0f);
        return out;
    }

    // One physics step from rest; the change of velocity it gave.
    Vector2 Push() {
        // The velocity is cleared first, so what is read afterwards is the gain of this one step.
        rocket->rb2d->SetVelocity({});
        driver.Step();
        return rocket->rb2d->velocity();
    }

    // Force times step over mass: one thruster's 0.98 kN for 0.02 s on 2 t gives 0.0098 m/s.
    static Vector2 DeltaV(Vector2 force) { return force * (kStep / kMass); }
};

TEST_F(RcsModuleTest, TranslationFiresTheThrustersAlongTheInput) {
    Build();
    SwitchOn();
    struct Case {
        Vector2 input;
        std::vector<bool> firing;
        Vector2 force;  // kN
    };
    // Tonnes-force to kilonewtons: 0.1 * 9.8 = 0.98.
    const float one = kThrust * 9.8f;
    const std::vector<Case> cases{
        {{1, 0}, {true, false, false, false}, {one, 0}},
        {{0, -1}, {false, false, false, true}, {0, -one}},
        // Both neighbours within 45°: their summed directions times the two of them.
        {{1, 1}, {true, true, false, false}, {2 * one, 2 * one}},
        {{1, 0.2f}, {true, false, false, false}, {one, 0}},
    };
    // The input (1, 0.2) points about 11 degrees above right, which leaves the upward thruster
    // some 79 degrees away and outside the 45 degree threshold. The input (1, 1) lies exactly 45
    // degrees from both, and that still counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input.x << ", " << c.input.y);
        block().SetDirectionalAxis(c.input);
        const Vector2 dv = Push();
        EXPECT_EQ(Firing(block()), c.firing);
        EXPECT_NEAR(dv.x, DeltaV(c.force).x, 1e-5f);
        EXPECT_NEAR(dv.y, DeltaV(c.force).y, 1e-5f);
        int count = 0;
        for (bool f : c.firing) count += f ? 1 : 0;
        // Each thruster draws 0.1 / 200 = 0.0005, two draw 0.001. The sum is done in float and
        // then widened, to match the stored value exactly.
        EXPECT_DOUBLE_EQ(block().source->lastMassFlow, static_cast<double>(count * kThrust / 200.0f));
    }
}

// Half a command needs the rocket to turn already: 1 deg/s is too slow, 3 is enough. A full
// command fires even at rest, and 0.05 is too small to count at any of these speeds.
TEST_F(RcsModuleTest, ASlowTurnFiresNothingUntilTheRocketTurnsFasterOrTheCommandIsFull) {
    Build();
    SwitchOn();
    struct Case {
        float turn;
        float angularSpeed;  // deg/s
        std::vector<bool> firing;
    };
    // The centre of mass is straight up: turning left pushes left at the block, turning right pushes right.
    const Case cases[] = {
        {0.5f, 1.0f, {false, false, false, false}},   {0.5f, 3.0f, {false, false, true, false}},
        {-0.5f, -3.0f, {true, false, false, false}},  {1.0f, 0.0f, {false, false, true, false}},
        {0.05f, 30.0f, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.turn << " at " << c.angularSpeed);
        block().SetTurnAxis(c.turn);
        // Set anew for each case, because the thrusters of the case before have changed the
        // rocket's spin.
        rocket->rb2d->SetAngularVelocity(c.angularSpeed);
        rocket->rb2d->SetVelocity({});
        driver.Step();
        EXPECT_EQ(Firing(block()), c.firing);
    }
}

TEST_F(RcsModuleTest, WithoutInputNothingFiresAndNothingFlows) {
    Build();
    SwitchOn();
    block().SetDirectionalAxis({1, 0});
    driver.Step();
    // Makes sure fuel was flowing, so the zero checked later shows a flow that was stopped and not
    // one that never began.
    ASSERT_GT(block().source->lastMassFlow, 0.0);
    block().SetDirectionalAxis({0.05f, 0.05f});  // below the dead zone
    driver.Step();
    EXPECT_EQ(Firing(block()), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(block().source->lastMassFlow, 0.0);
    EXPECT_EQ(Push(), Vector2(0, 0));

    // Switched off, input does nothing either.
    UsePartData use(std::make_shared<UsePartSharedData>(false), nullptr);
    // A second toggle with fresh data switches the blocks off again.
    block().ToggleRCS(use);
    block().SetDirectionalAxis({1, 0});
    driver.Step();
    EXPECT_EQ(Firing(block()), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(block().source->lastMassFlow, 0.0);
}

TEST_F(RcsModuleTest, BlocksUsedTogetherToggleOnce) {
    Build(3);
    UsePartData first(std::make_shared<UsePartSharedData>(true), nullptr);
    for (RcsModule* module : blocks) {
        // All three uses share one data object, which is how the blocks know they belong to the
        // same press.
        UsePartData use(first.shared, nullptr);
        module->ToggleRCS(use);
    }
    EXPECT_TRUE(rocket->arrowkeys->rcs.Value());
    // The single line is the telling check: three separate toggles would also end switched on, but
    // would have written On, Off, On.
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"RCS On"}));

    // New shared data makes this a press of its own. It goes through the middle block and still
    // changes the switch of the whole rocket.
    UsePartData second(std::make_shared<UsePartSharedData>(false), nullptr);
    blocks[1]->ToggleRCS(second);
    EXPECT_FALSE(rocket->arrowkeys->rcs.Value());
    EXPECT_EQ(toast->lines.back(), "RCS Off");
}

TEST_F(RcsModuleTest, WithoutPropellantItWillNotSwitchOnAndSaysWhyOnlyToThePlayer) {
    Build(1, 0.0);
    UsePartData use(std::make_shared<UsePartSharedData>(false), nullptr);
    block().ToggleRCS(use);
    EXPECT_FALSE(block().RcsOn());
    ASSERT_EQ(toast->lines.size(), 1u);
    EXPECT_NE(toast->lines[0].find("Out of"), std::string::npos) << toast->lines[0];

    // The same refusal for a rocket that is not the player's adds no line, so the count stays at
    // one.
    block().SetIsPlayer(false);
    UsePartData again(std::make_shared<UsePartSharedData>(false), nullptr);
    block().ToggleRCS(again);
    EXPECT_EQ(toast->lines.size(), 1u);
}

TEST_F(RcsModuleTest, RunningDryWhileOnSwitchesTheRocketsRcsOff) {
    Build(1, 0.001);  // a few steps of one thruster
    SwitchOn();
    // Drops the line written when switching on, so what follows counts just the messages from
    // running dry.
    toast->lines.clear();
    block().SetDirectionalAxis({1, 0});
    // The cap of 500 steps ends the test with a failure, instead of hanging, if the tank never
    // runs dry.
    for (int i = 0; i < 500 && block().RcsOn(); ++i) driver.Step();
    EXPECT_FALSE(rocket->arrowkeys->rcs.Value());
    ASSERT_EQ(toast->lines.size(), 1u) << "the flow's reason, no RCS message";
    EXPECT_NE(toast->lines[0].find("Out of"), std::string::npos) << toast->lines[0];
    // The switch went off during a step; one more lets the blocks see it and shut their thrusters.
    driver.Step();
    EXPECT_EQ(Firing(block()), (std::vector<bool>{false, false, false, false}));
}

TEST_F(RcsModuleTest, StatisticsShowOneThrustersThrustAndTheEfficiency) {
    Build();
    StatsMenu* menu = testing::StatsMenuBuilder::Build();
    menu->Open(
        {}, [&](StatsMenu& m) { block().DrawStats(m, PartDrawSettings::World); }, true);
    driver.Step();
    std::vector<std::string> values;
    // The menu creates other objects as well, so the rows are picked by name.
    for (const auto& object : menu->createdObjects)
        if (object->name() == "Stat")
            values.push_back(testing::StatsMenuBuilder::Text(object.Get(), "Value Text"));
    // The thrust shown is that of one thruster, 0.1t, and not the 0.4t of all four.
    EXPECT_EQ(values, (std::vector<std::string>{" 0.1t", " 200 Isp"}));
}

}  // namespace
}  // namespace Tavo
