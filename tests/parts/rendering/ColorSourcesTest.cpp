/*
 * Checks the sources a part's colour can come from and the colour segments laid along its height.
 * The scene tests add colour modules to one part, set their fields and read GetColor, changing the
 * surroundings in between: a build manager, an interior view or a height. InteriorView::main is
 * static and outlives a test, so the tests that make a view destroy it and clear the pointer at
 * their end. The segment test works on plain values without a scene.
 */
#include "src/parts/rendering/BuildColor.h"
#include "src/parts/rendering/ColorSegmentList.h"
#include "src/parts/rendering/CompositeColor.h"
#include "src/parts/rendering/CustomColor.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/parts/rendering/SeparatorColor.h"

#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Color;
using engine::SceneObject;

// Compares channel by channel, so a failure shows which channel is off. It is reported at a line
// in here, not at the caller's.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class ColorSourcesTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    // Created while the fixture is constructed. The driver is declared above it and members are
    // built in that order, so the headless engine exists first.
    SceneObject* part = SceneObject::Create("Part");
};

TEST_F(ColorSourcesTest, ACompositeMultipliesItsSourcesAndCountsAnEmptyEntryAsWhite) {
    auto* a = part->AddComponent<CustomColor>();
    a->color = {1, 0.5f, 1, 1};
    auto* b = part->AddComponent<CustomColor>();
    b->color = {0.5f, 1, 1, 0.5f};
    auto* composite = part->AddComponent<CompositeColor>();
    ExpectColor(composite->GetColor(), Color::White());
    composite->colors = {a, nullptr, b};
    // Red is 1 * 0.5, green 0.5 * 1 and alpha 1 * 0.5; the null entry between the two sources acts
    // as a factor of 1.
    ExpectColor(composite->GetColor(), {0.5f, 0.5f, 1, 0.5f});
}

TEST_F(ColorSourcesTest, ABuildColorShowsOnlyInTheBuildScene) {
    auto* color = part->AddComponent<BuildColor>();
    color->buildColor = {0.2f, 0.4f, 0.6f, 1};
    ExpectColor(color->GetColor(), Color::White());
    auto* build = SceneObject::Create("Build")->AddComponent<testing::StatEditBuildManager>();
    ExpectColor(color->GetColor(), {0.2f, 0.4f, 0.6f, 1});
    // The module must not remember the build scene: once the manager is gone, the same module is
    // white again.
    engine::DestroyImmediate(build->sceneObject());
    ExpectColor(color->GetColor(), Color::White());
}

TEST_F(ColorSourcesTest, ASeparatorShowsItsBuildColourInsideWhenTallerThanOneMetre) {
    auto* view = SceneObject::Create("Interior View")->AddComponent<InteriorView>();
    auto* color = part->AddComponent<SeparatorColor>();
    color->buildColor = Color::Red();
    color->worldColor = Color::Blue();
    int toggles = 0;
    color->onToggleInterior += engine::Handler<>::Keyed(engine::HandlerKey(this), [&toggles] { ++toggles; });
    EXPECT_TRUE(color->initialized);

    color->height.SetValue(1.5f);
    ExpectColor(color->GetColor(), Color::Blue());
    view->interiorView.SetValue(true);
    EXPECT_EQ(toggles, 1);
    ExpectColor(color->GetColor(), Color::Red());
    // The view is still on here, so the height alone takes the inside colour away. The count of 2
    // below also shows that a change of height does not fire onToggleInterior.
    color->height.SetValue(0.5f);
    ExpectColor(color->GetColor(), Color::Blue());
    view->interiorView.SetValue(false);
    EXPECT_EQ(toggles, 2);

    engine::DestroyImmediate(part);
    view->interiorView.SetValue(true);  // no handler of the destroyed module is left
    engine::DestroyImmediate(view->sceneObject());
    InteriorView::main = nullptr;
}

TEST_F(ColorSourcesTest, ASeparatorMadeWithoutAViewCountsItOff) {
    // Stops at once if an earlier test left a view behind, as the separator would then have one to
    // follow.
    ASSERT_FALSE(InteriorView::main);
    auto* color = part->AddComponent<SeparatorColor>();
    color->buildColor = Color::Red();
    color->worldColor = Color::Blue();
    color->height.SetValue(2.0f);
    ExpectColor(color->GetColor(), Color::Blue());
    // A view that comes later is not followed.
    auto* view = SceneObject::Create("Interior View")->AddComponent<InteriorView>();
    view->interiorView.SetValue(true);
    ExpectColor(color->GetColor(), Color::Blue());
    engine::DestroyImmediate(view->sceneObject());
    InteriorView::main = nullptr;
}

TEST(ColorSegmentTest, CuttingBlendsTheEndsAndSplittingKeepsAFlatColourFlat) {
    const ColorSegment ramp{{Color::Black(), Color::White()}, {0, 2}};
    // The ramp rises by 0.5 per unit of height, so the cut starts at 0.25 and ends at 0.5.
    const ColorSegment cut = ramp.Cut({0.5f, 1});
    ExpectColor(cut.colors.start, {0.25f, 0.25f, 0.25f, 1});
    ExpectColor(cut.colors.end, {0.5f, 0.5f, 0.5f, 1});

    // This segment has no height, so a blend position cannot be found by dividing by its length.
    // Three split points still make two pieces, 0 to 1 and 1 to 3, and both have to stay red.
    ColorSegmentList single(ColorSegments{{ColorSegment{{Color::Red(), Color::Red()}, {0, 0}}}});
    single.Split({0, 1, 3});
    ASSERT_EQ(single.colors.segments.size(), 2u);
    for (const ColorSegment& piece : single.colors.segments) {
        ExpectColor(piece.colors.start, Color::Red());
        ExpectColor(piece.colors.end, Color::Red());
    }
    EXPECT_EQ(single.colors.segments[1].heightRange.start, 1.0f);
    EXPECT_EQ(single.colors.segments[1].heightRange.end, 3.0f);
}

}  // namespace
}  // namespace Tavo
