/*
 * Takes a parachute through its states, 0 closed, 1 half open, 2 fully open and 3 cut, and checks
 * the limits of each step. The target state changes at once on an accepted use, while the state
 * follows through an animation; the plain fixture skips that animation with Settle. The flight
 * fixture adds the scene objects the module needs for its per-frame work: opening by itself,
 * cutting itself and trailing the canopy. The last tests load the game's own part template and the
 * statistics menu to check that they fit the module.
 */
#include "src/parts/modules/ParachuteModule.h"
#include "src/app/services/GameManager.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/UsePartData.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Earth has air with a parachute multiplier of 2; the Moon has none.
std::vector<testing::SolarSystem::Body> Bodies() {
    std::vector<testing::SolarSystem::Body> bodies = testing::EarthAndMoon();
    // Changed before the solar system is built from this list. A multiplier of 2 makes the effect
    // of scaling visible in every limit below.
    bodies[0].atmosphere->parachuteMultiplier = 2.0;
    return bodies;
}

class ParachuteModuleTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    testing::SolarSystem system{Bodies()};
    // References into the system, so it has to be declared, and thereby built, before them.
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
    ParachuteModule* chute = MakeChute();

    static ParachuteModule* MakeChute() {
        ParachuteModule* module = engine::SceneObject::Create("Parachute")->AddComponent<ParachuteModule>();
        // With Earth's multiplier of 2 these limits become 5000 m and 500 m/s.
        module->maxDeployHeight = 2500.0;
        module->maxDeployVelocity = 250.0;
        return module;
    }

    void Place(Planet& planet, double height, double speed) {
        // The parachute sits straight above the planet's centre and moves sideways, so the height
        // is exact and the speed is the length of the velocity.
        chute->SetLocation(Location(&planet, Double2(0.0, planet.Radius() + height), Double2(speed, 0.0)));
    }

    bool Use() {
        // Fresh data for each use, so the result of an earlier use cannot leak into this one.
        UsePartData data(nullptr, nullptr);
        chute->DeployParachute(data);
        return data.used;
    }

    // Ends the animation at once by bringing the state to its target; until then a further use is
    // refused.
    void Settle() { chute->state.SetValue(chute->targetState.Value()); }
};

// The limits themselves are still allowed: 5000 m and 500 m/s pass, while 5001 m and 501 m/s fail.
// The air limit is 0.9 of 30 km, that is 27000 m.
TEST_F(ParachuteModuleTest, HalfDeploymentIsRefusedOutsideItsLimits) {
    struct Case {
        std::string name;
        bool onMoon;
        double height;
        double speed;
        bool used;
    };
    // Earth's air is 30 km high; its multiplier doubles both limits.
    const std::vector<Case> cases{
        {"no atmosphere", true, 100.0, 50.0, false},
        {"above 90 % of the air", false, 27001.0, 50.0, false},
        {"just above twice the height limit", false, 5001.0, 50.0, false},
        {"at twice the height limit", false, 5000.0, 50.0, true},
        {"faster than twice the speed limit", false, 1000.0, 501.0, false},
        {"at twice the speed limit", false, 1000.0, 500.0, true},
        {"not moving", false, 1000.0, 2.0, false},
        {"at exactly 3 m/s", false, 1000.0, 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are reset, since an accepted case leaves the target at 1 and would turn the
        // next use into a different step.
        chute->targetState.SetValue(0.0f);
        chute->state.SetValue(0.0f);
        Place(c.onMoon ? moon : earth, c.height, c.speed);
        int deployed = 0;
        // The earlier handler holds a reference to the counter of the previous loop pass, which no
        // longer exists, so it is removed before the new one is added.
        chute->onDeploy -= engine::HandlerKey(this);
        chute->onDeploy += engine::Handler<>::Keyed(engine::HandlerKey(this), [&deployed] { ++deployed; });
        EXPECT_EQ(Use(), c.used);
        EXPECT_EQ(chute->targetState.Value(), c.used ? 1.0f : 0.0f);
        EXPECT_EQ(deployed, c.used ? 1 : 0);
    }
}

TEST_F(ParachuteModuleTest, StepsThroughItsStatesAndRefusesDuringTheAnimation) {
    Place(earth, 4000.0, 50.0);
    ASSERT_TRUE(Use());
    // The half deployment is still animating: refused silently, nothing changes.
    EXPECT_FALSE(Use());
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
    // With the state settled at 1, the next refusal comes from the height of 4000 m and not from
    // the animation.
    Settle();
    // Full deployment is allowed up to 0.2 of the doubled limit: 1000 m.
    EXPECT_FALSE(Use());
    Place(earth, 1000.0, 50.0);
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    Settle();
    // The third use cuts the parachute. Target and state both become 3 at once, so this step has
    // no animation and needs no Settle.
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
    EXPECT_EQ(chute->state.Value(), 3.0f);
    // A cut parachute does nothing, and the use does not fail.
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
}

// Adds the flight scene and the world view before a test body runs, so that the module's per-frame
// work finds them.
class ParachuteFlightTest : public ParachuteModuleTest {
protected:
    ParachuteFlightTest() {
        engine::SceneObject* flight = engine::SceneObject::Create("Flight");
        flight->AddComponent<testing::StandInFlightScene>();
        flight->AddComponent<WorldView>();
    }
    // The pointer is static and outlives the fixture. Left set, it would break the test that
    // relies on there being no game manager.
    ~ParachuteFlightTest() override { GameManager::main = nullptr; }
};

// The difference of two angles in degrees, in -180..180.
float AngleBetween(float a, float b) {
    // fmod keeps the sign of its first argument, so the result lies within -360 and 360 and one
    // shift is enough: 359 against 1 gives 358, which becomes -2.
    const float d = std::fmod(a - b, 360.0f);
    return d > 180.0f ? d - 360.0f : (d < -180.0f ? d + 360.0f : d);
}

TEST_F(ParachuteModuleTest, OutsideTheFlightSceneItDisablesItself) {
    ASSERT_FALSE(GameManager::main);
    // Half open, low and at rest, the parachute would open or cut itself in flight. Here the
    // target must stay at 1.
    chute->targetState.SetValue(1.0f);
    Place(earth, 100.0, 0.0);
    driver.Step();
    EXPECT_FALSE(chute->enabled());
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
}

TEST_F(ParachuteFlightTest, OpensFullyNearTheGroundAndCutsItselfOnceStopped) {
    driver.Step();
    // Closed: no per-frame work.
    EXPECT_FALSE(chute->enabled());
    Place(earth, 2000.0, 50.0);
    ASSERT_TRUE(Use());
    // A use wakes the component again after it had switched itself off while closed.
    EXPECT_TRUE(chute->enabled());
    // The doubled full-deployment limit is 1000 m; it opens by itself 250 m below that.
    Place(earth, 751.0, 50.0);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
    // The threshold is 1000 - 250 = 750 m, so 751 m leaves it half open and 749 m opens it.
    Place(earth, 749.0, 50.0);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    // The speeds 0.011 and 0.009 m/s enclose the limit for standing still. Below it the parachute
    // is cut and stops its per-frame work.
    Place(earth, 0.0, 0.011);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    Place(earth, 0.0, 0.009);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
    EXPECT_EQ(chute->state.Value(), 3.0f);
    EXPECT_FALSE(chute->enabled());
}

TEST_F(ParachuteFlightTest, TheCanopyTrailsAtMostTenMetresBehindAndSways) {
    engine::Transform* canopy = engine::SceneObject::Create("Canopy", chute->transform())->transform();
    chute->parachute = canopy;
    Place(earth, 2000.0, 50.0);
    ASSERT_TRUE(Use());
    struct Case {
        const char* name;
        Double2 velocity;  // m/s
        float partTurn;    // degrees
        float partScaleX;
        float rotation;      // the canopy's, before the sway
        Double2 trailPoint;  // after the frame
    };
    const std::vector<Case> cases{
        {"falling: the canopy points up", {0.0, -50.0}, 0.0f, 1.0f, 0.0f, {0.0, 10.0}},
        {"flying right: it trails to the left", {50.0, 0.0}, 0.0f, 1.0f, 90.0f, {-10.0, 0.0}},
        {"slow: one second behind, closer than 10 m", {0.0, -4.0}, 0.0f, 1.0f, 0.0f, {0.0, 4.0}},
        {"in a turned part's frame", {0.0, -50.0}, 90.0f, 1.0f, -90.0f, {0.0, 10.0}},
        {"a stretched part sways further", {0.0, -50.0}, 0.0f, 2.0f, 0.0f, {0.0, 10.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chute->transform()->SetLocalEulerAngles({0.0f, 0.0f, c.partTurn});
        chute->transform()->SetLocalScale({c.partScaleX, 1.0f, 1.0f});
        // The trail point carries over from frame to frame, so it is put back to the origin to
        // keep the cases independent.
        chute->trailPoint = Double2();
        chute->SetLocation(Location(&earth, Double2(0.0, earth.Radius() + 2000.0), c.velocity));
        driver.Step();
        // Read after the step, so it uses the same time as the frame just run. The sway reaches 3
        // degrees either way, or 6 for a part stretched to twice its width.
        const float sway = 3.0f * std::sin(engine::Time::time()) * c.partScaleX;
        EXPECT_NEAR(AngleBetween(canopy->localEulerAngles().z, c.rotation + sway), 0.0f, 1e-3f);
        EXPECT_NEAR(chute->trailPoint.x, c.trailPoint.x, 1e-9);
        EXPECT_NEAR(chute->trailPoint.y, c.trailPoint.y, 1e-9);
    }
    // The part moves on 30 m: the point is dragged along, 10 m behind.
    chute->transform()->SetLocalEulerAngles({});
    chute->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The point was left at (0, 10), now 40 m from the part. It is pulled in to 10 m above it: -30
    // + 10 = -20.
    chute->transform()->SetLocalPosition({0.0f, -30.0f, 0.0f});
    driver.Step();
    EXPECT_NEAR(chute->trailPoint.y, -20.0, 1e-6);
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
}

// The game's own parachute: its use steps it, its animation takes 1.5 s per step, and its states are saved.
TEST_F(ParachuteFlightTest, TheTemplatesParachuteDeploysOnUseAndUnfoldsOverOneAndAHalfSeconds) {
    PartFields::Register();
    engine::PhysicsFields::Register();
    GeneratedAssets::AddResourceRoot();
    auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    ASSERT_EQ(loader->parts.count("Parachute"), 1u);
    Part* part = loader->CreatePart(VariantRef(loader->parts.at("Parachute").Get(), -1, -1), false);
    ASSERT_NE(part, nullptr);
    ParachuteModule* made = part->GetModules<ParachuteModule>().front();
    EXPECT_EQ(made->maxDeployHeight, 2500.0);
    EXPECT_EQ(made->maxDeployVelocity, 250.0);
    // The curve is read by state number: no drag when closed (0) or cut (3).
    EXPECT_EQ(made->drag.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(made->drag.Evaluate(3.0f), 0.0f);
    EXPECT_GT(made->drag.Evaluate(1.0f), 0.0f);
    EXPECT_GT(made->drag.Evaluate(2.0f), 10.0f * made->drag.Evaluate(1.0f)) << "small half open, full open";
    ASSERT_NE(made->parachute.Get(), nullptr);
    EXPECT_FALSE(made->parachute->sceneObject()->activeSelf()) << "packed";

    made->SetLocation(Location(&earth, Double2(0.0, earth.Radius() + 2000.0), Double2(0.0, -50.0)));
    // Goes through the part's own use event and not straight to DeployParachute, so the template's
    // connection between the two is tested as well.
    auto use = [part] {
        UsePartData data(nullptr, nullptr);
        part->onPartUsed.Invoke(data);
        return data.used;
    };
    ASSERT_TRUE(use());
    EXPECT_EQ(made->targetState.Value(), 1.0f);
    driver.StepFrames(45);  // 0.75 s
    // A step takes 1.5 s, so 0.75 s gives half. One frame moves the state by about 0.011, which
    // the tolerance covers.
    EXPECT_NEAR(made->state.Value(), 0.5f, 0.02f);
    EXPECT_FALSE(use()) << "still unfolding";
    // Together 95 frames, a little more than the 90 that 1.5 s need, so the state must stop
    // exactly at 1.
    driver.StepFrames(50);
    EXPECT_EQ(made->state.Value(), 1.0f);
    EXPECT_TRUE(made->parachute->sceneObject()->activeSelf());

    const PartSave save(*part);
    ASSERT_NE(save.NUMBER_VARIABLES.Find("state"), nullptr);
    EXPECT_EQ(*save.NUMBER_VARIABLES.Find("state"), 1.0);
    EXPECT_EQ(*save.NUMBER_VARIABLES.Find("targetState"), 1.0);
}

TEST_F(ParachuteModuleTest, ItsStatisticsShowTheDeployHeightLimit) {
    PartFields::Register();
    GeneratedAssets::AddResourceRoot();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* copy = TemplateCopy::Make("Stats Menu", canvas->transform(), "test");
    ASSERT_NE(copy, nullptr);
    auto* menu = copy->GetComponent<StatsMenu>();
    // The configured limit is shown as it is, without a planet's multiplier: 12345 m becomes
    // 12.3km.
    chute->maxDeployHeight = 12345.0;  // m: shown with its decimal
    menu->Open(
        {}, [this](StatsMenu& m) { chute->DrawStats(m, PartDrawSettings::Build); }, true);
    std::vector<std::string> texts;
    // Entries that are null or lack the named children are skipped. The label is read before the
    // value, which fixes the order of the expected texts.
    for (const auto& row : menu->createdObjects)
        for (const char* child : {"Label Text", "Value Text"})
            if (engine::SceneObject* text = row ? row->Find(child) : nullptr)
                texts.push_back(text->GetComponent<engine::TextLabel>()->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Max deploy height", " 12.3km"}));
    menu->Close();
}

}  // namespace
}  // namespace Tavo
