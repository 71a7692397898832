/*
 * Tests the order in which layout rebuilds run and the rectangles a layout group gives its
 * children. The rebuild tests log passes through a recording controller that can request more
 * rebuilds from inside a pass. The group tests build a column or a row of boxes, set the group's
 * options, run a layout and compare each child's place or size with values worked out by hand.
 * Most call for the rebuild directly on a root without a canvas; the row test uses a canvas and
 * steps frames instead, so it also covers changes that must trigger a layout by themselves.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutProperties.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::LayoutGroup;
using engine::LayoutProperties;
using engine::Rect;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAlignment;
using engine::Vector2;
using uitest::Describe;

namespace {

using Axis = RectTransform::Axis;

// The child's rectangle in its parent's space.
Rect InParent(const RectTransform& child) {
    // The child's rect is relative to its own pivot, so the pivot's local position is added to
    // reach the parent's space. A 100 x 50 box with a centred pivot at (-90, 145) has rect corner
    // (-50, -25) and yields (-140, 120). Rotation and scale are not taken into account.
    const Rect r = child.rect();
    const Vector2 at = child.transform()->localPosition().XY();
    return {at.x + r.x, at.y + r.y, r.width, r.height};
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& context) {
    // The tolerance absorbs float rounding, as in shares like 130 / 3. These checks do not stop
    // the test, so one run reports all the edges that are off.
    EXPECT_NEAR(got.x, want.x, 1e-3f) << context << " got " << Describe(got) << " want " << Describe(want);
    EXPECT_NEAR(got.y, want.y, 1e-3f) << context << " got " << Describe(got) << " want " << Describe(want);
    EXPECT_NEAR(got.width, want.width, 1e-3f)
        << context << " got " << Describe(got) << " want " << Describe(want);
    EXPECT_NEAR(got.height, want.height, 1e-3f)
        << context << " got " << Describe(got) << " want " << Describe(want);
}

// The entry children[i] is the box made from boxes[i], which lets the tests index their expected
// values by the same number.
struct Column {
    RectTransform* rect;
    LayoutGroup* group;
    std::vector<RectTransform*> children;
};

// A column of the given size holding fixed boxes.
Column MakeColumn(Vector2 size, const std::vector<Vector2>& boxes, engine::Transform* parent = nullptr) {
    Column c;
    c.rect = uitest::MakeBox(parent, "column", size);
    c.group = c.rect->sceneObject()->AddComponent<LayoutGroup>(Axis::Vertical);
    for (size_t i = 0; i < boxes.size(); ++i)
        c.children.push_back(uitest::MakeBox(c.rect->transform(), "child " + std::to_string(i), boxes[i]));
    return c;
}

// The tests pass -1 for a value the child does not state. With a flexible height of -1 and no
// force expand, for example, the child gets no share of the spare room. Widths are left untouched.
LayoutProperties* Prefer(RectTransform* rect, float minHeight, float preferredHeight,
                         float flexibleHeight = -1) {
    auto* p = rect->sceneObject()->AddComponent<LayoutProperties>();
    p->SetMinHeight(minHeight);
    p->SetPreferredHeight(preferredHeight);
    p->SetFlexibleHeight(flexibleHeight);
    return p;
}

// Records each horizontal pass of its object into a shared log and asks for the rebuilds listed for that
// pass from inside it, as a controller that changes a text elsewhere does.
class PassRecorder : public engine::Behaviour, public engine::LayoutController {
public:
    // Must be set before the first layout pass, which writes to it without a null check.
    std::vector<std::string>* log = nullptr;
    // Indexed by pass, starting at 0. Passes beyond the last entry ask for nothing, which is what
    // ends a chain of repeated requests.
    std::vector<std::vector<RectTransform*>> requestsPerPass;

    void SetLayout(Axis axis) override {
        // Layout runs once per axis, so counting one axis alone gives one log entry per rebuild.
        if (axis != Axis::Horizontal) return;
        log->push_back(sceneObject()->name());
        if (passes_ < requestsPerPass.size())
            for (RectTransform* rect : requestsPerPass[passes_]) engine::UI::MarkLayoutForRebuild(rect);
        // Advanced only after the requests are made, so requests made in one pass all come from
        // the same entry.
        ++passes_;
    }

private:
    size_t passes_ = 0;
};

}  // namespace

TEST(LayoutRebuild, RequestsMadeDuringARebuildRunRightAfterItInOrder) {
    struct Row {
        const char* name;
        std::vector<const char*> requested;  // roots the first root asks for while it is rebuilt
        std::vector<std::string> passes;
    };
    const Row rows[] = {
        {"two other roots, in request order", {"c", "b"}, {"a", "c", "b"}},
        {"the rebuilding root itself runs again", {"a"}, {"a", "a"}},
        {"a repeated request runs once", {"b", "b"}, {"a", "b"}},
    };
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        std::vector<std::string> log;
        std::map<std::string, RectTransform*> roots;
        std::map<std::string, PassRecorder*> recorders;
        for (const char* name : {"a", "b", "c"}) {
            roots[name] = uitest::MakeBox(nullptr, name, {10, 10});
            recorders[name] = roots[name]->sceneObject()->AddComponent<PassRecorder>();
            recorders[name]->log = &log;
        }
        // Only "a" gets a list, and only for its first pass. In the row where it requests itself,
        // the second pass finds no entry, so the log ends at two.
        recorders["a"]->requestsPerPass.emplace_back();
        for (const char* name : row.requested) recorders["a"]->requestsPerPass[0].push_back(roots[name]);
        engine::UI::RebuildLayoutNow(roots["a"]);
        EXPECT_EQ(log, row.passes) << row.name;
        // Cleared so that the next check sees only passes run by the pending update, not those of
        // the immediate rebuild.
        log.clear();
        engine::UI::RunPendingLayouts();
        EXPECT_TRUE(log.empty()) << row.name << ": nothing is left for the next canvas update";
    }
}

TEST(LayoutRebuild, ARootThatAsksForItselfOnEveryPassWaitsForTheNextUpdate) {
    engine::HeadlessDriver driver;
    std::vector<std::string> log;
    RectTransform* root = uitest::MakeBox(nullptr, "restless", {10, 10});
    auto* recorder = root->sceneObject()->AddComponent<PassRecorder>();
    recorder->log = &log;
    // Passes one and two each ask again and the third does not. The immediate rebuild covers the
    // first two, the next update runs the third, and the update after that has nothing to do.
    // Without such a limit, a root that asked on every pass would never let the rebuild return.
    recorder->requestsPerPass = {{root}, {root}};
    engine::UI::RebuildLayoutNow(root);
    EXPECT_EQ(log.size(), 2u) << "the rebuild and the one it asked for";
    engine::UI::RunPendingLayouts();
    EXPECT_EQ(log.size(), 3u) << "the request made by the follow-up pass waited for the next update";
    engine::UI::RunPendingLayouts();
    EXPECT_EQ(log.size(), 3u);
}

TEST(LayoutGroup, AVerticalGroupPlacesThreeChildrenWithPaddingSpacingAndAlignment) {
    // Column 300 x 400 centred on its origin: x -150..150, y -200..200. Padding 10 left, 20 right, 30 top,
    // 40 bottom; spacing 5; children keep their sizes and sit in their cells by the alignment.
    struct Row {
        TextAlignment alignment;
        float tops[3];   // upper edges, from 200 - 30 when upper-aligned
        float lefts[3];  // left edges inside -140 .. 130
    };
    // The children and gaps take 50 + 70 + 30 + 2 * 5 = 160 of the 330 left inside the padding, so
    // 170 is spare. Upper alignment starts at 170, middle moves down by half the spare to 85, and
    // lower by all of it to 0. Each next top is lower by the previous height plus 5, as in 170 -
    // 50 - 5 = 115. Across, the middle of -140 .. 130 is -5, so the 100 wide child starts at -55.
    const Row rows[] = {
        {TextAlignment::UpperLeft, {170, 115, 40}, {-140, -140, -140}},
        {TextAlignment::MiddleCenter, {85, 30, -45}, {-55, -35, -45}},
        {TextAlignment::LowerRight, {0, -55, -130}, {30, 70, 50}},
    };
    const std::vector<Vector2> sizes = {{100, 50}, {60, 70}, {80, 30}};
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        Column c = MakeColumn({300, 400}, sizes);
        c.group->SetPadding(RectOffset{10, 20, 30, 40});
        c.group->SetSpacing(5);
        c.group->SetChildAlignment(row.alignment);
        c.group->SetChildControlSize(false, false);
        c.group->SetChildForceExpand(false, false);
        engine::UI::RebuildLayoutNow(c.rect);
        for (size_t i = 0; i < 3; ++i) {
            const std::string context = "alignment " + std::to_string(static_cast<int>(row.alignment)) +
                                        " child " + std::to_string(i);
            // Tops are listed as upper edges while a rect stores its lower one, so the height is
            // subtracted.
            ExpectRect(InParent(*c.children[i]),
                       Rect(row.lefts[i], row.tops[i] - sizes[i].y, sizes[i].x, sizes[i].y), context);
        }
        // What the column needs: the widest child plus padding, the heights plus spacing and padding.
        EXPECT_FLOAT_EQ(c.group->preferredSize(Axis::Horizontal), 130);
        EXPECT_FLOAT_EQ(c.group->preferredSize(Axis::Vertical), 230);
    }
}

TEST(LayoutGroup, ControlledSizesShareTheSpace) {
    // Column 200 x H with spacing 10; children want heights 50, 100 and 20, at least 20 each.
    struct Row {
        const char* name;
        float height;
        bool forceExpand;
        float flexibleOfSecond;
        float heights[3];
    };
    // At height 320 the two gaps leave 300, and the preferred heights sum to 170, so 130 is spare.
    // At height 120 only 100 is left: the minimums take 60, and the other 40 is spread over the
    // 110 between minimum and preferred. Each child gets 40 / 110 of its own range, about 30.9,
    // 49.1 and 20, which again sum to 100.
    const Row rows[] = {
        {"force expand shares the spare 130",
         320,
         true,
         -1,
         {50 + 130 / 3.0f, 100 + 130 / 3.0f, 20 + 130 / 3.0f}},
        {"only the flexible child grows", 320, false, 1, {50, 230, 20}},
        {"no flexible child: the rest stays free", 320, false, -1, {50, 100, 20}},
        {"too little room: between minimum and preferred",
         120,
         false,
         -1,
         {20 + 30 * (40 / 110.0f), 20 + 80 * (40 / 110.0f), 20}},
    };
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        Column c = MakeColumn({200, row.height}, {{10, 10}, {10, 10}, {10, 10}});
        c.group->SetSpacing(10);
        c.group->SetChildControlSize(true, true);
        // Expanding across the column is on in all rows, which is why each child is expected to be
        // 200 wide although none states a width.
        c.group->SetChildForceExpand(true, row.forceExpand);
        Prefer(c.children[0], 20, 50);
        Prefer(c.children[1], 20, 100, row.flexibleOfSecond);
        Prefer(c.children[2], 20, 20);
        engine::UI::RebuildLayoutNow(c.rect);
        float top = row.height / 2;
        for (size_t i = 0; i < 3; ++i) {
            const std::string context = std::string(row.name) + " child " + std::to_string(i);
            ExpectRect(InParent(*c.children[i]), Rect(-100, top - row.heights[i], 200, row.heights[i]),
                       context);
            // Follows the expected stacking from the column's upper edge, going down by the
            // child's height and the gap of 10.
            top -= row.heights[i] + 10;
        }
    }
}

TEST(LayoutGroup, AChildMinimumAboveItsCellAcrossTheAxisIsKept) {
    // Column 100 wide, padding 10 on each side: the cell across the axis is 80. A minimum wider than the
    // cell, or than the whole column, wins over every upper bound.
    struct Row {
        const char* name;
        float minWidth, preferredWidth, flexibleWidth;
        float width;
    };
    // A flexible child is bounded by the cell of 80, any other by its preferred width, and the
    // minimum is applied last. In the third row the bound is 60 but the minimum of 120 wins; in
    // the fourth, 20 is below the cell, so the child fills all 80.
    const Row rows[] = {
        {"minimum above the column, flexible", 150, -1, 1, 150},
        {"minimum above the cell only, flexible", 90, -1, 1, 90},
        {"minimum above its own preferred width", 120, 60, -1, 120},
        {"minimum below the cell, flexible", 20, 60, 1, 80},
        {"minimum and preferred inside the cell", 20, 60, -1, 60},
    };
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        Column c = MakeColumn({100, 200}, {{10, 10}});
        c.group->SetPadding(RectOffset{10, 10, 0, 0});
        c.group->SetChildControlSize(true, true);
        // With force expand on, children without a flexible width could fill the cell too, and the
        // last row could not tell 60 from 80.
        c.group->SetChildForceExpand(false, false);
        auto* p = c.children[0]->sceneObject()->AddComponent<LayoutProperties>();
        p->SetMinWidth(row.minWidth);
        p->SetPreferredWidth(row.preferredWidth);
        p->SetFlexibleWidth(row.flexibleWidth);
        engine::UI::RebuildLayoutNow(c.rect);
        EXPECT_NEAR(c.children[0]->rect().width, row.width, 1e-3f) << row.name;
    }
}

TEST(LayoutGroup, ARowAddsItsChildrenAndSkipsInactiveOnes) {
    engine::HeadlessDriver driver;
    engine::Canvas* canvas = uitest::MakeCanvas();
    RectTransform* row = uitest::MakeBox(canvas->transform(), "row", {400, 100});
    auto* group = row->sceneObject()->AddComponent<LayoutGroup>(Axis::Horizontal);
    group->SetSpacing(10);
    group->SetPadding(RectOffset{5, 5, 0, 0});
    group->SetChildControlSize(false, false);
    group->SetChildForceExpand(false, false);
    RectTransform* a = uitest::MakeBox(row->transform(), "a", {100, 20});
    RectTransform* hidden = uitest::MakeBox(row->transform(), "hidden", {70, 20});
    RectTransform* b = uitest::MakeBox(row->transform(), "b", {50, 20});
    hidden->sceneObject()->SetActive(false);
    driver.Step();
    // 100 + 50, one gap of 10, padding 10.
    EXPECT_FLOAT_EQ(group->preferredSize(Axis::Horizontal), 170);
    // The row spans -200 .. 200, so "a" starts after the padding at -195. The hidden box leaves
    // neither a width nor a gap: "b" follows at -195 + 100 + 10 = -85.
    EXPECT_NEAR(InParent(*a).x, -195, 1e-3f);
    EXPECT_NEAR(InParent(*b).x, -85, 1e-3f);

    // Showing the hidden child lays the row out again in the next frame.
    hidden->sceneObject()->SetActive(true);
    driver.Step();
    // Now 100 + 70 + 50 with two gaps of 10 and padding 10. The shown box takes the place at -85
    // and pushes "b" to -85 + 70 + 10 = -5.
    EXPECT_FLOAT_EQ(group->preferredSize(Axis::Horizontal), 250);
    EXPECT_NEAR(InParent(*hidden).x, -85, 1e-3f);
    EXPECT_NEAR(InParent(*b).x, -5, 1e-3f);

    // So does a new order of the children.
    b->transform()->SetAsFirstSibling();
    driver.Step();
    EXPECT_NEAR(InParent(*b).x, -195, 1e-3f);
    // With "b" in front, "a" starts at -195 + 50 + 10 = -135.
    EXPECT_NEAR(InParent(*a).x, -135, 1e-3f);
}

TEST(LayoutGroup, LayoutPropertiesWinOverWhatGraphicsReport) {
    engine::HeadlessDriver driver;
    Column c = MakeColumn({200, 300}, {{10, 10}});
    c.group->SetChildControlSize(true, true);
    c.group->SetChildForceExpand(false, false);
    auto* properties = Prefer(c.children[0], -1, 80);
    engine::UI::RebuildLayoutNow(c.rect);
    EXPECT_FLOAT_EQ(c.children[0]->rect().height, 80);
    // Switched off, it has no say: nothing else reports a size, so the child gets none.
    properties->SetEnabled(false);
    // The group controls the child's size, so neither the box's original 10 nor the 80 from the
    // previous rebuild counts as a wish of its own.
    engine::UI::RebuildLayoutNow(c.rect);
    EXPECT_FLOAT_EQ(c.children[0]->rect().height, 0);
}
