/*
 * Checks how the map view frames the solar system: distance limits, timed glides, drags and zooms,
 * change of target, and focusing. A test puts the view into a known state, calls one of its
 * operations, steps the headless engine where time must pass, and reads back target, offset and
 * distance. Since the offset is relative to the target, tests that change the target compare the
 * absolute camera position instead. Drag and zoom are judged in pixels, by projecting a solar
 * point through the real camera before and after.
 */
#include "src/world/maps/MapView.h"

#include "src/world/Orbit.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/maps/MapCraft.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/Base.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/input/TouchDelta.h"
#include "src/input/ZoomData.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Craft = testing::MapCraft;
using testing::SolarSystem;

// Sun, Earth and Moon with their map objects, registered with a loader that never loads; the map view on
// the map camera's holder, the perspective map camera at the origin of map space and active.
class MapViewTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    MapViewTest() { engine::Display::SetSize(kWidth, kHeight); }
    // Undoes the global state a test may leave behind. This body runs before the members are
    // destroyed, so the loader pointer is cleared while the planets still exist, and the time
    // scale returns to 1 after the test that sets it to 0.
    ~MapViewTest() override {
        engine::Time::SetTimeScale(1.0f);
        Base::planetLoader = nullptr;
        engine::Display::Reset();
    }

    void SetUp() override {
        // Earth's 1.5e11 m is the widest orbit here, and the largest view distance follows from
        // it: 25 * 1.5e11 = 3.75e12 m. The Moon's parent is Earth, so its solar position is the
        // sum of two orbits.
        system.emplace(std::vector<SolarSystem::Body>{
            {"Sun", 7.0e8, 274.0, 1.0e8, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt},
            {"Earth", 6.3e6, 9.8, 30000.0, "Sun", 1.5e11, 0.0, 0.0, -1, std::nullopt},
            {"Moon", 1.7e6, 1.62, 5000.0, "Earth", 3.8e8, 0.0, 90.0, -1, std::nullopt},
        });
        testing::RegisterAsLoaded(*system);

        auto* cameras = engine::SceneObject::Create("Cameras");
        cameras->AddComponent<Cameras::ActiveCameraManager>();
        auto* holder = engine::SceneObject::Create("Map Camera Holder");
        view = holder->AddComponent<MapView>();
        view->viewTransform = holder->transform();
        view->transitionCurve = engine::FloatCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // ease in and out
        auto* cameraObject = engine::SceneObject::Create("Map Camera", holder->transform());
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        Cameras::ActiveCameraManager::SetCamera(cameraObject->AddComponent<Cameras::CameraManager>());
        // One frame runs before the test body, so the tests meet components that have been through
        // a first step.
        driver.Step();
    }

    Planet& Body(const std::string& name) { return (*system)[name]; }
    MapPlanet* MapOf(const std::string& name) { return Body(name).mapPlanet.Get(); }

    // Puts a craft at rest at time 0; `position` is relative to the planet, not to the Sun.
    Craft* AddCraft(const std::string& planet, Double2 position) {
        auto* craft = engine::SceneObject::Create("Craft")->AddComponent<Craft>();
        craft->at = Location(0.0, &Body(planet), position, Double2());
        return craft;
    }

    // The offset is written after the target because it is measured from the target. The other way
    // round it would be given relative to whatever the view followed before.
    void Write(SelectableObject* target, Double2 position, double distance) {
        view->target.SetValue(engine::Ref<SelectableObject>(target));
        view->position.SetValue(position);
        view->distance.SetValue(distance);
    }

    Double2 CameraSolar() const {
        const Double3 c = view->GetCameraPosition();
        return Double2(c.x, c.y);
    }

    // Where the map camera shows a solar-system point, in pixels: the point in map space, 1/1000 of the way
    // from the camera, on the map plane.
    engine::Vector2 ScreenOf(Double2 solar) const {
        // The camera position is subtracted in doubles and only the small difference becomes a
        // float. Near Earth, 1.5e11 m from the Sun, neighbouring floats are 16384 m apart, which
        // would swamp a close view. The camera's z is minus the distance, so -c.z puts the point
        // in front of it.
        const Double3 c = view->GetCameraPosition();
        const engine::Vector3 map(static_cast<float>((solar.x - c.x) / 1000.0),
                                  static_cast<float>((solar.y - c.y) / 1000.0),
                                  static_cast<float>(-c.z / 1000.0));
        const engine::Vector3 screen = camera->WorldToScreenPoint(map);
        return {screen.x, screen.y};
    }

    // The solar-system point the map camera shows at a pixel, found by a search on the forward projection
    // alone, so it does not lean on the view's own conversions.
    Double2 SolarUnder(engine::Vector2 pixel) const {
        const Double2 c = CameraSolar();
        const double span = view->distance.Value() * 4.0;
        Double2 guess = c;
        // Halves the step on both axes at once, which works because a pixel coordinate grows
        // steadily with its own solar coordinate. The moves add up to at most 4 distances per
        // axis, while the screen edge lies only about 0.77 distances out sideways and 0.58
        // vertically at 60 degrees and 800 by 600. After 32 rounds the step is below a billionth
        // of the distance.
        for (double step = span; step > view->distance.Value() * 1e-9; step /= 2.0) {
            const engine::Vector2 at = ScreenOf(guess);
            guess.x += (pixel.x > at.x ? 1 : -1) * step / 2.0;
            guess.y += (pixel.y > at.y ? 1 : -1) * step / 2.0;
        }
        return guess;
    }

    // Steps of 0.05 s, at most 200 of them, give a glide 10 s of engine time. On reaching the
    // limit it simply returns, so a glide that never ends shows up in the caller's checks and not
    // as a hang.
    void StepUntilStill(int limit = 200) {
        for (int i = 0; i < limit && view->IsTransitioning(); ++i) driver.Step(0.05f);
    }

    static double Relative(Double2 a, Double2 b) {
        // Relative to `b`, the reference. The floor of 1 avoids dividing by zero and turns the
        // result into an absolute error when `b` is near the origin.
        return (a - b).magnitude() / std::max(b.magnitude(), 1.0);
    }

    // Declared first, so the engine is running before the planets are made and outlives them when
    // the members are destroyed in reverse order.
    engine::HeadlessDriver driver{0.02f};
    std::optional<SolarSystem> system;
    MapView* view = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapViewTest, DistanceIsKeptBetweenTheNearestAndTheSystemsLargestView) {
    const double largest = 25.0 * 1.5e11;
    ASSERT_DOUBLE_EQ(MapView::GetMaxDistance(), largest);
    struct Case {
        double written, kept;
    };
    // The sign is dropped before the limits apply: -2.0e6 is kept as 2.0e6, while -300 becomes 300
    // and is then raised to 500. Infinity ends at the top, and NaN, which compares false with
    // everything, must still end at the bottom.
    const Case cases[] = {
        {-300.0, 500.0},   {10.0, 500.0},       {0.0, 500.0}, {-2.0e6, 2.0e6},
        {1.0e13, largest}, {INFINITY, largest}, {NAN, 500.0},
    };
    for (const Case& c : cases) {
        view->distance.SetValue(c.written);
        EXPECT_EQ(view->distance.Value(), c.kept) << c.written;
    }
}

// With no loader there are no orbits to measure, so the upper limit falls back to a constant, and
// a distance of 1.0e9 is cut down to it.
TEST_F(MapViewTest, WithoutOrbitsTheLargestDistanceIsTheFloor) {
    Base::planetLoader = nullptr;
    EXPECT_EQ(MapView::GetMaxDistance(), MapView::kMinMaxDistance);
    view->distance.SetValue(1.0e9);
    EXPECT_EQ(view->distance.Value(), MapView::kMinMaxDistance);
}

TEST_F(MapViewTest, EveryDistanceFitsTheMapCamerasClipPlanesAroundThePlane) {
    for (double d : {500.0, 2.0e6, 3.0e12}) {
        view->distance.SetValue(d);
        const float plane = static_cast<float>(d / 1000.0);
        EXPECT_FLOAT_EQ(camera->nearClipPlane(), plane * 0.01f) << d;
        EXPECT_FLOAT_EQ(camera->farClipPlane(), plane * 10.0f) << d;
    }
}

TEST_F(MapViewTest, ATransitionZoomsGeometricallyOnUnscaledTimeAndMovesTheOffsetWithTheDistance) {
    Craft* craft = AddCraft("Earth", {7.0e6, 0.0});
    Write(craft, Double2(), 1.0e6);
    view->transitionCurve = engine::FloatCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});  // linear, to read the shape
    engine::Time::SetTimeScale(0.0f);                                          // a paused game still glides
    const Double2 goal(600.0, -200.0);
    view->SetViewSmooth(MapView::View{craft, goal, 1.0e3});
    // 1.25 s: three decades at a quarter second each, plus half a second.
    for (int frame = 1; frame <= 24; ++frame) {
        driver.Step(0.05f);
        ASSERT_TRUE(view->IsTransitioning()) << frame;
        const double t = frame * 0.05 / 1.25;
        const double d = view->distance.Value();
        // The logarithm of the distance moves evenly. At frame 12, t is 0.48 and the distance
        // about 10^4.56 = 36300.
        EXPECT_NEAR(std::log10(d), 6.0 - 3.0 * t, 1e-5) << frame;
        // The offset has come as far of its way as the distance has of its.
        const double share = (d - 1.0e6) / (1.0e3 - 1.0e6);
        EXPECT_NEAR(view->position.Value().x, goal.x * share, 1e-6) << frame;
        EXPECT_NEAR(view->position.Value().y, goal.y * share, 1e-6) << frame;
    }
    // The 25th step reaches 1.25 s, but the summed floats may fall just short, so one more is
    // allowed before the end is checked. The final values must then be exact, not merely close.
    driver.Step(0.05f);
    driver.Step(0.05f);
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_EQ(view->target.Value().Get(), craft);
    EXPECT_EQ(view->position.Value(), goal);
    EXPECT_EQ(view->distance.Value(), 1.0e3);
}

// Equal distances span no decades, which leaves only the fixed half second. The distance covers no
// way of its own, so there is no share for the offset to follow: it stays put through 0.45 s and
// takes its goal at the end.
TEST_F(MapViewTest, BetweenEqualDistancesTheOffsetWaitsHalfASecondThenJumps) {
    Craft* craft = AddCraft("Earth", {7.0e6, 0.0});
    const Double2 start(100.0, 100.0);
    Write(craft, start, 5.0e4);
    view->SetViewSmooth(MapView::View{craft, Double2(-3000.0, 0.0), 5.0e4});
    for (int frame = 1; frame <= 9; ++frame) {
        driver.Step(0.05f);
        ASSERT_TRUE(view->IsTransitioning()) << frame;
        EXPECT_EQ(view->position.Value(), start) << frame;
    }
    driver.Step(0.05f);
    driver.Step(0.05f);
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_EQ(view->position.Value(), Double2(-3000.0, 0.0));
}

TEST_F(MapViewTest, ASecondTransitionEndsTheFirstAndEndsOnItsOwnView) {
    Craft* first = AddCraft("Earth", {7.0e6, 0.0});
    Craft* second = AddCraft("Earth", {7.0e6, 5.0e3});
    Write(first, Double2(), 1.0e6);
    view->SetViewSmooth(MapView::View{first, Double2(), 1.0e3});
    driver.StepFrames(30);  // 0.6 s, about half-way
    const double halfWay = view->distance.Value();
    ASSERT_LT(halfWay, 1.0e6);
    ASSERT_GT(halfWay, 1.0e3);
    // The goal of 1.0e5 lies above the half-way distance, roughly 4.0e4 with the eased curve, so
    // the two glides pull in opposite directions. Had the first kept writing, the distance would
    // drop in some frame.
    view->SetViewSmooth(MapView::View{second, Double2(), 1.0e5});
    // The first would go on shrinking the distance; only the second writes now, and it grows it.
    double last = view->distance.Value();
    for (int frame = 0; frame < 100 && view->IsTransitioning(); ++frame) {
        driver.Step(0.05f);
        EXPECT_GE(view->distance.Value(), last) << frame;
        last = view->distance.Value();
    }
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_EQ(view->target.Value().Get(), second);
    EXPECT_EQ(view->position.Value(), Double2());
    EXPECT_EQ(view->distance.Value(), 1.0e5);
}

TEST_F(MapViewTest, ATransitionStartsWhereTheCameraIsWhateverTheNewTarget) {
    Craft* first = AddCraft("Earth", {7.0e6, 0.0});
    Craft* second = AddCraft("Earth", {7.0e6, 3.0e5});
    Write(first, Double2(1000.0, 0.0), 1.0e6);
    // A position, hiding the fixture's camera of the same name. No frame is stepped afterwards, so
    // the comparison shows that the target changes within the call itself and the offset is
    // recomputed to make up for the 300 km between the craft.
    const Double2 camera = CameraSolar();
    view->SetViewSmooth(MapView::View{second, Double2(), 1.0e6});
    EXPECT_EQ(view->target.Value().Get(), second);
    EXPECT_LT(Relative(CameraSolar(), camera), 1e-12);
}

TEST_F(MapViewTest, WhileTheViewIsInactiveATransitionSetsTheViewAtOnce) {
    Craft* craft = AddCraft("Earth", {7.0e6, 0.0});
    Write(craft, Double2(), 1.0e6);
    // No step follows, so the new view must be in place when the call returns.
    view->sceneObject()->SetActive(false);
    view->SetViewSmooth(MapView::View{craft, Double2(50.0, 0.0), 2.0e4});
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_EQ(view->position.Value(), Double2(50.0, 0.0));
    EXPECT_EQ(view->distance.Value(), 2.0e4);
}

TEST_F(MapViewTest, TheMapFollowsADragAtAnyZoom) {
    for (double distance : {1.0e6, 1.0e8}) {
        Write(nullptr, Double2(4.0e7, -2.0e7), distance);
        const engine::Vector2 grab(300.0f, 200.0f);
        const Double2 point = SolarUnder(grab);
        // Makes sure the search found the grabbed pixel, so that a later mismatch can be blamed on
        // the drag.
        ASSERT_LT((ScreenOf(point) - grab).Magnitude(), 0.01f);
        // The drags add up: (300, 200) plus (100, 0) plus (0, -40) is (400, 160). For the map to
        // follow the finger the camera moves the opposite way, and by more metres the farther out
        // it is: about 1900 m per pixel at 1.0e6, a hundred times that at 1.0e8.
        view->OnDrag(TouchDelta{{100.0f, 0.0f}});
        view->OnDrag(TouchDelta{{0.0f, -40.0f}});
        const engine::Vector2 now = ScreenOf(point);
        EXPECT_NEAR(now.x, 400.0f, 1.0f) << distance;
        EXPECT_NEAR(now.y, 160.0f, 1.0f) << distance;
        EXPECT_EQ(view->distance.Value(), distance);
    }
}

TEST_F(MapViewTest, AZoomKeepsThePointUnderItsCentre) {
    struct Case {
        engine::Vector2 centre;
        float factor;
    };
    // Corners need the largest shift of the camera and the screen's middle needs none. For the
    // first case the corner lies about 3.08e7 m left of the camera; at half the distance it must
    // lie 1.54e7 m left, so the camera moves left by the other 1.54e7 m.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.5f},
        {{800.0f, 600.0f}, 0.5f},
        {{800.0f, 0.0f}, 1.8f},
        {{400.0f, 300.0f}, 0.25f},
    };
    for (const Case& c : cases) {
        Write(nullptr, Double2(1.0e9, 3.0e8), 4.0e7);
        const Double2 point = SolarUnder(c.centre);
        view->OnZoom(ZoomData{c.factor, TouchPosition{c.centre}});
        EXPECT_DOUBLE_EQ(view->distance.Value(), 4.0e7 * c.factor);
        const engine::Vector2 now = ScreenOf(point);
        EXPECT_NEAR(now.x, c.centre.x, 1.0f) << c.factor;
        EXPECT_NEAR(now.y, c.centre.y, 1.0f) << c.factor;
    }
}

TEST_F(MapViewTest, AZoomThatTheLimitsStopMovesNothing) {
    struct Case {
        double distance;
        float factor;
    };
    const Case cases[] = {{MapView::GetMaxDistance(), 2.0f}, {500.0, 0.5f}};
    for (const Case& c : cases) {
        Write(nullptr, Double2(1.0e9, 3.0e8), c.distance);
        // Zooming about a corner would shift the offset if the requested factor were used, though
        // the distance cannot change.
        view->OnZoom(ZoomData{c.factor, TouchPosition{{0.0f, 0.0f}}});
        EXPECT_EQ(view->distance.Value(), c.distance);
        EXPECT_EQ(view->position.Value(), Double2(1.0e9, 3.0e8)) << c.distance;
    }
}

TEST_F(MapViewTest, AZoomPartlyStoppedAtTheLimitMovesTheOffsetOnlyByWhatItZoomed) {
    const double top = MapView::GetMaxDistance();
    Write(nullptr, Double2(), top / 1.5);
    const engine::Vector2 corner(0.0f, 0.0f);
    const Double2 point = SolarUnder(corner);
    // The distance starts at 2.5e12 and doubling it would pass the limit of 3.75e12, so the zoom
    // really done is 1.5. Shifting the offset by the requested 2 would leave the corner point
    // about 133 pixels off sideways.
    view->OnZoom(ZoomData{2.0f, TouchPosition{corner}});
    EXPECT_EQ(view->distance.Value(), top);
    const engine::Vector2 now = ScreenOf(point);
    EXPECT_NEAR(now.x, 0.0f, 1.0f);
    EXPECT_NEAR(now.y, 0.0f, 1.0f);
}

TEST_F(MapViewTest, TheTargetChangesUnderAStillCamera) {
    MapPlanet* moon = MapOf("Moon");
    MapPlanet* earth = MapOf("Earth");
    const double soi = Body("Moon").SOI;
    const Double2 moonFromEarth =
        Body("Moon").GetSolarSystemPosition(0.0) - Body("Earth").GetSolarSystemPosition(0.0);

    struct Case {
        const char* what;
        MapPlanet* target;
        Double2 offset;
        double distance;
        MapPlanet* expected;
    };
    // The pairs bracket the limits for letting go of the Moon: it is kept at 1.9 SOI of offset and
    // 4.9 SOI of distance, and given up to Earth at 2.1 or 5.1.
    const Case cases[] = {
        {"pan from the Moon to 2.1 SOI", moon, Double2(0.0, 2.1 * soi), soi, earth},
        {"zoom out from the Moon to 5.1 SOI", moon, Double2(), 5.1 * soi, earth},
        {"pan from Earth onto the Moon", earth, moonFromEarth + Double2(0.1 * soi, 0.0), soi, moon},
        {"stay near the Moon", moon, Double2(0.0, 1.9 * soi), 4.9 * soi, moon},
    };
    for (const Case& c : cases) {
        // From a place that holds, the case's move.
        view->target.SetValue(nullptr);
        // Clears the last case's offset and distance before the new target is set; a leftover
        // distance of 5.1 SOI could make the view give up the Moon before the case's own move.
        view->position.SetValue(Double2());
        view->distance.SetValue(0.5 * soi);
        view->target.SetValue(engine::Ref<SelectableObject>(c.target));
        // Worked out from the case's target, whichever one the view ends on, so a change of target
        // that forgets to convert the offset shows as a jump.
        const Double2 before = c.target->planet->GetSolarSystemPosition(0.0) + c.offset;
        view->position.SetValue(c.offset);
        view->distance.SetValue(c.distance);
        EXPECT_EQ(view->target.Value().Get(), c.expected) << c.what;
        EXPECT_LT(Relative(CameraSolar(), before), 1e-9) << c.what;
    }
}

TEST_F(MapViewTest, ADestroyedCraftLeavesItsPlanetTheTargetWithoutAJump) {
    Craft* craft = AddCraft("Moon", {2.0e6, 1.0e5});
    Write(craft, Double2(300.0, 0.0), 5.0e3);
    const Double2 before = CameraSolar();
    // Destroyed at once, with no frame in between. The Moon takes over, and the offset must now
    // hold the craft's own position plus the 300 m. The tolerance is about 150 m at 1.5e11 m from
    // the Sun, so losing even that 300 m would fail.
    engine::DestroyImmediate(craft->sceneObject());
    EXPECT_EQ(view->target.Value().Get(), MapOf("Moon"));
    EXPECT_LT(Relative(CameraSolar(), before), 1e-9);
}

TEST_F(MapViewTest, FocusingAPlanetTogglesBetweenANearAndAFarFraming) {
    MapPlanet* earth = MapOf("Earth");
    const double soi = Body("Earth").SOI;
    Write(MapOf("Sun"), Double2(), 1.0e12);
    view->ToggleFocus(earth, 0.8);
    StepUntilStill();
    EXPECT_EQ(view->target.Value().Get(), earth);
    EXPECT_EQ(view->position.Value(), Double2());
    // The two framings lie either side of 5 SOI: 3.5 SOI near and about 7.14 SOI far. The 0.8
    // passed in plays no part for a planet.
    EXPECT_DOUBLE_EQ(view->distance.Value(), 0.7 * 5.0 * soi);
    view->ToggleFocus(earth, 0.8);
    StepUntilStill();
    EXPECT_DOUBLE_EQ(view->distance.Value(), 5.0 * soi / 0.7);
}

TEST_F(MapViewTest, FocusingACraftFollowsItAndFocusingItAgainHandsTheViewToItsPlanet) {
    Craft* craft = AddCraft("Earth", {7.0e6, 2.0e5});
    Write(MapOf("Earth"), Double2(1.0e6, 0.0), 2.0e6);
    view->ToggleFocus(craft, 0.8);
    StepUntilStill();
    EXPECT_EQ(view->target.Value().Get(), craft);
    EXPECT_EQ(view->position.Value(), Double2());
    EXPECT_DOUBLE_EQ(view->distance.Value(), 2.0e6 * 0.8);

    // Moves the view off the craft's centre first: the second focus still counts as a repeat
    // because the craft is the target, and the camera must stay at this shifted place while Earth
    // takes over.
    view->position.SetValue(Double2(1000.0, 0.0));
    const Double2 camera = CameraSolar();
    view->ToggleFocus(craft, 0.8);
    StepUntilStill();
    EXPECT_EQ(view->target.Value().Get(), MapOf("Earth"));
    EXPECT_LT(Relative(CameraSolar(), camera), 1e-9);
    // For a craft the factor does count: the first focus multiplies the distance by it, 2.0e6 to
    // 1.6e6, and the second divides by it, back to 2.0e6.
    EXPECT_DOUBLE_EQ(view->distance.Value(), 2.0e6 * 0.8 / 0.8);

    view->ToggleFocus(nullptr, 0.8);
    EXPECT_FALSE(view->IsTransitioning());
}

TEST_F(MapViewTest, BeforeAWarpTheViewGoesStraightOntoTheObjectALittleCloser) {
    Craft* craft = AddCraft("Earth", {7.0e6, 2.0e5});
    Write(MapOf("Earth"), Double2(1.0e6, 0.0), 2.0e6);
    view->FocusForTimewarpTo(craft);
    StepUntilStill();
    EXPECT_EQ(view->target.Value().Get(), craft);
    EXPECT_EQ(view->position.Value(), Double2());
    // 0.8 of the starting 2.0e6; the call takes no factor from its caller.
    EXPECT_DOUBLE_EQ(view->distance.Value(), 1.6e6);
}

TEST_F(MapViewTest, SwitchingTargetKeepsTheCameraAndSwitchingToNoneDoesNothing) {
    Craft* craft = AddCraft("Moon", {2.0e6, 0.0});
    Write(MapOf("Earth"), Double2(3.0e4, 0.0), 1.0e5);
    const Double2 camera = CameraSolar();
    view->SwitchTarget(MapOf("Earth"), nullptr);
    EXPECT_EQ(view->target.Value().Get(), MapOf("Earth"));
    // The craft is by the Moon, some 3.8e8 m from Earth, so the offset must change by about that
    // much for the camera to stay within the tolerance of roughly 0.15 m.
    view->SwitchTarget(MapOf("Earth"), craft);
    EXPECT_LT(Relative(CameraSolar(), camera), 1e-12);
}

TEST_F(MapViewTest, TheCameraPositionIsTheTargetsPlusTheOffsetAtTheDistance) {
    Write(MapOf("Earth"), Double2(5.0, -7.0), 2.0e6);
    const Double2 earth = Body("Earth").GetSolarSystemPosition(0.0);
    const Double3 c = view->GetCameraPosition();
    EXPECT_DOUBLE_EQ(c.x, earth.x + 5.0);
    EXPECT_DOUBLE_EQ(c.y, earth.y - 7.0);
    EXPECT_DOUBLE_EQ(c.z, -2.0e6);
    // The size grows with the distance in map units: 0.004 * 2.0e6 / 1000 = 8.
    EXPECT_FLOAT_EQ(view->ToConstantSize(0.004f), 8.0f);
}

}  // namespace
}  // namespace Tavo
