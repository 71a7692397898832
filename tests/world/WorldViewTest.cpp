/*
 * Checks how the view's location drives the moving origin, the moving velocity frame and the
 * camera. SetUp builds the scene, steps it once and then records each offset event; ViewAt moves
 * the view, and the tests compare the offsets and the recorded events straight after. An offset
 * event carries the opposite of the offset's own change, which is how far things move in local
 * coordinates. Tests that depend on the camera, physics or post-processing step the driver before
 * they read.
 */
#include "src/world/WorldView.h"

#include "src/world/FixedWorldPosition.h"
#include "src/world/scene/PlayerController.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/services/GameManager.h"
#include "src/parts/rendering/PostProcessing.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Time.h"
#include "engine/render/materials/Material.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Tavo {
namespace {

using testing::WorldScene;

class WorldViewTest : public WorldScene {
protected:
    // The handlers go on after the first step, so shifts made while the scene starts are not
    // recorded. The numbers in the keys keep the fixture's handlers apart; key 3 is used by the
    // map test.
    void SetUp() override {
        BuildScene();
        driver.Step();
        view->onPositionOffset += engine::Handler<engine::Vector2>::Keyed(
            engine::HandlerKey(this, 1), [this](engine::Vector2 d) { positionShifts.push_back(d); });
        view->onVelocityOffset += engine::Handler<engine::Vector2>::Keyed(
            engine::HandlerKey(this, 2), [this](engine::Vector2 d) { velocityShifts.push_back(d); });
    }

    // Leaving out the velocity sets it to zero, it does not keep the current one.
    void ViewAt(Double2 position, Double2 velocity = {}) {
        view->SetViewLocation(Location(&system()["Earth"], position, velocity));
    }

    // Where the view location shows on the world camera, as fractions of the screen.
    engine::Vector2 ViewportOfViewLocation() {
        const engine::Vector2 local = WorldView::ToLocalPosition(view->ViewLocation().position);
        const engine::Vector3 v = world->camera->WorldToViewportPoint({local.x, local.y, 0.0f});
        return {v.x, v.y};
    }

    // Filled in the order the events arrive. Tests clear these lists before the action they want
    // to measure.
    std::vector<engine::Vector2> positionShifts;
    std::vector<engine::Vector2> velocityShifts;
};

// local is the view position measured from the current origin, and shift is how far the origin
// should move for it.
struct OriginCase {
    Double2 local;
    Double2 shift;
};

TEST_F(WorldViewTest, OriginMovesInWholeKilometresRoundingHalvesToEven) {
    const OriginCase cases[] = {
        {{499, -501}, {0, -1000}},
        {{500, 0}, {0, 0}},
        {{1500, 0}, {2000, 0}},
        {{-1500, 2500}, {-2000, 2000}},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.x << ", " << c.local.y);
        // Each case starts from the origin the previous one left behind, so positions are built
        // relative to it.
        const Double2 origin = view->positionOffset.Value();
        positionShifts.clear();
        ViewAt(origin + c.local);
        EXPECT_EQ(view->positionOffset.Value(), origin + c.shift);
        if (c.shift == Double2()) {
            EXPECT_TRUE(positionShifts.empty());
        } else {
            ASSERT_EQ(positionShifts.size(), 1u);
            // The event has the reverse sign: when the origin moves by 2000, local positions move
            // by -2000.
            EXPECT_EQ(positionShifts[0],
                      engine::Vector2(static_cast<float>(-c.shift.x), static_cast<float>(-c.shift.y)));
        }
    }
}

TEST_F(WorldViewTest, NaNViewPositionLeavesBothOffsetsAlone) {
    // Moves the origin away from zero first, so that a reset to zero would be noticed as well as a
    // NaN getting through.
    ViewAt({3000, 0}, {8, 0});
    const Double2 position = view->positionOffset.Value();
    const Double2 velocity = view->velocityOffset.Value();
    positionShifts.clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ViewAt({nan, nan}, {nan, nan});
    EXPECT_EQ(view->positionOffset.Value(), position);
    EXPECT_EQ(view->velocityOffset.Value(), velocity);
    EXPECT_TRUE(positionShifts.empty());
}

TEST_F(WorldViewTest, FrameFollowsVelocityInFourMetreStepsAndComesToRestWhenNotAllowed) {
    view->canVelocityOffset.SetValue(true);
    ViewAt({}, {9, 3});
    // Each axis is rounded to a multiple of 4: 9 / 4 = 2.25 gives 8, and 3 / 4 = 0.75 gives 4.
    EXPECT_EQ(view->velocityOffset.Value(), Double2(8, 4));
    ASSERT_EQ(velocityShifts.size(), 1u);
    EXPECT_EQ(velocityShifts[0], engine::Vector2(-8, -4));

    velocityShifts.clear();
    // Withdrawing the permission is enough to bring the frame to rest, without another view
    // change, and the event gives back the full 8 and 4.
    view->canVelocityOffset.SetValue(false);
    EXPECT_EQ(view->velocityOffset.Value(), Double2());
    ASSERT_EQ(velocityShifts.size(), 1u);
    EXPECT_EQ(velocityShifts[0], engine::Vector2(8, 4));
}

TEST_F(WorldViewTest, MovingFrameCarriesTheOriginEachPhysicsStep) {
    view->canVelocityOffset.SetValue(true);
    // 100 is a multiple of 4, so the frame takes over the whole velocity and the origin should
    // advance by exactly that speed times the step.
    ViewAt({}, {100, 0});
    const Double2 before = view->positionOffset.Value();
    driver.Step(0.02f);  // one physics step
    EXPECT_DOUBLE_EQ(view->positionOffset.Value().x - before.x,
                     100 * static_cast<double>(engine::Time::fixedDeltaTime()));
}

struct MapGateCase {
    float secondsAfterLoad;
    bool accepted;
};

TEST_F(WorldViewTest, OpenMapInTheFlightSceneFreezesTheViewAfterEightSeconds) {
    auto* manager = engine::SceneObject::Create("Game")->AddComponent<testing::StandInFlightScene>();
    view->mapTransform->sceneObject()->SetActive(true);
    for (const MapGateCase c : {MapGateCase{7.0f, true}, MapGateCase{9.0f, false}}) {
        SCOPED_TRACE(c.secondsAfterLoad);
        // Restarts the clock for each case. Steps of 0.25 s are exact in a float, so the wait can
        // end right on 7 or 9 seconds.
        engine::Time::MarkSceneLoaded();
        while (engine::Time::timeSinceSceneLoad() < c.secondsAfterLoad) driver.Step(0.25f);
        int events = 0;
        view->onViewLocationChange_After += engine::Handler<const Location&, const Location&>::Keyed(
            engine::HandlerKey(this, 3), [&events] { ++events; });
        // The target differs per case, 7000.5 and then 9000.5. With one shared target the view
        // would already be there in the second case, and a refusal would look like success.
        const Double2 target(c.secondsAfterLoad * 1000 + 0.5, 0);
        ViewAt(target);
        // Removed by its key before the local counter it refers to goes out of scope.
        view->onViewLocationChange_After -= engine::HandlerKey(this, 3);
        EXPECT_EQ(view->ViewLocation().position == target, c.accepted);
        EXPECT_EQ(events, c.accepted ? 1 : 0);
    }
    engine::Destroy(manager->sceneObject());
}

TEST_F(WorldViewTest, ScaledSpaceStartsAboveFiftyKilometres) {
    view->viewDistance.SetValue(50000.0f);
    EXPECT_FALSE(view->scaledSpace.Value());
    // Floats near 50000 are about 0.004 apart, so this is a distinct value just over the limit;
    // 50000 itself still counts as near.
    view->viewDistance.SetValue(50000.01f);
    EXPECT_TRUE(view->scaledSpace.Value());
    view->viewDistance.SetValue(49000.0f);
    EXPECT_FALSE(view->scaledSpace.Value());
}

struct FramingCase {
    float viewDistance;
    engine::Vector2 expected;
};

// The framing point is a fraction of the screen. At distances 5 and 12 the view location appears
// at (0.3, 0.7), while at 50000 the framing no longer counts and it appears at (0.5, 0.5).
TEST_F(WorldViewTest, CloseViewsShowTheViewLocationAtTheFramingPointFarOnesAtTheCentre) {
    ViewAt({1234, -567});
    cameras->InstantlyRotateCamera();  // the roll stays put while the framing is read
    view->framing.SetValue({0.3f, 0.7f});
    const FramingCase cases[] = {
        {12.0f, {0.3f, 0.7f}},
        {5.0f, {0.3f, 0.7f}},
        {50000.0f, {0.5f, 0.5f}},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.viewDistance);
        view->viewDistance.SetValue(c.viewDistance);
        driver.Step();  // the camera applies its position
        const engine::Vector2 shown = ViewportOfViewLocation();
        EXPECT_NEAR(shown.x, c.expected.x, 1e-3);
        EXPECT_NEAR(shown.y, c.expected.y, 1e-3);
    }
}

TEST_F(WorldViewTest, FixedPositionsKeepTheirGlobalPlaceOverShifts) {
    auto* o = engine::SceneObject::Create("Building");
    o->transform()->SetPosition({120.0f, -40.0f, 0.0f});
    o->AddComponent<FixedWorldPosition>();
    driver.Step();
    // Taken after the object has started and before any shift below, as the place it must keep.
    const Double2 global = WorldView::ToGlobalPosition({120.0f, -40.0f});
    for (const Double2 step : {Double2(1200, 0), Double2(-3400, 2600), Double2(0, 9000)}) {
        // The steps add up, since each starts from the current view location. The object's local
        // position changes with the origin, and converting it back must give the same global
        // place, within float rounding.
        ViewAt(view->ViewLocation().position + step);
        const engine::Vector3 p = o->transform()->position();
        const Double2 now = WorldView::ToGlobalPosition({p.x, p.y});
        EXPECT_NEAR(now.x, global.x, 1e-3);
        EXPECT_NEAR(now.y, global.y, 1e-3);
    }
    // Proves that the origin really moved; otherwise the checks above would hold without any
    // correction.
    EXPECT_NE(view->positionOffset.Value(), Double2());
}

TEST_F(WorldViewTest, PostProcessingGetsThePlanetsKeyOrTheDefaultWithoutOne) {
    auto* post = engine::SceneObject::Create("Post")->AddComponent<PostProcessing>();
    engine::Material& grading = *post->postProcessingMaterial;
    view->postProcessing.push_back(post);

    // A marker value: if it is still there after the step, nothing was written for a view without
    // a planet.
    grading.SetFloat("_Contrast", -1.0f);
    view->SetViewLocation(Location());  // no planet: skipped
    driver.Step();
    EXPECT_FLOAT_EQ(grading.GetFloat("_Contrast"), -1.0f);

    ViewAt({0, system()["Earth"].Radius() + 100});
    driver.Step();
    EXPECT_FLOAT_EQ(grading.GetFloat("_Contrast"), 1.1f);
    EXPECT_FLOAT_EQ(grading.GetFloat("_Saturation"), 1.0f);
    engine::Destroy(post->sceneObject());
}

TEST_F(WorldViewTest, FlightSceneFramingGlidesTowardsThePlayersKind) {
    auto* manager = engine::SceneObject::Create("Game")->AddComponent<testing::StandInFlightScene>();
    auto added = AddPlayer("Astronaut", system()["Earth"], {0, 400000});
    // Rules are looked up by the player's type and set through a static function, so this one
    // outlasts the view. That is why it is set back to 0.5 further down.
    WorldView::SetFramingRule(typeid(testing::TestPlayer), [](const Player&) { return 0.42f; });
    controller->player.SetValue(added.player);
    // The framing approaches its target over many frames, so the test waits 200 of them and allows
    // a small remainder.
    driver.StepFrames(200);
    EXPECT_NEAR(view->framing.Value().y, 0.42f, 1e-3);
    EXPECT_FLOAT_EQ(view->framing.Value().x, 0.5f);
    WorldView::SetFramingRule(typeid(testing::TestPlayer), [](const Player&) { return 0.5f; });
    controller->player.SetValue(nullptr);
    driver.StepFrames(200);
    EXPECT_NEAR(view->framing.Value().y, 0.5f, 1e-3);
    engine::Destroy(manager->sceneObject());
}

}  // namespace
}  // namespace Tavo
