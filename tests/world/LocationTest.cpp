/*
 * Checks the plain `Location` value and the `WorldLocation` component, which keeps planet,
 * position and velocity as separate observable values. The first fixture builds Earth and Moon;
 * the second derives from it and adds a component on a scene object. The component tests write
 * through `SetValue`, use change events to see the order of the writes, and read back through
 * `Value`, whose time comes from the static `WorldTime::main`.
 */
#include "src/world/Location.h"
#include "src/world/WorldLocation.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/services/WorldTime.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

class LocationTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon()};
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
};

TEST_F(LocationTest, HeightRadiusAndTerrainHeight) {
    const double r = earth.Radius();
    // Height is the length of the position less the planet's radius: (r + 100) - r = 100.
    const Location location(&earth, Double2(0.0, r + 100.0), Double2::zero());
    EXPECT_DOUBLE_EQ(location.Height(), 100.0);
    EXPECT_DOUBLE_EQ(location.Radius(), r + 100.0);
    // Without terrain the ground is the radius itself.
    EXPECT_DOUBLE_EQ(location.TerrainHeight(), 100.0);
    // A location built without a time carries -1.
    EXPECT_EQ(location.time, -1.0);
}

TEST_F(LocationTest, VerticalVelocityIsTheComponentAlongThePosition) {
    const double r = earth.Radius();
    struct Case {
        Double2 position;
        double expected;
    };
    const Case cases[] = {{{r, 0.0}, 5.0}, {{0.0, r}, 3.0}, {{0.0, -r}, -3.0}, {{-r, 0.0}, -5.0}};
    for (const Case& c : cases) {
        // The velocity is projected on the unit vector from the planet's centre: at (0, -r) that
        // is (0, -1), so (5, 3) gives -3, a descent.
        const Location location(&earth, c.position, Double2(5.0, 3.0));
        EXPECT_NEAR(location.VerticalVelocity(), c.expected, 1e-12) << c.position.ToString();
    }
}

TEST_F(LocationTest, SumTakesTimeAndPlanetOfTheRightOperand) {
    const Location a(5.0, &moon, Double2(1.0, 2.0), Double2(3.0, 4.0));
    const Location b(7.0, &earth, Double2(10.0, 20.0), Double2(30.0, 40.0));
    const Location sum = a + b;
    EXPECT_EQ(sum.time, 7.0);
    EXPECT_EQ(sum.planet.Get(), &earth);
    EXPECT_EQ(sum.position, Double2(11.0, 22.0));
    EXPECT_EQ(sum.velocity, Double2(33.0, 44.0));
}

TEST_F(LocationTest, SolarSystemPositionAddsThePlanetsPlace) {
    const Location location(&moon, Double2(1.0, 0.0), Double2::zero());
    const Double2 moonPlace = moon.GetSolarSystemPosition(50.0);
    // Both sides use time 50, because the planet's place depends on the time asked for.
    EXPECT_EQ(location.GetSolarSystemPosition(50.0), Double2(1.0, 0.0) + moonPlace);
    EXPECT_NEAR(moonPlace.magnitude(), 2.0e7, 1e-3);
}

class WorldLocationTest : public LocationTest {
protected:
    WorldLocation* world = engine::SceneObject::Create("Rocket")->AddComponent<WorldLocation>();
};

TEST_F(WorldLocationTest, WriteSetsPlanetThenPositionThenVelocity) {
    std::vector<std::string> seen;
    world->position.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [&] {
        seen.push_back(std::string(world->planet.Value() ? world->planet.Value()->codeName : "none") + " " +
                       world->velocity.Value().ToString());
    });
    seen.clear();  // subscribing ran it once
    world->SetValue(Location(3.0, &moon, Double2(1.0, 1.0), Double2(2.0, 2.0)));
    ASSERT_EQ(seen.size(), 1u);
    // The planet is already the new one while the velocity still holds its old zero, so a position
    // handler must not count on the matching velocity.
    EXPECT_EQ(seen[0], "Moon (0, 0)");
    EXPECT_EQ(world->velocity.Value(), Double2(2.0, 2.0));
}

TEST_F(WorldLocationTest, WriteWithoutPlanetChangesNothing) {
    world->SetValue(Location(&earth, Double2(1.0, 0.0), Double2(0.0, 1.0)));
    int events = 0;
    world->position.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(this, 2), [&] { ++events; });
    world->planet.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(this, 3), [&] { ++events; });
    events = 0;
    // A null planet turns the whole write into a no-op, so the position (9, 9) is dropped with it.
    world->SetValue(Location(nullptr, Double2(9.0, 9.0), Double2(9.0, 9.0)));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(world->planet.Value().Get(), &earth);
    EXPECT_EQ(world->position.Value(), Double2(1.0, 0.0));
}

TEST_F(WorldLocationTest, ReadUsesTheWorldClockOrZero) {
    world->SetValue(Location(&earth, Double2(1.0, 0.0), Double2(0.0, 1.0)));
    EXPECT_EQ(world->Value().time, 0.0);
    WorldTime* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    WorldTime::main = clock;
    clock->worldTime = 123.5;
    const Location value = world->Value();
    EXPECT_EQ(value.time, 123.5);
    EXPECT_EQ(value.planet.Get(), &earth);
    EXPECT_EQ(value.velocity, Double2(0.0, 1.0));
    // The pointer is static and outlives this test; left set, it would give later tests this
    // clock's time instead of zero.
    WorldTime::main = nullptr;
}

}  // namespace
}  // namespace Tavo
