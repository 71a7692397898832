/*
 * Checks the flight readouts for height, speed and ascent angle, and the turn indicator that
 * pictures the angle. The rules are static functions, tested with tables of values on both sides
 * of each bound. The later tests build a world scene in which the drawer, on each step, fills its
 * texts and currentAngleInfo, and the indicator turns and fades by that info. The last test
 * disables the drawer and writes the info itself, to try the indicator alone.
 */
#include "src/world/scene/hud/FlightInfoDrawer.h"

#include "src/input/ScreenTracker.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/hud/TurnIndicator.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Tavo::World {
namespace {

using testing::SolarSystem;

TEST(FlightInfoDrawerRules, TerrainHeightNearTheGroundOrLowOverTheSea) {
    struct Case {
        double terrain, height;
        bool terrainShown;
    };
    // One bound is enough: the terrain height under 2000 or the height under 500. The first row
    // meets only the terrain bound and the third only the other.
    const Case cases[] = {
        {1999, 1e6, true},    // a mountain top far over the sea level
        {499, 499, true},     // low over the sea
        {3000, 499.9, true},  // over a trench: the sea height decides
        {2000, 2000, false},  // both bounds are exclusive
        {2000, 500, false},  {50000, 50000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlightInfoDrawer::UsesTerrainHeight(c.terrain, c.height), c.terrainShown)
            << c.terrain << " over the terrain, " << c.height << " over the radius";
}

TEST(FlightInfoDrawerRules, SuggestionByScaledApoapsisHeight) {
    struct Case {
        double scaledHeight, scale, target;
    };
    // Each bound belongs to the row it opens: 299.9 still gives 0 and 300 gives 5. The bounds grow
    // with the scale, so at scale 2 the first lies at 600, and 39999 is still under 2 * 20000.
    const Case cases[] = {
        {0, 1, 0},      {299.9, 1, 0}, {300, 1, 5},    {999, 1, 5},    {1000, 1, 10},
        {4499, 1, 20},  {4500, 1, 30}, {11999, 1, 45}, {12000, 1, 60}, {19999, 1, 60},
        {20000, 1, 75}, {1e9, 1, 75},  {599, 2, 0},    {600, 2, 5},    {39999, 2, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlightInfoDrawer::TargetAngle(c.scaledHeight, c.scale), c.target)
            << c.scaledHeight << " at scale " << c.scale;
}

// Earth with a 30 km atmosphere and a Mars like it, for the ascent rule.
class AscentTest : public ::testing::Test {
protected:
    static constexpr double kRadius = 315000.0;

    static std::vector<SolarSystem::Body> Bodies() {
        std::vector<SolarSystem::Body> bodies = testing::EarthAndMoon();
        // A copy of the list's first body that differs in name alone, so the case around Mars can
        // be refused for no other reason.
        SolarSystem::Body mars = bodies.front();
        mars.name = "Mars";
        bodies.push_back(mars);
        return bodies;
    }
    // Straight above the centre at `height`, climbing at `climb` m/s.
    Location Climbing(const Planet& planet, double climb) {
        // The position is fixed at 1000 over the radius on the y axis, so the whole velocity is
        // vertical. AngleFor gets the apoapsis as a separate argument, which is why it needn't
        // match this position.
        return Location(const_cast<Planet*>(&planet), Double2(0, kRadius + 1000), Double2(0, climb));
    }

    engine::HeadlessDriver driver{0.02f};
    SolarSystem system{Bodies()};
};

TEST_F(AscentTest, LeaningFourDegreesRightSnapsToTheSuggestion) {
    for (const double scale : {1.0, 2.5}) {
        const Planet& earth = system["Earth"];
        // 600·s after the 1.1 division: the 5° row.
        const double apoapsis = kRadius + 600.0 * scale * 1.1;
        // A rotation of 86 is an angle of 90 - 86 = 4, one degree from the suggested 5, so the
        // reading becomes exactly 5. At scale 2.5 the apoapsis height grows with the bounds and
        // stays in the same row.
        const AngleInfo info = FlightInfoDrawer::AngleFor(earth, apoapsis, Climbing(earth, 50), 86.0, scale);
        ASSERT_TRUE(info.hasAngle) << scale;
        EXPECT_EQ(info.angle, 5.0);
        EXPECT_EQ(info.targetAngle, 5.0);
        EXPECT_EQ(FlightInfoDrawer::AngleText(info, false), "Angle: 5.0 / 5.0");
        // The second argument chooses the form with the label above the value, parted by a blank
        // line.
        EXPECT_EQ(FlightInfoDrawer::AngleText(info, true), "Angle:\n\n5.0 / 5.0");
    }
}

TEST_F(AscentTest, AngleWrapsAndTheSuggestionFollowsTheLean) {
    struct Case {
        double rotation;  // map heading, degrees
        // The angle is 90 less the rotation, brought into -180 to 180, and is positive when
        // leaning right. The target takes its size from the apoapsis and its sign from the angle;
        // an angle of 0 counts as right.
        double angle, target;
    };
    // Scaled height in the 20° row.
    const Case cases[] = {
        {90, 0, 20},                      // straight up
        {60, 30, 20},                     // leaning right
        {120, -30, -20},                  // leaning left: the suggestion leans left too
        {-150, -120, -20},                // 240 wraps to -120
        {450, 0, 20},                     // -360 wraps to 0
        {270, -180, -20},                 // the ends stay where they are
        {-90, 180, 20},    {71, 20, 20},  // 1° off snaps to the suggestion
        {72.6, 17.4, 20},                 // 2.6° off does not
        {112.4, -20, -20},                // on the left side too
    };
    const Planet& earth = system["Earth"];
    const double apoapsis = kRadius + 3000.0 * 1.1;  // the 20° row
    for (const Case& c : cases) {
        const AngleInfo info =
            FlightInfoDrawer::AngleFor(earth, apoapsis, Climbing(earth, 50), c.rotation, 1.0);
        ASSERT_TRUE(info.hasAngle) << c.rotation;
        // Only the angle needs a tolerance, since 90 - 72.6 isn't exact in floating point; the
        // target is a table value with a sign.
        EXPECT_NEAR(info.angle, c.angle, 1e-9) << c.rotation;
        EXPECT_EQ(info.targetAngle, c.target) << c.rotation;
    }
}

TEST_F(AscentTest, NoReadoutOffEarthAboveTheAirOrDescending) {
    const Planet& earth = system["Earth"];
    const Planet& mars = system["Mars"];
    struct Case {
        const char* name;
        const Planet* planet;
        double apoapsisHeight;
        double climb;
    };
    // Each row breaks one condition and keeps the others: 30001 is a metre over the atmosphere's
    // 30 km, and 4.99 is just under the least climb of 5 m/s. The infinite apoapsis has to be
    // refused as well, not end up in the table's last row.
    const Case cases[] = {
        {"around Mars", &mars, 3000, 50},
        {"apoapsis above the atmosphere", &earth, 30001, 50},
        {"descending", &earth, 3000, -50},
        {"climbing too slowly", &earth, 3000, 4.99},
        {"escaping (infinite apoapsis)", &earth, INFINITY, 50},
    };
    for (const Case& c : cases) {
        const AngleInfo info = FlightInfoDrawer::AngleFor(*c.planet, kRadius + c.apoapsisHeight,
                                                          Climbing(*c.planet, c.climb), 86, 1);
        // A refusal also leaves both angles at 0, so nothing from a partly finished calculation
        // shows through.
        EXPECT_FALSE(info.hasAngle) << c.name;
        EXPECT_EQ(info.angle, 0) << c.name;
        EXPECT_EQ(info.targetAngle, 0) << c.name;
    }
    // The atmosphere's top itself still counts, and 5 m/s is enough.
    EXPECT_TRUE(FlightInfoDrawer::AngleFor(earth, kRadius + 30000, Climbing(earth, 5), 86, 1).hasAngle);
}

// The drawer in a world scene with texts below and beside the throttle, the angle row and a turn
// indicator.
class FlightInfoDrawerTest : public testing::WorldScene {
protected:
    FlightInfoDrawerTest() {
        BuildScene();
        tracker = engine::SceneObject::Create("Screen")->AddComponent<ScreenTracker>();
        // Set by hand, since this scene has its own tracker; the destructor clears it again.
        Base::screenTracker = tracker;
        auto* root = engine::SceneObject::Create("Flight Info");
        drawer = root->AddComponent<FlightInfoDrawer>();
        drawer->heightText = Text("Height", root);
        drawer->velocityText = Text("Velocity", root);
        drawer->heightTextSide = Text("Height Side", root);
        drawer->velocityTextSide = Text("Velocity Side", root);
        angleRow = engine::SceneObject::Create("Angle Row", root->transform());
        drawer->angleText = Text("Angle", angleRow);
        // Stands at the top level and not under the drawer's object, with no reference to the
        // drawer assigned here.
        auto* indicatorObject = engine::SceneObject::Create("Turn Indicator");
        indicator = indicatorObject->AddComponent<TurnIndicator>();
        group = indicatorObject->AddComponent<engine::CanvasGroup>();
        indicator->canvasGroup = group;
        indicator->rocket = engine::SceneObject::Create("Rocket", indicatorObject->transform())->transform();
        indicator->targetAngle =
            engine::SceneObject::Create("Target", indicatorObject->transform())->transform();
    }
    // Both pointers are static and outlive the fixture. Left set, they would still point at this
    // test's objects when the next test starts.
    ~FlightInfoDrawerTest() override {
        Base::screenTracker = nullptr;
        FlightInfoDrawer::main = nullptr;
    }
    static TextAdapter* Text(const std::string& name, engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        o->AddComponent<engine::TextLabel>();
        return o->AddComponent<TextAdapter>();
    }
    Planet& Earth() { return system()["Earth"]; }
    Location Above(double height, Double2 velocity = {}) {
        // Straight over the centre on the y axis, so a velocity along x is purely horizontal and
        // one along y purely vertical.
        return Location(&Earth(), Double2(0, Earth().Radius() + height), velocity);
    }

    ScreenTracker* tracker = nullptr;
    FlightInfoDrawer* drawer = nullptr;
    engine::SceneObject* angleRow = nullptr;
    TurnIndicator* indicator = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(FlightInfoDrawerTest, WithoutAPlayerTheViewLocationIsRead) {
    // The velocity (30, 40) has length 50, which is the speed looked for below; 25000 reads as
    // 25.0km.
    view->SetViewLocation(Above(25000, {30, 40}));
    driver.Step();
    const std::string height = drawer->heightText->Text();
    const std::string speed = drawer->velocityText->Text();
    // Whichever orientation the headless screen has, the texts carry the view's numbers.
    EXPECT_NE(height.find("Height"), std::string::npos) << height;
    EXPECT_NE(height.find("25.0km"), std::string::npos) << height;
    EXPECT_NE(speed.find("50.0m/s"), std::string::npos) << speed;
    // The texts beside the throttle get the same strings as those below it, so either set can be
    // shown.
    EXPECT_EQ(drawer->heightTextSide->Text(), height);
    EXPECT_EQ(drawer->velocityTextSide->Text(), speed);
    // The info is present but says there is no angle, which is different from an empty optional.
    // The row hides on the former.
    ASSERT_TRUE(drawer->currentAngleInfo.has_value());
    EXPECT_FALSE(drawer->currentAngleInfo->hasAngle);
    EXPECT_FALSE(angleRow->activeSelf());
}

TEST_F(FlightInfoDrawerTest, TargetNearerThanTenKilometresGivesRelativeReadouts) {
    // High enough that the plain height is shown once the target is too far away, since 40000 is
    // over both terrain bounds.
    const Location here = Above(40000, {100, 0});
    struct Case {
        double apart;
        const char* height;
        const char* speed;
    };
    // The bound is exclusive: 9999 is still relative, while 10000 falls back to the craft's own
    // height and speed. The relative speed is the difference of the velocities, (100, 0) - (90,
    // 0), so 10 and not 100.
    const Case cases[] = {
        {9999, "Distance (Relative): 9999m", "Velocity (Relative): 10.0m/s"},
        {10000, "Height: 40.0km", "Velocity: 100.0m/s"},
        {1, "Distance (Relative): 1.0m", "Velocity (Relative): 10.0m/s"},
    };
    // One kept pair of texts refilled case after case, longer and shorter, reads as a fresh one.
    FlightInfoDrawer::Readouts kept;
    for (const Case& c : cases) {
        const Location target(&Earth(), here.position + Double2(c.apart, 0), Double2(90, 0));
        const FlightInfoDrawer::Readouts texts = FlightInfoDrawer::ReadoutsFor(here, &target, false);
        EXPECT_EQ(texts.height, c.height) << c.apart;
        EXPECT_EQ(texts.speed, c.speed) << c.apart;
        // This overload refills the caller's texts and returns nothing new, so leftovers of a
        // longer earlier text would show up here.
        FlightInfoDrawer::ReadoutsFor(here, &target, false, kept);
        EXPECT_EQ(kept.height, c.height) << c.apart;
        EXPECT_EQ(kept.speed, c.speed) << c.apart;
    }
    // Without a target the height and speed are the craft's own. 400 is under 500, so the label
    // names the terrain.
    const FlightInfoDrawer::Readouts portrait = FlightInfoDrawer::ReadoutsFor(Above(400), nullptr, true);
    EXPECT_EQ(portrait.height, "Height (Terrain):\n\n400.0m");
    EXPECT_EQ(portrait.speed, "Velocity:\n\n0.0m/s");
    FlightInfoDrawer::ReadoutsFor(Above(400), nullptr, true, kept);
    EXPECT_EQ(kept.height, portrait.height);
    EXPECT_EQ(kept.speed, portrait.speed);
}

TEST_F(FlightInfoDrawerTest, IndicatorHidesWithoutAnAngleAndLeavesOtherAlphasAlone) {
    driver.Step();  // no rocket: no angle
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(angleRow->activeSelf());

    group->SetAlpha(0.5f);  // someone else's fade
    driver.Step();
    // There is still no angle, yet the alpha isn't forced back to 0: the indicator writes it when
    // the angle comes or goes, not on each frame.
    EXPECT_EQ(group->alpha(), 0.5f);
}

TEST_F(FlightInfoDrawerTest, IndicatorTurnsThePictureAndShowsOnAnAngle) {
    // Starting from hidden, the 1 expected below can only come from the indicator.
    group->SetAlpha(0.0f);
    // An enabled drawer would replace the info on the next step, as there is no rocket to give an
    // angle.
    drawer->SetEnabled(false);  // the info is set by hand below
    drawer->currentAngleInfo = AngleInfo{true, 30, 20};
    driver.Step();
    EXPECT_EQ(group->alpha(), 1.0f);
    // Leaning right is a clockwise turn, so 30 becomes -30, read back as 330. In the same way the
    // marker's goal of 20 is read as 340.
    EXPECT_NEAR(indicator->rocket->localEulerAngles().z, 330.0f, 1e-3f);
    // Each frame restarts a 2 s tween from where the marker is: it eases in, a little closer every frame.
    const float afterOne = indicator->targetAngle->localEulerAngles().z;
    // The marker sets out from 0 towards -20, which reads as just under 360 and then falls towards
    // 340.
    EXPECT_GT(afterOne, 300.0f);
    EXPECT_LT(afterOne, 360.0f);
    for (int i = 0; i < 100; ++i) driver.Step();
    const float afterTwoSeconds = indicator->targetAngle->localEulerAngles().z;
    // A smaller reading means nearer to the goal, since the marker comes down from 360.
    EXPECT_LT(afterTwoSeconds, afterOne);
    EXPECT_GT(afterTwoSeconds, 340.5f) << "not there yet after the tween's own time";
    for (int i = 0; i < 1000; ++i) driver.Step();
    // Every restart covers only part of what is left, so the marker closes in on 340 without a set
    // arrival time; hence the many steps and the half degree allowed.
    EXPECT_NEAR(indicator->targetAngle->localEulerAngles().z, 340.0f, 0.5f);
}

}  // namespace
}  // namespace Tavo::World
