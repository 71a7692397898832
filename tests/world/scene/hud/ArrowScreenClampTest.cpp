/*
 * Checks how an on-screen arrow is shortened so that its end stays inside the safe area and short
 * of controls. RayEnter is tested alone as plain geometry, and Clamp against rectangles that the
 * fixture places in a scene. Clamp is given an origin, an offset and the safe area but no
 * obstacles, so what counts as one depends on the components on the scene's objects.
 */
#include "src/world/scene/hud/ArrowScreenClamp.h"

#include "src/input/Raycastable.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tavo::World {
namespace {

using engine::Vector2;
using Box = ArrowScreenClamp::Box;

TEST(ArrowRayEnter, MeetsABoxWhereItEntersAtZeroFromInsideAndNeverWhenItMisses) {
    const Box box{{10, 10}, {20, 30}};
    struct Case {
        const char* name;
        Vector2 from, direction;
        // Measured along a direction of length 1; 0 means the start is inside the box and -1 that
        // the ray never meets it.
        float distance;
    };
    // In the slanted case x gets into the box's range after 10 / 0.6 = 16.67 and y after 10 / 0.8
    // = 12.5. The ray is inside only once both are, so the larger counts. The grazing ray runs
    // along the edge y = 10, which still belongs to the box.
    const Case cases[] = {
        {"straight on", {0, 15}, {1, 0}, 10},         {"from above", {15, 50}, {0, -1}, 20},
        {"slanted", {0, 0}, {0.6f, 0.8f}, 50.0f / 3},  // enters through x = 10 at y = 13.33
        {"from inside", {15, 15}, {1, 0}, 0},         {"pointing away", {0, 15}, {-1, 0}, -1},
        {"beside, parallel", {0, 5}, {1, 0}, -1},     {"passing by", {0, 0}, {0.8f, -0.6f}, -1},
        {"grazing the corner", {0, 10}, {1, 0}, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ArrowScreenClamp::RayEnter(c.from, c.direction, box), c.distance) << c.name;
}

// A 500 x 800 safe area from the origin, at the scale of the screen (world units are pixels).
class ArrowScreenClampTest : public ::testing::Test {
protected:
    ArrowScreenClampTest() { safeArea = Rect("Safe Area", {0, 0}, {500, 800}); }
    ~ArrowScreenClampTest() override {
        for (engine::RectTransform* rect : made) rect->sceneObject()->SetActive(false);
    }
    engine::RectTransform* Rect(const char* name, Vector2 min, Vector2 size) {
        auto* rect = engine::SceneObject::Create(name)->AddComponent<engine::RectTransform>();
        // With the pivot at the lower left corner, the position set below is the rectangle's
        // minimum.
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->transform()->SetPosition({min.x, min.y, 0});
        made.push_back(rect);
        return rect;
    }
    engine::RectTransform* Obstacle(Vector2 min, Vector2 size) {
        engine::RectTransform* rect = Rect("Obstacle", min, size);
        // This component is what makes the rectangle an obstacle; the safe area is made without
        // one.
        rect->sceneObject()->AddComponent<Raycastable>();
        return rect;
    }
    Button* ButtonAt(Vector2 min, Vector2 size, bool skipRaycast) {
        engine::RectTransform* rect = Rect("Button", min, size);
        // The object stays inactive until skipRaycast is set, so the button is never active with
        // the wrong value.
        rect->sceneObject()->SetActive(false);
        auto* button = rect->sceneObject()->AddComponent<Button>();
        button->skipRaycast = skipRaycast;
        rect->sceneObject()->SetActive(true);
        return button;
    }

    // Declared first, so it exists before the constructor's body creates objects and is still
    // there while the destructor's body switches them off.
    engine::HeadlessDriver driver{0.02f};
    engine::RectTransform* safeArea = nullptr;
    std::vector<engine::RectTransform*> made;
};

TEST_F(ArrowScreenClampTest, AnEndInsideTheAreaWithNothingInTheWayStaysWhereItIs) {
    const Vector2 at = ArrowScreenClamp::Clamp({250, 400}, {100, -50}, *safeArea);
    EXPECT_FLOAT_EQ(at.x, 350);
    EXPECT_FLOAT_EQ(at.y, 350);
}

TEST_F(ArrowScreenClampTest, AnEndOffTheScreenStopsTenPixelsInsideTheSafeArea) {
    struct Case {
        const char* name;
        Vector2 origin, offset, expected;
    };
    // The arrow is shortened along its own direction, not cut on each axis. Up and left, x reaches
    // the limit of 10 after 240, so y has also risen by 240, to 640; a cut on each axis would give
    // 790. In the last case 495 is still on the area but within its outer ten pixels.
    const Case cases[] = {
        {"right", {250, 400}, {1000, 0}, {490, 400}},
        {"down", {250, 400}, {0, -1000}, {250, 10}},
        {"up and left", {250, 400}, {-600, 600}, {10, 640}},
        {"inside the margin", {250, 400}, {245, 0}, {490, 400}},
    };
    for (const Case& c : cases) {
        const Vector2 at = ArrowScreenClamp::Clamp(c.origin, c.offset, *safeArea);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.name;
    }
}

TEST_F(ArrowScreenClampTest, AnOriginOffTheScreenWithTheAreaBehindItKeepsTheArrowAtTheOrigin) {
    // The origin is already right of the limit at 490 and the arrow points further right, so no
    // point along it is inside.
    const Vector2 at = ArrowScreenClamp::Clamp({700, 400}, {300, 0}, *safeArea);
    EXPECT_FLOAT_EQ(at.x, 700) << "not turned round towards the screen";
    EXPECT_FLOAT_EQ(at.y, 400);
    // A zero offset has no direction to follow, and the origin itself comes back.
    const Vector2 none = ArrowScreenClamp::Clamp({100, 100}, {0, 0}, *safeArea);
    EXPECT_FLOAT_EQ(none.x, 100);
    EXPECT_FLOAT_EQ(none.y, 100);
}

TEST_F(ArrowScreenClampTest, AnArrowTowardsAControlStopsTenPixelsBeforeIt) {
    Obstacle({300, 380}, {60, 60});         // right of the origin
    ButtonAt({230, 600}, {40, 40}, false);  // above it
    ButtonAt({100, 390}, {20, 20}, true);   // left of it, but let through
    struct Case {
        const char* name;
        Vector2 offset, expected;
    };
    // The obstacle's left edge is at 300 and the button's lower edge at 600, which gives 290 and
    // 590. The button that skips raycasts covers x from 100 to 120 at the arrow's height, yet the
    // arrow passes through it to 50.
    const Case cases[] = {
        {"towards the raycast target", {200, 0}, {290, 400}},
        {"short of it", {30, 0}, {280, 400}},
        {"towards the button", {0, 300}, {250, 590}},
        {"towards a button skipping raycasts", {-200, 0}, {50, 400}},
        {"away from all", {0, -100}, {250, 300}},
    };
    for (const Case& c : cases) {
        const Vector2 at = ArrowScreenClamp::Clamp({250, 400}, c.offset, *safeArea);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.name;
    }
}

}  // namespace
}  // namespace Tavo::World
