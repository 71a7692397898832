/*
 * Checks layout and tween rules on small scene trees, with a headless driver stepping frames of a
 * fixed 0.01 s. A counting element records how often a layout pass gives it a size, so the tests
 * compare pass counts as well as sizes. Screen size and time scale are global engine state, so a
 * test sets the value it relies on before creating objects, and teardown puts the time scale back
 * to 1.
 */
#include "src/ui/layout/ClampToScreen.h"
#include "src/ui/layout/CycleCount.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/LayoutUpdateTrigger.h"
#include "src/ui/widgets/UITween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Vector2;

// A root leaf that counts the sizes it is given; it can ask for a nested update from inside a pass.
class CountingElement : public LayoutElement {
public:
    Vector2 preferred{500, 50};
    int applied = 0;
    bool nestUpdate = false;
    Vector2 ComputePreferredSize() override { return preferred; }
    void ApplySize(Vector2 size) override {
        ++applied;
        SetRectSize(size);
        // Runs while the outer pass is still open. Without the updatingHierarchy guard this call
        // would apply the size again and recurse without end.
        if (nestUpdate) UpdateHierarchy();
    }
    // Asks through GetPreferredSize and not ComputePreferredSize, so limits added by other
    // components, such as ClampToScreen, count for a root too.
    void ActAsRoot() override { SetSize(GetPreferredSize()); }
};

CountingElement* MakeElement(engine::Transform* parent = nullptr) {
    auto* o = engine::SceneObject::Create("Element", parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<CountingElement>();
}

// x is the centre of a 100 wide box, so the edges lie 50 to either side of it.
engine::RectTransform* Obstacle(engine::Transform* parent, float x) {
    auto* r = engine::SceneObject::Create("Obstacle", parent)->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({100, 100});
    r->SetAnchoredPosition({x, 0});
    return r;
}

class LayoutRules : public ::testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1); }
    engine::HeadlessDriver driver{0.01f};
};

TEST_F(LayoutRules, ClampToScreenLimitsByActiveObstaclesOnly) {
    auto* space = engine::SceneObject::Create("Space");
    space->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    engine::RectTransform* left = Obstacle(space->transform(), -200);  // right edge at -150
    engine::RectTransform* right = Obstacle(space->transform(), 200);  // left edge at 150
    CountingElement* e = MakeElement(space->transform());
    auto* clamp = e->sceneObject()->AddComponent<ClampToScreen>();
    clamp->left = {left};
    clamp->right = {right};
    // The gap runs from -150 to 150, so the preferred width of 500 is cut to 300; the height of 50
    // has no obstacle and stays.
    EXPECT_EQ(e->GetPreferredSize(), Vector2(300, 50));
    left->sceneObject()->SetActive(false);
    right->sceneObject()->SetActive(false);
    EXPECT_EQ(e->GetPreferredSize(), Vector2(500, 50));
}

TEST_F(LayoutRules, NestedUpdateHierarchyDoesNothingMore) {
    CountingElement* e = MakeElement();
    e->nestUpdate = true;
    e->UpdateHierarchy();
    EXPECT_EQ(e->applied, 1);
    EXPECT_FALSE(e->updatingHierarchy);
    e->UpdateHierarchy();  // the guard is released after a pass
    EXPECT_EQ(e->applied, 2);
}

// SetSize applies the size once and each cycle adds one more pass, so 2 cycles give 3. A new
// element per case starts its counter at zero.
TEST_F(LayoutRules, CycleCountRunsExactlyThatManyExtraUpdates) {
    struct Case {
        int cycles, applied;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const Case& c : cases) {
        CountingElement* e = MakeElement();
        e->sceneObject()->AddComponent<CycleCount>()->cycleCount = c.cycles;
        e->SetSize({100, 100});
        EXPECT_EQ(e->applied, c.applied) << c.cycles << " cycles";
    }
}

TEST_F(LayoutRules, ScreenResizeUpdatesOneFrameLater) {
    // Fixes the starting size before the trigger exists, so the later swap to 880 by 1920 is a
    // real change.
    engine::Display::SetSize(1920, 880);
    CountingElement* e = MakeElement();
    auto* trigger = e->sceneObject()->AddComponent<LayoutUpdateTrigger>();
    trigger->element = e;
    trigger->screenSizeChange = true;
    driver.Step();
    const int before = e->applied;  // the root's own first layout
    engine::Display::SetSize(880, 1920);
    driver.Step();
    EXPECT_EQ(e->applied, before);  // noticed, not yet run
    driver.Step();
    EXPECT_EQ(e->applied, before + 1);
    // One resize gives one update; further frames at the same size must add none.
    driver.StepFrames(3);
    EXPECT_EQ(e->applied, before + 1);
}

TEST_F(LayoutRules, TweenCancelAndSnapRunInUnscaledTimeWhilePaused) {
    // The scale is zero before any tween starts, so whatever progress is seen comes from unscaled
    // time.
    engine::Time::SetTimeScale(0);
    driver.Step();
    struct Case {
        bool snap;
        float alphaAfterCancel;  // the cancelled fade's own target when it snaps
    } cases[] = {{true, 0}, {false, -1}};
    for (const Case& c : cases) {
        auto* image = engine::SceneObject::Create("Image")->AddComponent<engine::Image>();
        image->SetColor({1, 1, 1, 1});
        UITween::FadeAlpha(image, 0, 1, c.snap);
        driver.StepFrames(10);  // 0.1 s of real time while the game stands still
        const float faded = image->color().a;
        // A linear fade from 1 to 0 over 1 s stands at 0.90 after ten frames; the tolerance also
        // admits 0.89, one frame further on.
        EXPECT_NEAR(faded, 0.89f, 0.011f);
        // The new target keeps the current alpha, so without snap the alpha has no reason to move.
        UITween::TweenColor(image, {1, 0, 0, faded}, 1, false);  // cancels the fade
        driver.Step();
        if (c.snap)
            EXPECT_FLOAT_EQ(image->color().a, c.alphaAfterCancel);
        else
            EXPECT_NEAR(image->color().a, faded, 0.001f);
        UITween::Cancel(image);
        const engine::Color stopped = image->color();
        driver.StepFrames(5);
        EXPECT_EQ(image->color(), stopped) << "a cancelled tween without snap stays where it was";
    }
}

}  // namespace
}  // namespace Tavo
