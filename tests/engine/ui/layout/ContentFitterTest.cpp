/*
 * Checks that a content fitter resizes a rect to what its text, or a layout group on the same
 * object, asks for. A helper builds a label and a fitter on one box; each test then sets a text,
 * lets a frame or an immediate rebuild run the layout, and compares the rect's size. Apart from
 * the last test, which measures with the real font, sizes come from the fixed measure, so expected
 * values can be worked out by counting characters and lines.
 */
#include "engine/ui/layout/ContentFitter.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

using engine::ContentFitter;
using engine::RectTransform;
using engine::TextLabel;
using engine::Vector2;
using uitest::Describe;

namespace {

using Fit = ContentFitter::FitMode;

struct FittedText {
    TextLabel* label;
    ContentFitter* fitter;
    RectTransform* rect;
};

// The label and the fitter go on the rect's own object, because the fitter resizes the rect it
// shares with the text. Font size 20 makes a character 10 wide under the fixed measure, and the 10
// x 10 start differs from the fitted sizes the tests expect.
FittedText MakeFittedText(engine::Transform* parent, Fit horizontal, Fit vertical, Vector2 size = {10, 10}) {
    FittedText t;
    t.rect = uitest::MakeBox(parent, "text", size);
    t.label = t.rect->sceneObject()->AddComponent<TextLabel>();
    t.label->SetFontSize(20);
    t.fitter = t.rect->sceneObject()->AddComponent<ContentFitter>();
    t.fitter->SetHorizontalFit(horizontal);
    t.fitter->SetVerticalFit(vertical);
    return t;
}

}  // namespace

TEST(ContentFitter, GrowsWithItsText) {
    uitest::UseFixedMeasure measure;  // 10 units per character, 20 per line at size 20
    // Declared after the measure, so it is destroyed first and the fixed measure stays installed
    // for the driver's whole life.
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    struct Row {
        const char* text;
        Vector2 size;
    };
    FittedText t = MakeFittedText(canvas->transform(), Fit::PreferredSize, Fit::PreferredSize);
    // The third text has two line breaks, and the one at the end still opens a line: 3 lines of 20
    // make 60, and "abcd" gives the width 40. Empty text has no lines, hence 0 x 0.
    for (const Row& row :
         {Row{"abc", {30, 20}}, Row{"abcdefgh", {80, 20}}, Row{"ab\nabcd\n", {40, 60}}, Row{"", {0, 0}}}) {
        t.label->SetText(row.text);
        driver.Step();
        EXPECT_EQ(t.rect->rect().size(), row.size)
            << "text '" << row.text << "' " << Describe(t.rect->rect().size());
    }
    // Asked for at once, without waiting for the frame.
    t.label->SetText("0123456789");
    engine::UI::RebuildLayoutNow(t.rect);
    EXPECT_EQ(t.rect->rect().size(), Vector2(100, 20));
}

TEST(ContentFitter, WrappedTextGrowsDownAtItsWidth) {
    uitest::UseFixedMeasure measure;
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    FittedText t = MakeFittedText(canvas->transform(), Fit::Unconstrained, Fit::PreferredSize, {50, 10});
    struct Row {
        const char* text;
        float height;
    };
    // Five characters of 10 exactly fill the width of 50, and the sixth starts a new line. So 4
    // characters take one line, 8 take two (5 + 3) and 13 take three (5 + 5 + 3).
    for (const Row& row : {Row{"abcd", 20}, Row{"abcdefgh", 40}, Row{"abcdefghijklm", 60}}) {
        t.label->SetText(row.text);
        driver.Step();
        EXPECT_EQ(t.rect->rect().size(), Vector2(50, row.height)) << "text '" << row.text << "'";
    }
    // Unwrapped, the same text stays on one line.
    t.label->SetWrap(false);
    driver.Step();
    EXPECT_EQ(t.rect->rect().size(), Vector2(50, 20));
}

TEST(ContentFitter, FitsAGroupAroundItsChildren) {
    uitest::UseFixedMeasure measure;
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    RectTransform* column = uitest::MakeBox(canvas->transform(), "column", {10, 10});
    auto* group = column->sceneObject()->AddComponent<engine::LayoutGroup>(RectTransform::Axis::Vertical);
    group->SetPadding({4, 6, 8, 2});
    group->SetSpacing(3);
    group->SetChildForceExpand(false, false);
    auto* fitter = column->sceneObject()->AddComponent<ContentFitter>();
    fitter->SetHorizontalFit(Fit::PreferredSize);
    fitter->SetVerticalFit(Fit::PreferredSize);
    FittedText first = MakeFittedText(column->transform(), Fit::Unconstrained, Fit::Unconstrained);
    FittedText second = MakeFittedText(column->transform(), Fit::Unconstrained, Fit::Unconstrained);
    first.label->SetText("abcdef");
    second.label->SetText("ab\ncd");
    driver.Step();
    // Widest child 60 plus 10 padding; heights 20 + 3 + 40 plus 10 padding.
    EXPECT_EQ(column->rect().size(), Vector2(70, 73)) << Describe(column->rect().size());
    // A longer text reaches the group through the same frame's rebuild.
    first.label->SetText("abcdefghij");
    // The height stays 73 only if the new width is settled before heights are measured. At the old
    // width of 60 the ten characters would wrap onto two lines, giving 40 + 3 + 40 + 10 = 93.
    driver.Step();
    EXPECT_EQ(column->rect().size(), Vector2(110, 73)) << Describe(column->rect().size());
}

TEST(ContentFitter, MeasuresWithTheFontAsItDraws) {
    if (!engine::Font::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    canvas->SetScaleFactor(1.5f);
    FittedText t = MakeFittedText(canvas->transform(), Fit::PreferredSize, Fit::PreferredSize);
    t.label->SetText("Launch");
    driver.Step();
    const Vector2 shortSize = t.rect->rect().size();
    // Measuring with the label's own settings matters, since they carry the canvas scale of 1.5
    // that the next check confirms.
    EXPECT_EQ(shortSize, engine::TextLayout::Measure("Launch", t.label->settings()));
    EXPECT_EQ(t.label->settings().pixelScale, 1.5f);
    t.label->SetText("Launch the rocket");
    driver.Step();
    EXPECT_GT(t.rect->rect().width, shortSize.x);
    EXPECT_EQ(t.rect->rect().height, shortSize.y);
}
