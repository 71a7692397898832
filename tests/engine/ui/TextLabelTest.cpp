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

TEST(TextLabel, TheDrawnRectangleFollowsTheAlignmentAndTheWrap) {
    uitest::UseFixedMeasure measure;  // 10 units per character, 20 per line at size 20
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    engine::RectTransform* rect =
        uitest::MakeBox(canvas->transform(), "text", {100, 40});  // -50..50, -20..20
    auto* label = rect->sceneObject()->AddComponent<TextLabel>();
    label->SetFontSize(20);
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
