/*
 * Checks the velocity arrows in two stages: the planning of what to show, and the drawing of one
 * arrow. PlanArrows turns a Situation into two plans, x and y, each with a visibility, a
 * direction, a length, a reach and a text made for a given colour; these tests need no scene.
 * Depending on the situation the pair means plain velocity alone, closing and side speed near a
 * target, or horizontal and vertical speed near the ground. The fixture at the end builds an arrow
 * with its shadow in a scene and checks what Draw does to them.
 */
#include "src/world/scene/hud/VelocityArrowDrawer.h"

#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/ContentFitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo::World {
namespace {

using Situation = VelocityArrowDrawer::Situation;
using Plan = VelocityArrowDrawer::Plan;

constexpr double kMoonRadius = 1.7e6;

// Lower-cases the text first, so that "NaN" and "-nan" are found too. The lambda takes an unsigned
// char because std::tolower is undefined for negative values.
bool HasNaN(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("nan") != std::string::npos;
}

// The marker keeps a hidden arrow apart from one that is shown without a text; the plain flight
// arrow is shown and gives "".
std::string TextOf(const Plan& plan) {
    return plan.shown ? plan.Text(engine::Color(1, 1, 1, 1)) : std::string("<none>");
}

TEST(VelocityArrowSize, SmallValuesAreCutOrGrowByOneAndLargeOnesByTheirLogarithm) {
    struct Case {
        double value;
        bool cut;
        float size;
    };
    // Below 1 the size is value + 1, from 1 on it is log2(value) + 2: 8 gives 3 + 2 = 5 and 1024
    // gives 10 + 2 = 12. Both rules give 2 at 1, so the arrow does not jump there. With the cut,
    // values under 0.1 give 0, while 0.1 itself still counts.
    const Case cases[] = {
        {0.05, true, 0.0f}, {0.05, false, 1.05f}, {0.1, true, 1.1f}, {0.5, true, 1.5f},
        {0.0, false, 1.0f}, {1.0, true, 2.0f},    {8.0, true, 5.0f}, {1024.0, false, 12.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VelocityArrowDrawer::ArrowSize(c.value, c.cut), c.size)
            << "value " << c.value << " cut " << c.cut;
}

TEST(VelocityArrowText, WrapsInASizeAndAnEightDigitColourTag) {
    EXPECT_EQ(VelocityArrowDrawer::WrapText("5.0m/s", 105, engine::Color(1, 1, 1, 1)),
              "<size=105><color=#FFFFFFFF>5.0m/s</color></size>");
    // The channels are scaled to 255 and written as two hex digits each, alpha last: 0.5 becomes
    // 80 and 0.2 becomes 51, which is 33.
    EXPECT_EQ(VelocityArrowDrawer::WrapText("x", 85, engine::Color(0, 0.5f, 1, 0.2f)),
              "<size=85><color=#0080FF33>x</color></size>");
}

// A rocket 5 m in size radius flying over a planet, 100 px across on screen, with the camera level.
Situation Flying(Double2 velocity, double height = 50000) {
    Situation s;
    // The rocket is straight above the planet's centre, so x is horizontal and y is vertical
    // speed. The planet reference stays empty; what the plans need to know about the planet comes
    // from flags of the situation.
    s.location = Location(engine::Ref<Planet>(), {0, kMoonRadius + height}, velocity);
    s.sizeRadius = 5;
    s.radiusPixels = 100;
    return s;
}
// The offset is own position minus target position, so {0, 100} puts the target 100 m straight
// below. The positions are doubles: at 1.7e6 a float could only move in steps of 0.125 m.
Situation NearTarget(Double2 offset, Double2 ownVelocity, Double2 targetVelocity) {
    Situation s = Flying(ownVelocity);
    s.target = Location(engine::Ref<Planet>(), s.location.position - offset, targetVelocity);
    s.targetSizeRadius = 3;
    return s;
}

TEST(VelocityArrowPlans, InFlightOnlyTheVelocityArrowShowsFromATenthOfAMetrePerSecond) {
    struct Case {
        double speed;
        bool shown;
        float length;
    };
    // Lengths are ArrowSize times 3 in this mode: 0.5 gives 1.5 * 3 = 4.5 and 8 gives 5 * 3 = 15.
    // The speed 0.05 falls under the cut.
    const Case cases[] = {{0.05, false, 0}, {0.5, true, 1.5f * 3}, {8, true, 5.0f * 3}};
    for (const Case& c : cases) {
        const auto plans = VelocityArrowDrawer::PlanArrows(Flying({c.speed, 0}));
        EXPECT_EQ(plans.x.shown, c.shown) << c.speed;
        EXPECT_FALSE(plans.y.shown) << c.speed;
        // Length, direction and text are only checked for an arrow that is shown.
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(plans.x.length, c.length) << c.speed;
        EXPECT_FLOAT_EQ(plans.x.reach, 1000.0f) << c.speed;
        EXPECT_FLOAT_EQ(plans.x.direction.x, 1.0f) << c.speed;
        EXPECT_EQ(TextOf(plans.x), "") << c.speed;
    }
}

TEST(VelocityArrowPlans, NearATargetTheArrowsShowClosingAndSideSpeed) {
    struct Case {
        const char* name;
        Double2 offset, own, target;  // offset: own position minus the target's
        bool forward, side;
        const char* velocityText;  // part of the forward (or relative) text
    };
    // The speed is relative to the target and counted along the line to it, so moving down towards
    // the target reads "+" and moving away "-". With {2, -1} the forward part is 1 and the other 2
    // go to the side arrow. At 27.9 m nothing shows in spite of a closing speed of 3; its null
    // text is never read, because the loop goes on first.
    const Case cases[] = {
        {"docked close", {0, 27.9}, {0, -3}, {0, 0}, false, false, nullptr},
        {"equal velocities", {0, 100}, {7, 2}, {7, 2}, true, false, ">0.0m/s"},
        {"closing", {0, 100}, {0, -3}, {0, 0}, true, false, "+3.0m/s"},
        {"opening", {0, 100}, {0, 3}, {0, 0}, true, false, "-3.0m/s"},
        {"drifting sideways", {0, 100}, {2, -1}, {0, 0}, true, true, "+1.0m/s"},
        {"fast", {0, 100}, {0, -40}, {0, 0}, true, false, "40.0m/s"},
    };
    for (const Case& c : cases) {
        const auto plans = VelocityArrowDrawer::PlanArrows(NearTarget(c.offset, c.own, c.target));
        EXPECT_EQ(plans.x.shown, c.forward) << c.name;
        EXPECT_EQ(plans.y.shown, c.side) << c.name;
        if (!c.forward) continue;
        const std::string text = TextOf(plans.x);
        EXPECT_NE(text.find(c.velocityText), std::string::npos) << c.name << ": " << text;
        EXPECT_FALSE(HasNaN(text)) << c.name << ": " << text;
        // Equal velocities leave a relative velocity of zero. Normalising that would give NaN, so
        // the direction has to come from the position of the target.
        EXPECT_TRUE(std::isfinite(plans.x.length) && std::isfinite(plans.x.direction.x)) << c.name;
    }
}

TEST(VelocityArrowPlans, TheForwardArrowPointsAtTheTargetWithItsDistance) {
    const auto plans = VelocityArrowDrawer::PlanArrows(NearTarget({0, 100}, {0, -3}, {0, 0}));
    EXPECT_NEAR(plans.x.direction.x, 0.0f, 1e-6);
    EXPECT_NEAR(plans.x.direction.y, -1.0f, 1e-6) << "the target lies below";
    // About 3.585 * 7 + 20 = 45.1 for a closing speed of 3. The reach below adds the rocket's 100
    // px on screen and a gap of 30, about 175.1.
    const float length = VelocityArrowDrawer::ArrowSize(3, false) * 7 + 20;
    EXPECT_FLOAT_EQ(plans.x.length, length);
    EXPECT_FLOAT_EQ(plans.x.reach, 100 + length + 30);
    const std::string text = TextOf(plans.x);
    EXPECT_NE(text.find("Distance"), std::string::npos) << text;
    // The distance is the full 100 between the two positions; the size radii 5 and 3 are not taken
    // off.
    EXPECT_NE(text.find(">100"), std::string::npos) << "the distance, wrapped: " << text;
    const std::string faint = engine::Color(1, 1, 1, VelocityArrowDrawer::kTextAlpha).ToHtmlRGBA();
    // rfind from position 0 matches only at the very start, so the faint tag must enclose the
    // whole text. The speed has a tag of its own inside it with the full colour.
    EXPECT_EQ(text.rfind("<size=85><color=#" + faint + ">", 0), 0u) << "the whole text fainter: " << text;
    EXPECT_NE(text.find("<size=105><color=#FFFFFFFF>+3.0m/s</color></size>"), std::string::npos) << text;
    // The text is built again for the shadow's colour. Colour tags inside the string would
    // otherwise paint the speed in the main colour on the shadow too; alpha 0.2 gives the 33.
    const std::string shadow = plans.x.text(engine::Color(0, 0, 0, 0.2f));
    EXPECT_NE(shadow.find("<color=#00000033>+3.0"), std::string::npos) << shadow;
}

TEST(VelocityArrowPlans, TheSideArrowPointsAcrossByTheDriftsSign) {
    struct Case {
        double drift;
        float x;
    };
    // Closing from above: turning "towards the target" (down) a quarter turn gives +x.
    for (const Case& c : {Case{2, 1}, Case{-2, -1}}) {
        const auto plans = VelocityArrowDrawer::PlanArrows(NearTarget({0, 100}, {c.drift, -1}, {0, 0}));
        ASSERT_TRUE(plans.y.shown) << c.drift;
        EXPECT_NEAR(plans.y.direction.x, c.x, 1e-6) << c.drift;
        // The size is taken from the amount of the drift, (log2(2) + 2) * 10 = 30 for both signs.
        // The text has no sign either, as the arrow already shows the side.
        EXPECT_FLOAT_EQ(plans.y.length, VelocityArrowDrawer::ArrowSize(2, true) * 10) << c.drift;
        EXPECT_NE(TextOf(plans.y).find(">2.0m/s<"), std::string::npos) << TextOf(plans.y);
    }
}

TEST(VelocityArrowPlans, ATurnedCameraTurnsEveryArrowOnTheScreen) {
    Situation s = NearTarget({0, 100}, {1, -3}, {0, 0});
    s.turn = 1.5707963267948966;  // a quarter turn
    // Only the directions are turned. The speeds are still split along the unturned line to the
    // target, so a velocity of {1, -3} closes at 3 and drifts by 1.
    const auto plans = VelocityArrowDrawer::PlanArrows(s);
    // Down turned a quarter counter-clockwise points right on the screen; the speeds stay what they are.
    EXPECT_NEAR(plans.x.direction.x, 1.0f, 1e-6);
    EXPECT_NEAR(plans.x.direction.y, 0.0f, 1e-6);
    EXPECT_NE(TextOf(plans.x).find("+3.0m/s"), std::string::npos) << TextOf(plans.x);
    ASSERT_TRUE(plans.y.shown);
    // The side arrow, +x with a level camera, is turned along with the forward arrow and now
    // points up.
    EXPECT_NEAR(plans.y.direction.y, 1.0f, 1e-6);
}

TEST(VelocityArrowPlans, NearTheGroundOfAnotherPlanetHorizontalAndVerticalSpeedShow) {
    struct Case {
        const char* name;
        Double2 velocity;
        bool spaceCenter, below, landed;
        bool x, y;
    };
    // Horizontal and vertical arrows need a planet without the space centre, a rocket below the
    // arrow height and not landed, and no fast climb. Otherwise the single velocity arrow takes
    // over in x, except when landed, where nothing shows. The height is 100 in each case, even in
    // "high": the flag belowArrowHeight decides, not the position.
    const Case cases[] = {
        {"descending", {3, -8}, false, true, false, true, true},
        {"hovering still", {0.05, 0}, false, true, false, false, false},
        {"landed", {3, -8}, false, true, true, false, false},
        {"climbing fast", {3, 30}, false, true, false, true, false},  // the plain arrow
        {"high", {3, -8}, false, false, false, true, false},
        {"space-centre planet, low", {3, -8}, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        Situation s = Flying(c.velocity, 100);
        s.spaceCenterPlanet = c.spaceCenter;
        s.belowArrowHeight = c.below;
        s.landed = c.landed;
        const auto plans = VelocityArrowDrawer::PlanArrows(s);
        EXPECT_EQ(plans.x.shown, c.x) << c.name;
        EXPECT_EQ(plans.y.shown, c.y) << c.name;
    }

    Situation s = Flying({-3, -8}, 100);
    s.belowArrowHeight = true;
    const auto plans = VelocityArrowDrawer::PlanArrows(s);
    EXPECT_FLOAT_EQ(plans.x.direction.x, -1.0f);
    // Here the factor is 6: about 3.585 * 6 = 21.5 for the horizontal speed of 3, with a gap of 50
    // in the reach, and 5 * 6 = 30 for the vertical speed of 8.
    EXPECT_FLOAT_EQ(plans.x.length, VelocityArrowDrawer::ArrowSize(3, true) * 6);
    EXPECT_FLOAT_EQ(plans.x.reach, 100 + plans.x.length + 50);
    // The texts show the amount without a sign, since the directions (-1 in both) already tell
    // left and down. They also carry no size or colour tags.
    EXPECT_EQ(TextOf(plans.x), "3.0m/s");
    EXPECT_FLOAT_EQ(plans.y.direction.y, -1.0f);
    EXPECT_FLOAT_EQ(plans.y.length, 5.0f * 6);
    EXPECT_EQ(TextOf(plans.y), "8.0m/s");
}

// An arrow made in code: the holder at the tip, the line running back from it, the text on the line.
class ArrowDrawTest : public ::testing::Test {
protected:
    ArrowDrawTest() {
        auto* root = engine::SceneObject::Create("Arrows");
        root->AddComponent<engine::RectTransform>();
        Make(arrow.holder, arrow.line, arrow.text, root, "Arrow");
        Make(arrow.holder_Shadow, arrow.line_Shadow, arrow.text_Shadow, root, "Shadow");
    }
    // Builds one half of an arrow, main or shadow, and hands its parts back through the three
    // references. The text hangs below the line and the line below the holder, so turning the
    // holder turns all of them, and the text has to be turned back to stay level.
    static void Make(engine::Ref<engine::RectTransform>& holder, engine::Ref<engine::Image>& line,
                     engine::Ref<TextAdapter>& text, engine::SceneObject* root, const char* name) {
        auto* object = engine::SceneObject::Create(name, root->transform());
        holder = object->AddComponent<engine::RectTransform>();
        auto* lineObject = engine::SceneObject::Create("Line", object->transform());
        auto* lineRect = lineObject->AddComponent<engine::RectTransform>();
        // The pivot is at the middle of the right edge, so a wider line grows backwards and its
        // front end stays at the tip. The width starts at 0 and is set by Draw; the 6 is the
        // thickness.
        lineRect->SetPivot({1, 0.5f});
        lineRect->SetSizeDelta({0, 6});
        line = lineObject->AddComponent<engine::Image>();
        auto* textObject = engine::SceneObject::Create("Text", lineObject->transform());
        textObject->AddComponent<engine::RectTransform>();
        textObject->AddComponent<engine::TextLabel>()->SetFontSize(85);
        // Fits the rectangle to the text in both directions. The corners measured by
        // LowestTextCorner would otherwise be those of a fixed box and not of the text.
        auto* fitter = textObject->AddComponent<engine::ContentFitter>();
        fitter->SetHorizontalFit(engine::ContentFitMode::PreferredSize);
        fitter->SetVerticalFit(engine::ContentFitMode::PreferredSize);
        text = textObject->AddComponent<TextAdapter>();
        // Starts hidden, so the test sees that Draw itself shows both halves.
        object->SetActive(false);
    }
    // Takes the world corners into the line's own space, where y is the distance from the line's
    // axis whatever way the arrow points. The smallest y is the corner nearest to the line, or
    // across it if negative.
    float LowestTextCorner(const engine::Ref<TextAdapter>& text, const engine::Ref<engine::Image>& line) {
        float lowest = INFINITY;
        for (const engine::Vector3& corner : engine::RectTransform::Of(text->transform())->GetWorldCorners())
            lowest = std::min(lowest, line->transform()->InverseTransformPoint(corner).y);
        return lowest;
    }

    engine::HeadlessDriver driver{0.02f};
    Arrow arrow;
};

TEST_F(ArrowDrawTest, TheArrowTurnsToItsDirectionWithItsShadowBesideAndItsTextUprightAboveTheLine) {
    // Right, down, a slanted one to the left, and (-1, -1), which is not of unit length: Draw has
    // to accept it and turn the arrow to (-0.707, -0.707).
    const engine::Vector2 directions[] = {{1, 0}, {0, -1}, {-0.6f, 0.8f}, {-1, -1}};
    for (engine::Vector2 direction : directions) {
        // The callback tells the two calls apart by the colour, bright for the arrow and dark for
        // its shadow. This shows that each text is made with its own colour.
        arrow.Draw([](engine::Color c) { return c.r > 0.5f ? "Velocity\n12.0m/s" : "shadow"; }, 40,
                   {300, 200}, direction);
        const std::string name = std::to_string(direction.x) + ", " + std::to_string(direction.y);
        ASSERT_TRUE(arrow.holder->sceneObject()->activeSelf() &&
                    arrow.holder_Shadow->sceneObject()->activeSelf());
        const engine::Vector3 at = arrow.holder->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 300);
        EXPECT_FLOAT_EQ(at.y, 200);
        const engine::Vector3 shadow = arrow.holder_Shadow->transform()->position();
        // The shadow is moved by (2, -2) on the screen for every direction; the offset does not
        // turn with the arrow.
        EXPECT_FLOAT_EQ(shadow.x, 302) << name;
        EXPECT_FLOAT_EQ(shadow.y, 198) << name;
        const engine::Vector3 right = arrow.holder->transform()->right();
        const float norm = std::hypot(direction.x, direction.y);
        EXPECT_NEAR(right.x, direction.x / norm, 1e-5) << name;
        EXPECT_NEAR(right.y, direction.y / norm, 1e-5) << name;
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(arrow.line->transform())->sizeDelta().x, 40) << name;
        EXPECT_EQ(arrow.text->Text(), "Velocity\n12.0m/s");
        EXPECT_EQ(arrow.text_Shadow->Text(), "shadow");
        const engine::Vector3 up = arrow.text->transform()->up();
        EXPECT_NEAR(up.x, 0, 1e-5) << name << ": upright";
        EXPECT_NEAR(up.y, 1, 1e-5) << name << ": upright";
        EXPECT_FLOAT_EQ(arrow.text->transform()->localScale().x, Arrow::kTextScale);
        // An upright text meets a slanted line with one corner first, so the lift has to be worked
        // out anew for each direction. A fixed distance from the text's centre would let that
        // corner run into the line.
        EXPECT_NEAR(LowestTextCorner(arrow.text, arrow.line), Arrow::kTextLift, 1e-3) << name;
    }
    arrow.SetShown(false);
    EXPECT_FALSE(arrow.holder->sceneObject()->activeSelf() ||
                 arrow.holder_Shadow->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace Tavo::World
