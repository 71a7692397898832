// Where a label's lines are drawn in its rectangle: the measured text placed by the alignment, wrapped at
// the rectangle's width, running past it when taller.
#include "tests/engine/ui/UITestSupport.h"

#include "engine/math/Rect.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::TextAlignment;
using engine::TextLabel;

// A label at size 20 on a rectangle of `size` about the canvas's centre.
TextLabel* LabelOnCanvas(engine::Vector2 size) {
    engine::Canvas* canvas = uitest::MakeCanvas();
    engine::RectTransform* rect = uitest::MakeBox(canvas->transform(), "text", size);
    auto* label = rect->sceneObject()->AddComponent<TextLabel>();
    label->SetFontSize(20);
    return label;
}

TEST(TextLabel, TheDrawnRectangleFollowsTheAlignmentAndTheWrap) {
    uitest::UseFixedMeasure measure;  // 10 units per character, 20 per line at size 20
    engine::HeadlessDriver driver;
    TextLabel* label = LabelOnCanvas({100, 40});  // -50..50, -20..20
    struct Case {
        const char* text;
        TextAlignment alignment;
        bool wrap;
        Rect drawn;
    };
    const Case cases[] = {
        {"abc", TextAlignment::UpperLeft, true, {-50, 0, 30, 20}},
        {"abc", TextAlignment::MiddleCenter, true, {-15, -10, 30, 20}},
        {"abc", TextAlignment::LowerRight, true, {20, -20, 30, 20}},
        // Wrapped at the width: three lines, taller than the rectangle, past both edges when centred.
        {"abcdefghijklmnopqrst0123456789", TextAlignment::MiddleRight, true, {-50, -30, 100, 60}},
        // Unwrapped: one line wider than the rectangle, past its left edge when right-aligned.
        {"abcdefghijkl", TextAlignment::UpperRight, false, {-70, 0, 120, 20}},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        label->SetAlignment(c.alignment);
        label->SetWrap(c.wrap);
        driver.Step();
        const Rect drawn = label->drawnRect();
        EXPECT_EQ(drawn, c.drawn) << c.text << " " << static_cast<int>(c.alignment) << ": " << drawn.x << ","
                                  << drawn.y << " " << drawn.width << "x" << drawn.height;
    }
}

// Held in a moved, scaled holder, the drawn lines land in world space where the holder puts them.
TEST(TextLabel, TheDrawnWorldRectangleFollowsTheHoldersPlaceAndScale) {
    uitest::UseFixedMeasure measure;  // 10 units per character, 20 per line at size 20
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    engine::RectTransform* holder = uitest::MakeBox(canvas->transform(), "holder", {300, 300}, {40, -30});
    holder->transform()->SetLocalScale({2, 2, 1});
    engine::RectTransform* rect = uitest::MakeBox(holder->transform(), "text", {100, 40});
    auto* label = rect->sceneObject()->AddComponent<TextLabel>();
    label->SetFontSize(20);
    label->SetText("abc");
    label->SetAlignment(TextAlignment::LowerRight);
    driver.Step();
    // Locally 20..50 by -20..0 about the holder's centre, doubled on a canvas at scale 1.
    const engine::Vector3 origin = holder->transform()->TransformPoint({0, 0, 0});
    const float scale = 2;
    const Rect world = label->drawnWorldRect();
    EXPECT_NEAR(world.xMin(), origin.x + 20 * scale, 1e-3f);
    EXPECT_NEAR(world.xMax(), origin.x + 50 * scale, 1e-3f);
    EXPECT_NEAR(world.yMin(), origin.y - 20 * scale, 1e-3f);
    EXPECT_NEAR(world.yMax(), origin.y + 0 * scale, 1e-3f);
    EXPECT_FLOAT_EQ(world.width, 60);
}

// A padded label lays its lines out inside the padding, wraps at the width it leaves and asks for room for
// it, so a backdrop on the label's own rectangle shows around the text.
TEST(TextLabel, APaddedLabelKeepsItsLinesOffTheEdgesAndAsksForTheRoom) {
    uitest::UseFixedMeasure measure;  // 10 units per character, 20 per line at size 20
    engine::HeadlessDriver driver;
    TextLabel* label = LabelOnCanvas({100, 60});  // -50..50, -30..30
    label->SetPadding({10, 5});
    struct Case {
        const char* text;
        TextAlignment alignment;
        Rect drawn;
        float preferredWidth, preferredHeight;
    };
    const Case cases[] = {
        {"abc", TextAlignment::UpperLeft, {-40, 5, 30, 20}, 50, 30},
        {"abc", TextAlignment::LowerRight, {10, -25, 30, 20}, 50, 30},
        // Wrapped at 80, the width inside the padding: two lines of eight and four.
        {"abcdefghijkl", TextAlignment::MiddleCenter, {-40, -20, 80, 40}, 140, 50},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        label->SetAlignment(c.alignment);
        driver.Step();
        const Rect drawn = label->drawnRect();
        EXPECT_EQ(drawn, c.drawn) << c.text << ": " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                                  << drawn.height;
        EXPECT_FLOAT_EQ(label->preferredWidth(), c.preferredWidth) << c.text;
        EXPECT_FLOAT_EQ(label->preferredHeight(), c.preferredHeight) << c.text;
    }
}
