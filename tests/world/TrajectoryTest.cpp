/*
 * Checks how a trajectory is split into sections: at rest, along a transfer that meets the Moon,
 * and on an escape from a root body. Most tests start from the same transfer around Earth, whose
 * Moon is placed so that the two meet. They set the wanted number of sections through
 * VideoSettings, create the trajectory, and then compare the sections' planets, path types and end
 * times.
 */
#include "src/world/Trajectory.h"
#include "src/world/Orbit.h"
#include "src/world/Stationary.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "src/app/VideoSettings.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tavo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The Moon transfer of the orbit tests: an encounter, a fly-by around the Moon, and the way back.
class TrajectoryTest : public ::testing::Test {
protected:
    Location Start() { return testing::MoonTransfer::Start(earth); }
    // Has to be called before CreateTrajectory. Without any VideoSettings the count is 3, as
    // TrajectoryRootTest checks.
    void SetSections(int count) {
        video = engine::SceneObject::Create("Video")->AddComponent<VideoSettings>();
        video->settings.orbitLinesCount = count;
    }
    // The static pointer outlives the fixture, so it is cleared to keep one test's setting out of
    // the next.
    ~TrajectoryTest() override { VideoSettings::main = nullptr; }

    // Declaration order matters: the engine must run before the system creates its bodies, and the
    // two planet references are looked up in the finished system. Destruction goes the other way
    // round.
    engine::testing::ScopedDataFolder folder;
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon(testing::MoonTransfer::MoonArgDegrees())};
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
    VideoSettings* video = nullptr;
};

TEST_F(TrajectoryTest, AtRestIsOneStationarySection) {
    SetSections(5);
    // Exactly on the surface and moving at only 0.05, which still counts as at rest. The section
    // then reports that same position and velocity for any time asked, here 99.
    const Trajectory trajectory =
        Trajectory::CreateTrajectory(Location(3.0, &earth, Double2(earth.Radius(), 0.0), Double2(0.05, 0.0)));
    ASSERT_EQ(trajectory.paths.size(), 1u);
    auto* path = dynamic_cast<Stationary*>(trajectory.paths[0].get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetTimewarpStopTime(0.0, 1e9), kInf);
    EXPECT_EQ(path->PathEndTime(), kInf);
    const Location later = path->GetLocation(99.0);
    EXPECT_EQ(later.time, 99.0);
    EXPECT_EQ(later.position, Double2(earth.Radius(), 0.0));
    EXPECT_EQ(later.velocity, Double2(0.05, 0.0));
}

TEST_F(TrajectoryTest, SectionCountsFollowTheSetting) {
    struct Case {
        int setting;
        std::size_t sections;
    };
    // With 3 the way back after the fly-by is not shown; with 4 it is.
    const Case cases[] = {{3, 2}, {4, 3}};
    for (const Case& c : cases) {
        SetSections(c.setting);
        const Trajectory trajectory = Trajectory::CreateTrajectory(Start());
        ASSERT_EQ(trajectory.paths.size(), c.sections) << "setting " << c.setting;
        EXPECT_EQ(trajectory.paths[0]->PathType(), PathType::Encounter);
        EXPECT_EQ(trajectory.paths[0]->Planet().Get(), &earth);
        EXPECT_EQ(trajectory.paths[1]->Planet().Get(), &moon);
        EXPECT_EQ(trajectory.paths[1]->PathType(), PathType::Escape);
        // Each section begins where the one before ends, in its next planet's frame.
        const double boundary = trajectory.paths[0]->PathEndTime();
        const Location before = trajectory.paths[0]->GetLocation(boundary);
        const Location after = trajectory.paths[1]->GetLocation(boundary);
        const Location moonThere = moon.GetLocation(boundary);
        // The fly-by is measured from the Moon and the first section from Earth, so the Moon's own
        // position at the boundary is added before the two are compared.
        EXPECT_NEAR((after.position + moonThere.position - before.position).magnitude(), 0.0, 1e-3);
        if (c.sections == 3) {
            EXPECT_EQ(trajectory.paths[2]->Planet().Get(), &earth);
            const double back = trajectory.paths[1]->PathEndTime();
            const Location out = trajectory.paths[1]->GetLocation(back);
            // The fly-by ends where the path leaves the Moon's sphere of influence.
            EXPECT_NEAR(out.position.magnitude(), moon.SOI, 1.0);
        }
        // Cleared before the next pass creates another VideoSettings.
        VideoSettings::main = nullptr;
    }
}

TEST_F(TrajectoryTest, PathEndDropsTheFirstSectionOnlyAfterItsEnd) {
    SetSections(4);
    Trajectory trajectory = Trajectory::CreateTrajectory(Start());
    ASSERT_GE(trajectory.paths.size(), 2u);
    const double end = trajectory.FirstPathEndTime();
    // Kept to compare identity later: the second section moves to the front as the same object and
    // is not rebuilt.
    const I_Path* second = trajectory.paths[1].get();
    trajectory.CheckPathEnd(end);
    EXPECT_EQ(trajectory.paths[0]->PathEndTime(), end);
    // The smallest double above end, so the test pins the comparison as strictly later: a check at
    // end itself keeps the section.
    trajectory.CheckPathEnd(std::nextafter(end, kInf));
    EXPECT_EQ(trajectory.paths[0].get(), second);
    EXPECT_EQ(trajectory.GetLocation(end + 10.0).planet.Get(), &moon);
}

TEST_F(TrajectoryTest, OneSectionIsNeverRemoved) {
    bool success = false;
    // TryCreateOrbit returns a raw pointer, and the shared_ptr takes ownership of it.
    Trajectory trajectory(std::shared_ptr<I_Path>(Orbit::TryCreateOrbit(Start(), true, true, success)));
    ASSERT_EQ(trajectory.paths.size(), 1u);
    trajectory.RemoveFirstPath();
    // Not even an infinite time, which is past any finite end, empties the list.
    trajectory.CheckPathEnd(kInf);
    EXPECT_EQ(trajectory.paths.size(), 1u);
}

TEST(TrajectoryRootTest, EscapeFromTheRootEndsTheChain) {
    engine::HeadlessDriver driver;
    testing::SolarSystem sun({{"Sun", 1.0e6, 10.0, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt}});
    Planet& root = sun["Sun"];
    // Twice the Sun's radius, with twice the escape speed there. The Sun has no parent, so no
    // section can follow the escape.
    const double r = 2.0e6;
    const Trajectory trajectory = Trajectory::CreateTrajectory(
        Location(0.0, &root, Double2(r, 0.0), Double2(0.0, 2.0 * root.GetEscapeVelocity(r))));
    ASSERT_EQ(trajectory.paths.size(), 1u);
    EXPECT_EQ(trajectory.paths[0]->PathType(), PathType::Escape);
    // The limit is 3 while only one section exists, so it was the missing parent that ended the
    // chain and not the count.
    EXPECT_EQ(Trajectory::ConicSectionsCount(), 3);
}

}  // namespace
}  // namespace Tavo
