/*
 * Checks that a rectangle's anchors follow the safe area of the screen, or one of the strips
 * between that area and the screen edge. Each test sets the display size and, where needed, a safe
 * area override, then reads the anchors as fractions of the screen. Fitting happens when the
 * object becomes active and again in a later frame if the screen has changed.
 */
#include "src/app/SafeAreaFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using Horizontal = SafeAreaFitter::HorizontalArea;
using Vertical = SafeAreaFitter::VerticalArea;

class SafeAreaFitterTest : public ::testing::Test {
protected:
    SafeAreaFitterTest() { engine::Display::Reset(); }
    ~SafeAreaFitterTest() override {
        // The override and the display size are shared between tests, so both are put back here
        // even when a test ends early.
        engine::Display::SetSafeAreaOverride(nullptr);
        engine::Display::Reset();
    }

    // A fitter on a fresh rectangle; it fits when created.
    engine::RectTransform* Fit(Horizontal h, Vertical v) {
        auto* object = engine::SceneObject::Create("Fitted");
        // The object stays inactive until both directions are chosen, because the fitter works on
        // activation and would otherwise use its default settings.
        object->SetActive(false);
        auto* rect = engine::RectTransform::GetOrAdd(*object);
        auto* fitter = object->AddComponent<SafeAreaFitter>();
        fitter->horizontal = h;
        fitter->vertical = v;
        object->SetActive(true);
        return rect;
    }

    engine::HeadlessDriver driver;
};

// A 1000 x 2000 screen with a notch: safe from x 50 to 950 and from y 100 to 1850.
TEST_F(SafeAreaFitterTest, FitsTheSafeAreaOrTheStripsOutsideIt) {
    engine::Display::SetSize(1000, 2000);
    const engine::Rect notch(50, 100, 900, 1750);
    engine::Display::SetSafeAreaOverride(&notch);
    struct Case {
        Horizontal h;
        Vertical v;
        engine::Vector2 min;
        engine::Vector2 max;
    };
    // Anchors are pixels divided by the screen size: x gives 50 / 1000 = 0.05 and 950 / 1000 =
    // 0.95, y gives 100 / 2000 = 0.05 and 1850 / 2000 = 0.925. The strips take what is left, so
    // Left spans 0 to 0.05 and Top spans 0.925 to 1.
    const Case cases[] = {
        {Horizontal::Center, Vertical::Center, {0.05f, 0.05f}, {0.95f, 0.925f}},
        {Horizontal::Full, Vertical::Full, {0, 0}, {1, 1}},
        {Horizontal::Full, Vertical::Center, {0, 0.05f}, {1, 0.925f}},
        {Horizontal::Left, Vertical::Full, {0, 0}, {0.05f, 1}},
        {Horizontal::Right, Vertical::Full, {0.95f, 0}, {1, 1}},
        {Horizontal::Center, Vertical::Bottom, {0.05f, 0}, {0.95f, 0.05f}},
        {Horizontal::Center, Vertical::Top, {0.05f, 0.925f}, {0.95f, 1}},
        {Horizontal::Right, Vertical::Top, {0.95f, 0.925f}, {1, 1}},
    };
    for (const Case& c : cases) {
        engine::RectTransform* rect = Fit(c.h, c.v);
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-6f) << int(c.h) << "/" << int(c.v);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-6f) << int(c.h) << "/" << int(c.v);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-6f) << int(c.h) << "/" << int(c.v);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-6f) << int(c.h) << "/" << int(c.v);
    }
}

TEST_F(SafeAreaFitterTest, LeftStripOfAScreenWithoutNotchHasNoWidth) {
    engine::RectTransform* rect = Fit(Horizontal::Left, Vertical::Center);
    // Without an override the safe area is the whole screen and begins at x 0, so the left strip
    // runs from 0 to 0. The fitter accepts this empty width.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0, 1));
}

TEST_F(SafeAreaFitterTest, FollowsChangesOnlyAndKeepsItsAnchorsForAnUnusableSafeArea) {
    engine::RectTransform* rect = Fit(Horizontal::Center, Vertical::Center);
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));

    // Nothing changed on screen: a hand-set anchor stays.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    driver.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.2f, 0.2f));

    // Turned sideways: fitted again in the next frame.
    engine::Display::SetSize(960, 540);
    // The new size counts as a change, so the hand-set anchors are replaced by the full screen.
    driver.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));

    // A safe area reaching off the screen gives negative anchors: nothing changes.
    const engine::Rect outside(-20, 0, 1000, 540);
    engine::Display::SetSafeAreaOverride(&outside);
    // Set by hand so that a skipped fit can be told from a fit that happened. The area starts at
    // -20 / 960, about -0.02, and the whole result is refused, not just the left edge.
    rect->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    driver.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.1f, 0.1f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.9f, 0.9f));

    // An empty screen fits nothing.
    engine::Display::SetSafeAreaOverride(nullptr);
    // A size of zero cannot be divided by, so the anchors from the previous step have to remain.
    engine::Display::SetSize(0, 0);
    driver.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.1f, 0.1f));
}

}  // namespace
}  // namespace Tavo
