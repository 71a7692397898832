#include "src/career/challenges/DownrangeStep.h"
#include "src/career/challenges/LandmarksStep.h"

#include "src/world/Location.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/Base.h"
#include "src/stats/StatsRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Tavo {
namespace {

// At `degrees` round the planet, on its surface.
Location At(Planet& planet, double degrees) {
    return Location(&planet, Double2::CosSin(degrees * 0.017453292519943295, planet.Radius()), Double2());
}

class ChallengeStepTest : public ::testing::Test {
protected:
    // The loader writes its example system into the data folder as it starts: a folder of this test's own,
    // never the player's or another test program's.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    testing::SolarSystem system{{testing::BareBody("Moon", 300000.0), testing::BareBody("Mars", 100000.0)}};
    StatsRecorder* recorder = engine::SceneObject::Create("Recorder")->AddComponent<StatsRecorder>();

    ChallengeStepTest() {
        SolarSystemLoader* loader = engine::SceneObject::Create("Loader")->AddComponent<SolarSystemLoader>();
        loader->spaceCenter.angle = 30.0;
        Base::planetLoader = loader;
        recorder->tracker.landed = true;
        // Overlapping on purpose: a landing in both counts the first.
        AddLandmark("Tycho Crater", 10.0f, 30.0f);
        AddLandmark("Sea of Serenity", 20.0f, 60.0f);
        AddLandmark("Backwards", 350.0f, 290.0f);  // read the other way round: width -60
    }
    ~ChallengeStepTest() override { Base::planetLoader = nullptr; }

    void AddLandmark(const std::string& name, float start, float end) {
        testing::AddLandmark(system["Moon"], name, start, end);
    }
};

TEST_F(ChallengeStepTest, DownrangeIsTheShorterArcFromTheSpaceCentre) {
    Planet& moon = system["Moon"];
    struct Case {
        double degrees;  // of the landing
        double metres;
    };
    const Case cases[] = {
        {30.5, 2617.99},                        // half a degree on a radius of 300000
        {20.0, 10.0 * 0.017453292 * 300000.0},  // 350 degrees on, the short way back
        {210.0, 180.0 * 0.017453292 * 300000.0},
        {30.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DownrangeStep::SurfaceDistance(At(moon, c.degrees)), c.metres, 0.5) << c.degrees;
    }

    DownrangeStep step;
    step.distance = 2600;
    std::optional<std::string> progress;
    // Any planet counts.
    EXPECT_TRUE(step.IsCompleted(At(system["Mars"], 40.0), *recorder, progress));
    EXPECT_TRUE(step.IsCompleted(At(moon, 30.5), *recorder, progress));
    EXPECT_FALSE(step.IsCompleted(At(moon, 30.49), *recorder, progress));
    EXPECT_FALSE(progress);
    recorder->tracker.landed = false;
    EXPECT_FALSE(step.IsCompleted(At(moon, 90.0), *recorder, progress));
}

TEST_F(ChallengeStepTest, LandmarksListEachVisitedRegionOnce) {
    Planet& moon = system["Moon"];
    LandmarksStep step;
    step.planet = &moon;
    step.count = 2;
    std::optional<std::string> progress;

    EXPECT_FALSE(step.IsCompleted(At(moon, 180.0), *recorder, progress));  // in no landmark
    EXPECT_FALSE(progress);
    EXPECT_FALSE(step.IsCompleted(At(moon, 25.0), *recorder, progress));  // in both: the first only
    EXPECT_EQ(progress, "Tycho Crater");
    EXPECT_FALSE(step.IsCompleted(At(moon, 21.0), *recorder, progress));  // already listed
    EXPECT_EQ(progress, "Tycho Crater");
    EXPECT_FALSE(step.IsCompleted(At(system["Mars"], 320.0), *recorder, progress));  // another planet
    recorder->tracker.landed = false;
    EXPECT_FALSE(step.IsCompleted(At(moon, 320.0), *recorder, progress));
    EXPECT_EQ(progress, "Tycho Crater");
    recorder->tracker.landed = true;
    // A width of -60 still spans 290 to 350, and 1.1 half widths reach 287.
    EXPECT_TRUE(step.IsCompleted(At(moon, 288.0), *recorder, progress));
    EXPECT_EQ(progress, "Tycho Crater,Backwards");

    const Location nowhere(&moon, Double2(std::numeric_limits<double>::quiet_NaN(), 1.0), Double2());
    std::optional<std::string> fresh;
    EXPECT_FALSE(step.IsCompleted(nowhere, *recorder, fresh));
    // An empty text lists no landmark.
    step.count = 1;
    fresh = "";
    EXPECT_FALSE(step.IsCompleted(At(moon, 180.0), *recorder, fresh));
}

TEST(LandmarksStep, MergeKeepsTheLongerList) {
    const LandmarksStep step;
    using Text = std::optional<std::string>;
    struct Case {
        Text a, b, merged;
    };
    const Case cases[] = {
        {"a,b", "c", "a,b"},      {"c", "a,b", "a,b"},      {"ab", "cd", "cd"},  // equal length: the second
        {std::nullopt, "c", "c"}, {"c", std::nullopt, "c"}, {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(step.MergeProgress(c.a, c.b), c.merged);
    EXPECT_FALSE(DownrangeStep().MergeProgress("a", "b"));
}

}  // namespace
}  // namespace Tavo
