/*
 * Checks warping to a point chosen on the map: the warp speed, snapping a click to an orbit, the
 * menu at the selected point, and starting and stopping the warp. A selected choice gives rise to
 * a warp object, and StartWarp turns the waiting time into a speed that the scene's clock records
 * in its states. A successful start clears the selection, while a refused one leaves it in place.
 * The tests add a craft first, since choices and warps refer to it.
 */
#include "src/world/maps/MapTimewarpTo.h"

#include "src/world/Kepler.h"
#include "src/world/maps/BurnPointChoice.h"
#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/OrbitPointChoice.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "tests/world/maps/NavigationScene.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;

// The engine's error lines while it lives.
class ErrorLog {
public:
    // The handler is keyed by this object's address and captures it, so the destructor must
    // unsubscribe with the same key. For the same reason copying is deleted: a copy would have an
    // address that was never subscribed.
    ErrorLog() {
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error) lines.emplace_back(message);
                               });
    }
    ~ErrorLog() { engine::Log::Unsubscribe(engine::HandlerKey(this)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;
};

class MapTimewarpToTest : public testing::NavigationScene {
protected:
    // The base class must set up first, because warpTo comes from its scene.
    void SetUp() override {
        NavigationScene::SetUp();
        auto* menu = engine::SceneObject::Create("Point Menu");
        warpTo->menuHolder = menu->transform();
    }
    bool MenuShown() const { return warpTo->menuHolder->sceneObject()->activeSelf(); }

    // For tests where only the presence of a warp matters. It takes the craft as it is at the
    // call, so the craft has to be added before.
    std::unique_ptr<I_Warp> SomeWarp() { return std::make_unique<BurnPointWarp>(craft, false); }
};

TEST_F(MapTimewarpToTest, WarpSpeedFollowsTheWaitingTime) {
    struct Case {
        double duration;
        double maxSpeed;
        double speed;
    };
    // Speed is duration / (log10(duration) + 2), at least 2 and at most maxSpeed. 1000 gives 1000
    // / 5 = 200 and 10 gives 10 / 3. 2 would give about 0.87 and is raised to 2. 1e12 would give
    // about 7e10 and is cut to 1e6. With a maximum of 1.5 the cap wins over the lower limit.
    const Case cases[] = {{1000, 1e6, 200}, {10, 1e6, 10.0 / 3.0}, {2, 1e6, 2},
                          {1, 1e6, 2},      {1000, 1.5, 1.5},      {1e12, 1e6, 1e6}};
    AddCraft(Circle(Earth(), kR1, 0.0));
    for (const Case& c : cases) {
        clock->maxSpeed = c.maxSpeed;
        // The states and the warp of the previous case are removed, so the single state expected
        // below belongs to this one.
        clock->states.clear();
        warpTo->warp.reset();
        warpTo->StartWarp(c.duration, SomeWarp());
        ASSERT_EQ(clock->states.size(), 1u) << c.duration;
        EXPECT_NEAR(clock->states[0].speed, c.speed, 1e-12 * c.speed) << c.duration;
        EXPECT_FALSE(clock->states[0].realtime);
        EXPECT_FALSE(clock->states[0].message);
        EXPECT_TRUE(warpTo->warp) << c.duration;
    }
}

TEST_F(MapTimewarpToTest, AWarpTimeUnderASecondOrNotANumberStartsNothing) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    // The shortest time accepted is 1, as the speed test shows. NaN and infinity need their own
    // cases because NaN fails every ordering comparison and infinity passes any lower limit.
    for (double duration :
         {0.5, -10.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // A new log for each duration, so exactly one error line has to come from this call.
        ErrorLog log;
        warpTo->StartWarp(duration, SomeWarp());
        EXPECT_EQ(log.lines, std::vector<std::string>{"Invalid warp time"}) << duration;
        EXPECT_TRUE(clock->states.empty()) << duration;
        EXPECT_FALSE(warpTo->warp) << duration;
    }
}

TEST_F(MapTimewarpToTest, SnappingFindsTheOrbitUnderTheClickAndNothingBeyondAHyperbola) {
    mapView->distance.SetValue(100000.0);  // snap reach 3 map units
    const Orbit circle(Circle(Earth(), kR1, 0.0), true, false);
    struct Case {
        const char* what;
        double angle;
        double radius;  // m of the click from the centre
        bool snaps;
    };
    const Case cases[] = {{"on it", 0.3, kR1, true},
                          {"2 units outside", 0.3, kR1 + 2000, true},
                          {"4 units outside", 0.3, kR1 + 4000, false}};
    for (const Case& c : cases) {
        // The angle goes in as the direction of the click and comes back as the snapped one, so
        // each case works on its own copy.
        double angle = c.angle;
        float distance = 0;
        // The click is given in map units, a thousandth of a metre position; 2000 m outside the
        // circle is 2 units, within the reach of 3.
        const engine::Vector2 local(static_cast<float>(std::cos(c.angle) * c.radius / 1000),
                                    static_cast<float>(std::sin(c.angle) * c.radius / 1000));
        EXPECT_EQ(MapTimewarpTo::SnapToOrbit(circle, angle, local, distance), c.snaps) << c.what;
        if (c.snaps) {
            EXPECT_NEAR(angle, c.angle, 1e-3) << c.what;
        }
    }

    // Twice the escape speed: beyond the asymptotes there is no point.
    const Location fast(0.0, &Earth(), {kR1, 0}, {0, 2.0 * std::sqrt(2.0 * Earth().mass / kR1)});
    const Orbit hyperbola(fast, true, false);
    ASSERT_LT(Kepler::GetRadiusAtAngle(hyperbola, kPi), 0.0);
    double angle = kPi;
    float distance = 0;
    EXPECT_FALSE(MapTimewarpTo::SnapToOrbit(hyperbola, angle, {-kR1 / 1000, 0}, distance));
    // The distance started at 0, which would read as a perfect hit. Infinity keeps the missing
    // point from ever counting as the nearest.
    EXPECT_EQ(distance, std::numeric_limits<float>::infinity());
}

TEST_F(MapTimewarpToTest, TheMenuShowsWhileTheSelectedPointHasAPlace) {
    // From 400 km down to inside the planet: the far side lies under the ground.
    const double speed = 0.8 * std::sqrt(Earth().mass / kR1);
    AddCraft(Location(0.0, &Earth(), {kR1, 0}, {0, speed}));
    OpenMap(true);
    struct Case {
        const char* what;
        double angle;
        bool shown;
    };
    const Case cases[] = {{"a quarter ahead", kPi / 4.0, true}, {"under the ground", kPi, false}};
    for (const Case& c : cases) {
        warpTo->selected = std::make_unique<OrbitPointChoice>(craft, &Earth(), c.angle);
        warpTo->Draw();
        EXPECT_EQ(MenuShown(), c.shown) << c.what;
    }
    // A burn point without a window burn point has no place either.
    warpTo->selected = std::make_unique<OrbitPointChoice>(craft, &Earth(), kPi / 4.0);
    warpTo->Draw();
    ASSERT_TRUE(MenuShown());
    warpTo->selected = std::make_unique<BurnPointChoice>(craft);
    warpTo->Draw();
    EXPECT_FALSE(MenuShown());
    // Closing the map hides it and keeps the selection.
    warpTo->selected = std::make_unique<OrbitPointChoice>(craft, &Earth(), kPi / 4.0);
    warpTo->Draw();
    ASSERT_TRUE(MenuShown());
    OpenMap(false);
    EXPECT_FALSE(MenuShown());
    // A frame drawn with the map closed, as during a warp, leaves it hidden.
    warpTo->Draw();
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(warpTo->selected);
}

TEST_F(MapTimewarpToTest, TheWarpButtonWarpsToTheSelectedPointAndClearsIt) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    clock->worldTime = 100;
    warpTo->selected = std::make_unique<OrbitPointChoice>(craft, &Earth(), kPi / 2.0);
    // The expected end is worked out before the button is pressed, from the same orbit and start
    // time of 100 that the warp will use.
    const double end = CraftOrbit().GetNextTimeAtWorldAngle(100, kPi / 2.0);
    warpTo->StartTimewarp();
    EXPECT_FALSE(warpTo->selected);
    // The warp is held as an I_Warp, so the cast also checks that an orbit point produced the
    // matching kind of warp.
    const auto* running = dynamic_cast<const OrbitPointWarp*>(warpTo->warp.get());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->startTime, 100);
    EXPECT_EQ(running->endTime, end);
    EXPECT_EQ(running->WarpedObject(), craft);
    ASSERT_EQ(clock->states.size(), 1u);
    // The speed comes from the time left, end - 100, and not from the end time itself.
    EXPECT_DOUBLE_EQ(clock->states[0].speed, (end - 100) / (std::log10(end - 100) + 2));
}

TEST_F(MapTimewarpToTest, TheWarpButtonDoesNothingWhenItCannot) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    struct Case {
        const char* what;
        bool allow;
        bool burnPoint;
        Planet* planet;  // of the orbit point
    };
    // Three separate reasons to refuse: the clock forbids it, the craft has no orbit around the
    // chosen planet, or there is no window to burn in. The planet is not used in the burn point
    // case.
    const Case cases[] = {{"warp not allowed", false, false, &Earth()},
                          {"no orbit around that planet", true, false, &Moon()},
                          {"burn point without a window", true, true, nullptr}};
    for (const Case& c : cases) {
        clock->allow = c.allow;
        if (c.burnPoint)
            warpTo->selected = std::make_unique<BurnPointChoice>(craft);
        else
            warpTo->selected = std::make_unique<OrbitPointChoice>(craft, c.planet, 1.0);
        warpTo->StartTimewarp();
        EXPECT_FALSE(warpTo->warp) << c.what;
        // The selection survives a refusal, so the player can press again once warping is
        // possible.
        EXPECT_TRUE(warpTo->selected) << c.what;
        EXPECT_TRUE(clock->states.empty()) << c.what;
    }
}

TEST_F(MapTimewarpToTest, ABurnPointWarpKeepsTheWindowsRoughFlag) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    for (bool rough : {false, true}) {
        // The window's location carries the time 500, and that is the waiting time behind the
        // speed expected below: 500 / 4.699, about 106.4.
        navigation->window = {true, Location(500, &Earth(), {kR1, 0}, {0, 1}), false, rough};
        warpTo->selected = std::make_unique<BurnPointChoice>(craft);
        warpTo->StartTimewarp();
        const auto* running = dynamic_cast<const BurnPointWarp*>(warpTo->warp.get());
        ASSERT_TRUE(running) << rough;
        EXPECT_EQ(running->roughBurnPoint, rough);
        EXPECT_FALSE(warpTo->selected);
        // Neither the warp nor the states are cleared between the passes. The second start
        // replaces the running warp, and its speed is the last entry.
        EXPECT_DOUBLE_EQ(clock->states.back().speed, 500 / (std::log10(500.0) + 2));
    }
}

TEST_F(MapTimewarpToTest, AStoppedWarpHandsTheViewToThePlanetWithoutMovingTheCamera) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    mapView->target.SetValue(craft);
    mapView->position.SetValue({1000, 2000});
    // The view's position is relative to its target. When the target changes from the craft to the
    // planet, that position has to change too for the camera to stay where it was.
    const Double3 camera = mapView->GetCameraPosition();
    warpTo->warp = SomeWarp();
    warpTo->OnStopTimewarp();
    EXPECT_FALSE(warpTo->warp);
    EXPECT_EQ(mapView->target.Value().Get(), Earth().mapPlanet.Get());
    const Double3 after = mapView->GetCameraPosition();
    EXPECT_NEAR(after.x, camera.x, 1e-6);
    EXPECT_NEAR(after.y, camera.y, 1e-6);

    // A warp of an object that is gone only clears.
    warpTo->warp = std::make_unique<BurnPointWarp>(nullptr, false);
    warpTo->OnStopTimewarp();
    EXPECT_FALSE(warpTo->warp);
    EXPECT_EQ(mapView->target.Value().Get(), Earth().mapPlanet.Get());
}

}  // namespace
}  // namespace Tavo
