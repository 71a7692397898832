/*
 * Checks how groups, wrappers, size synchronisers and scaled texts work out their preferred size,
 * and what they hand down when they are given one. Sizes travel two ways: GetPreferredSize gathers
 * them from the leaves upwards, and SetSize shares them out downwards to leaves that record what
 * arrives. An element that starts without a parent element lays itself out as a root, so some
 * tests step the driver to set off that pass while others call the methods directly. Expected
 * values are worked out by hand in the tables of cases.
 */
#include "src/ui/layout/ChildrenLayoutElement.h"
#include "src/ui/layout/FlexWeights.h"
#include "src/ui/layout/HorizontalLayoutElement.h"
#include "src/ui/layout/ScaledTextElement.h"
#include "src/ui/layout/ScaledWrapperElement.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/layout/VerticalSizeLimitElement.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/util/PointsBounds.h"
#include "src/ui/util/RectUtils.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

using engine::RectOffset;
using engine::SceneObject;
using engine::Vector2;

// A leaf that prefers a fixed size, takes what it is given as its rectangle and records it. As a root it
// lays itself out at its preferred size and notes its name in `roots`.
class RecordingLeaf : public LayoutElement {
public:
    Vector2 preferred{0, 0};
    // The sizes received, in order: the count tells how many passes reached the leaf, the last
    // entry what it has now.
    std::vector<Vector2> given;
    // Optional and not owned. Several leaves may share one list, which then shows the order of
    // their root passes.
    std::vector<std::string>* roots = nullptr;

    Vector2 ComputePreferredSize() override { return preferred; }
    void ApplySize(Vector2 size) override {
        given.push_back(size);
        SetRectSize(size);
    }
    void ActAsRoot() override {
        if (roots) roots->push_back(sceneObject()->name());
        // Goes through GetPreferredSize and SetSize and not straight to ApplySize, so the base
        // class's part of a pass runs too.
        SetSize(GetPreferredSize());
    }
};

// Counts the passes that reach it as a root.
class CountingRoot : public LayoutElement {
public:
    int passes = 0;
    Vector2 ComputePreferredSize() override { return {0, 0}; }
    void ApplySize(Vector2) override {}
    // Replaces the whole root pass and lays nothing out, so requests for a new layout can be
    // counted without their effects.
    void ActAsRoot() override { ++passes; }
};

// The size becomes the object's current rectangle, which matters where an element keeps its own
// size on an axis.
SceneObject* RectObject(const std::string& name, engine::Transform* parent = nullptr, Vector2 size = {0, 0}) {
    auto* o = SceneObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return o;
}

// Creates the object under the parent but does not register the element; that takes the
// container's AddElement, AddChild or SetChild.
RecordingLeaf* Leaf(engine::Transform* parent, Vector2 preferred, const std::string& name = "Leaf") {
    auto* e = RectObject(name, parent)->AddComponent<RecordingLeaf>();
    e->preferred = preferred;
    return e;
}

// Returns the common base class, so that one test body can run rows and columns alike.
LayoutGroupElement* Group(bool vertical, Vector2 rectSize = {0, 0}) {
    SceneObject* o = RectObject(vertical ? "Column" : "Row", nullptr, rectSize);
    if (vertical) return o->AddComponent<VerticalLayoutElement>();
    return o->AddComponent<HorizontalLayoutElement>();
}

// Along is the axis on which a group stacks its children, Across the other one: of (30, 40) a
// column sees 40 along and 30 across.
float Along(Vector2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Across(Vector2 v, bool vertical) {
    return vertical ? v.x : v.y;
}

class LayoutElements : public ::testing::Test {
protected:
    engine::HeadlessDriver driver{0.01f};
};

TEST_F(LayoutElements, SizeSyncGivesItsChildrenOneSize) {
    // Three children preferring 40 x 10, 100 x 30 and 60 x 20; the synchroniser's own rect is 10 x 10.
    struct Case {
        const char* name;
        SizeSyncMode horizontal, vertical;
        bool applyX, applyY;
        Vector2 own, children;
    };
    using M = SizeSyncMode;
    // The averages are (40 + 100 + 60) / 3 and (10 + 30 + 20) / 3 = 20. Where an axis is unchanged
    // or not applied, the synchroniser keeps its own 10, and the children are given that 10 as
    // well, not the size worked out from them.
    const Case cases[] = {
        {"largest", M::MaxChildSize, M::MaxChildSize, true, true, {100, 30}, {100, 30}},
        {"average", M::AverageChildSize, M::AverageChildSize, true, true, {200 / 3.0f, 20}, {200 / 3.0f, 20}},
        {"no change keeps the current height",
         M::MaxChildSize,
         M::NoSizeChange,
         true,
         true,
         {100, 10},
         {100, 10}},
        {"width not applied", M::MaxChildSize, M::MaxChildSize, false, true, {10, 30}, {10, 30}},
    };
    for (const Case& c : cases) {
        SceneObject* o = RectObject("Sync", nullptr, {10, 10});
        auto* sync = o->AddComponent<SizeSyncElement>();
        sync->horizontalSync = c.horizontal;
        sync->verticalSync = c.vertical;
        sync->applySizeX = c.applyX;
        sync->applySizeY = c.applyY;
        std::vector<RecordingLeaf*> leaves;
        for (Vector2 preferred : {Vector2{40, 10}, Vector2{100, 30}, Vector2{60, 20}}) {
            leaves.push_back(Leaf(o->transform(), preferred));
            sync->AddChild(leaves.back());
        }
        // The pass is run by hand and no frame is stepped, so each leaf should have received
        // exactly one size.
        sync->ActAsRoot();
        const Vector2 own = o->GetComponent<engine::RectTransform>()->rect().size();
        EXPECT_NEAR(own.x, c.own.x, 1e-4f) << c.name;
        EXPECT_NEAR(own.y, c.own.y, 1e-4f) << c.name;
        for (RecordingLeaf* leaf : leaves) {
            // Has to stop the test on failure, since the next lines read the first entry.
            ASSERT_EQ(leaf->given.size(), 1u) << c.name;
            EXPECT_NEAR(leaf->given[0].x, c.children.x, 1e-4f) << c.name;
            EXPECT_NEAR(leaf->given[0].y, c.children.y, 1e-4f) << c.name;
        }
    }
}

TEST(SizeClampTest, ApplyClampLimitsEachAxisAndTheMaximumWinsOverTheMinimum) {
    struct Case {
        const char* name;
        std::optional<float> minWidth, maxWidth, minHeight, maxHeight;
        Vector2 in, out;
    };
    // An empty optional switches a limit off.
    const std::optional<float> off;
    // The minimum acts first and the maximum after it. With a minimum of 50 and a maximum of 20, a
    // width of 30 is raised to 50 and then cut to 20. In the last case a minimum of 0 lifts the
    // width from -5 to 0, while the height has no limit and stays at -5.
    const Case cases[] = {
        {"no limits", off, off, off, off, {30, 40}, {30, 40}},
        {"raised to the minimum", 50.0f, off, 60.0f, off, {30, 40}, {50, 60}},
        {"cut to the maximum", off, 20.0f, off, 35.0f, {30, 40}, {20, 35}},
        {"inside both", 10.0f, 100.0f, 10.0f, 100.0f, {30, 40}, {30, 40}},
        {"a maximum below the minimum wins", 50.0f, 20.0f, 80.0f, 60.0f, {30, 40}, {20, 60}},
        {"negative sizes", 0.0f, off, off, off, {-5, -5}, {0, -5}},
    };
    for (const Case& c : cases) {
        // A plain object outside any scene will do here, as the result depends on the four limits
        // and the size passed in.
        SizeClamp clamp;
        clamp.minWidth.SetValue(c.minWidth);
        clamp.maxWidth.SetValue(c.maxWidth);
        clamp.minHeight.SetValue(c.minHeight);
        clamp.maxHeight.SetValue(c.maxHeight);
        EXPECT_EQ(clamp.ApplyClamp(c.in), c.out) << c.name;
    }
}

TEST_F(LayoutElements, AnElementThatCannotBeRootSaysSoAndANaNSizeFails) {
    std::vector<std::string> errors;
    // The key ties this subscription to the Unsubscribe below. The handler writes to a local
    // vector, so it must be gone before the test returns.
    engine::Log::Subscribe(engine::HandlerKey(this, 1),
                           [&](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Error) errors.emplace_back(message);
                           });
    // Started without a parent element, an element is a root; a size limit cannot be one, a wrapper can.
    RectObject("Lonely limit")->AddComponent<VerticalSizeLimitElement>();
    RectObject("Lonely wrapper")->AddComponent<WrapperElement>();
    driver.Step();
    // Comparing the whole list also shows that the wrapper, started in the same step, logged no
    // error.
    EXPECT_EQ(errors, std::vector<std::string>{"Lonely limit cannot be root"});
    engine::Log::Unsubscribe(engine::HandlerKey(this, 1));

    struct Case {
        const char* name;
        Vector2 preferred;
        bool fails;
    };
    // The check covers either axis by itself, and it is for NaN alone: infinity passes.
    const float nan = std::nanf("");
    const Case cases[] = {{"NaN width", {nan, 10}, true},
                          {"NaN height", {10, nan}, true},
                          {"infinite is a number", {INFINITY, 10}, false},
                          {"plain", {10, 10}, false}};
    for (const Case& c : cases) {
        RecordingLeaf* leaf = Leaf(nullptr, c.preferred);
        if (c.fails) {
            // Written out in place of EXPECT_THROW because the message is compared as well;
            // reaching ADD_FAILURE means nothing was thrown.
            try {
                leaf->GetPreferredSize();
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "NaN!") << c.name;
            }
        } else {
            EXPECT_NO_THROW(leaf->GetPreferredSize()) << c.name;
        }
    }
}

TEST(PointsBoundsTest, CombineByMode) {
    // Returned for NoSizeChange and for an empty list in any mode. It differs from every value
    // computed below, so a wrong use of it shows.
    const Vector2 fallback{7, 9};
    // Averages are (10 + 30) / 2 = 20 and (40 + 20) / 2 = 30. The maximum takes 30 from the second
    // size and 40 from the first. The negative list fails if a running maximum starts from zero.
    const std::vector<Vector2> two{{10, 40}, {30, 20}};
    const std::vector<Vector2> negative{{-10, -40}, {-30, -20}};
    const std::vector<Vector2> none;
    struct Case {
        const std::vector<Vector2>* sizes;
        SizeSyncMode mode;
        Vector2 expected;
    } cases[] = {
        {&two, SizeSyncMode::AverageChildSize, {20, 30}},
        {&two, SizeSyncMode::MaxChildSize, {30, 40}},  // each axis on its own
        {&two, SizeSyncMode::NoSizeChange, fallback},
        {&negative, SizeSyncMode::MaxChildSize, {-10, -20}},  // the largest, not the largest against zero
        {&negative, SizeSyncMode::AverageChildSize, {-20, -30}},
        {&none, SizeSyncMode::AverageChildSize, fallback},
        {&none, SizeSyncMode::MaxChildSize, fallback},
        {&none, SizeSyncMode::NoSizeChange, fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsBounds::Combine(fallback, *c.sizes, c.mode), c.expected)
            << static_cast<int>(c.mode) << " over " << c.sizes->size() << " sizes";
}

// A true flag takes that axis from the given size, a false one leaves the current value: x alone
// yields (10, 2).
TEST(PointsBoundsTest, TakeByFlagsPicksPerAxis) {
    const Vector2 current{1, 2};
    const Vector2 given{10, 20};
    struct Case {
        bool x, y;
        Vector2 expected;
    } cases[] = {
        {true, true, {10, 20}}, {true, false, {10, 2}}, {false, true, {1, 20}}, {false, false, {1, 2}}};
    for (const Case& c : cases)
        EXPECT_EQ(PointsBounds::TakeByFlags(current, given, c.x, c.y), c.expected) << c.x << c.y;
}

// Along the group, the children's lengths, the gaps and the padding are added up; across it, the
// mode combines the children and the padding is added. "Row average" is 100 + 50 + 10 + 5 + 5 =
// 170 by (10 + 30) / 2 + 2 + 4 = 26. "Row keeps height" uses the group's own 44 instead: 44 + 2 +
// 4 = 50.
TEST_F(LayoutElements, GroupPreferredSize) {
    // Every group's own rectangle is 7 × 44; children prefer (100, 10) and (50, 30).
    struct Case {
        const char* name;
        bool vertical;
        SizeSyncMode mode;
        float spacing;
        RectOffset padding;
        bool toolkitGroup;  // a toolkit group with spacing 4 and padding (1, 1, 3, 3) wins
        // With no active child the gap count is minus one: the empty row is 7 + 3 - 10 = 0 long
        // and 44 + 2 + 4 = 50 high, the empty column 7 + 7 + 3 = 17 wide and 2 + 4 - 10 = -4 high.
        bool childrenActive;
        Vector2 expected;
    } cases[] = {
        {"row max", false, SizeSyncMode::MaxChildSize, 10, {5, 5, 0, 0}, false, true, {170, 30}},
        {"row average", false, SizeSyncMode::AverageChildSize, 10, {5, 5, 2, 4}, false, true, {170, 26}},
        {"row keeps height", false, SizeSyncMode::NoSizeChange, 10, {5, 5, 2, 4}, false, true, {170, 50}},
        {"column max", true, SizeSyncMode::MaxChildSize, 10, {1, 3, 5, 5}, false, true, {104, 60}},
        {"column average", true, SizeSyncMode::AverageChildSize, 0, {0, 0, 0, 0}, false, true, {75, 40}},
        {"toolkit row", false, SizeSyncMode::MaxChildSize, 10, {5, 5, 5, 5}, true, true, {156, 36}},
        {"toolkit column", true, SizeSyncMode::MaxChildSize, 10, {5, 5, 5, 5}, true, true, {102, 50}},
        // No active child: padding minus one spacing along, the own size plus padding across.
        {"empty row", false, SizeSyncMode::MaxChildSize, 10, {7, 3, 2, 4}, false, false, {0, 50}},
        {"empty column", true, SizeSyncMode::AverageChildSize, 10, {7, 3, 2, 4}, false, false, {17, -4}},
    };
    for (const Case& c : cases) {
        LayoutGroupElement* group = Group(c.vertical, {7, 44});
        group->sizeMode = c.mode;
        group->spacing = c.spacing;
        group->padding = c.padding;
        // Once layoutGroup is set, the element's own spacing and padding no longer count. The
        // toolkit row is 150 + 4 + 1 + 1 = 156 by 30 + 3 + 3 = 36, although the element itself
        // asks for a gap of 10 and padding of 5.
        if (c.toolkitGroup) {
            auto* toolkit = group->sceneObject()->AddComponent<engine::LayoutGroup>();
            toolkit->SetSpacing(4);
            toolkit->SetPadding({1, 1, 3, 3});
            group->layoutGroup = toolkit;
        }
        for (Vector2 preferred : {Vector2{100, 10}, Vector2{50, 30}}) {
            RecordingLeaf* leaf = Leaf(group->transform(), preferred);
            // Inactive leaves are still added to the group; it is the measuring that leaves them
            // out.
            leaf->sceneObject()->SetActive(c.childrenActive);
            group->AddElement(leaf);
        }
        EXPECT_EQ(group->GetPreferredSize(), c.expected) << c.name;
    }
}

TEST_F(LayoutElements, GroupSharesOutTheGivenSize) {
    using Mode = SpaceDistributionMode;
    struct Case {
        const char* name;
        bool vertical;
        Mode mode;
        // When false, the total to share is capped at the children's preferred total before the
        // mode divides it. "Limited evenly" cuts 500 to 100 + 50 = 150 and gives 75 each, so a
        // single child may still get more than it prefers. "Limited below" has 100, under the cap,
        // and gives 50 each.
        bool takeAll;
        float spacing;
        int padAlong;  // on each end
        // Gaps and padding come off this first. "Take below zero" has 5 - 5 - 5 = -5 left: the
        // first child takes it and nothing remains for the second.
        float given;   // along; across the group is given 40
        // With nothing preferred the total counts as 1: 101 leaves a surplus of 100, hence 50 each
        // and not 50.5, while 0.5 falls short of 1 and scales the preferred zeros to 0.
        std::vector<float> preferred;
        std::vector<float> lengths;
        float across;
    } cases[] = {
        // 150 - two gaps of 10 - padding 10 leaves 120.
        {"take in order", false, Mode::TakeAvailable, true, 10, 5, 150, {100, 50, 30}, {100, 20, 0}, 40},
        // Padding larger than the size: the first child takes the negative rest.
        {"take below zero", false, Mode::TakeAvailable, true, 0, 5, 5, {100, 50}, {-5, 0}, 40},
        {"column evenly", true, Mode::DistributeEvenly, true, 0, 0, 90, {10, 20, 30}, {30, 30, 30}, 40},
        {"column surplus shared", true, Mode::DistributeByUse, true, 0, 0, 300, {100, 50}, {175, 125}, 40},
        {"column shrinks", true, Mode::DistributeByUse, true, 0, 0, 90, {100, 50}, {60, 30}, 40},
        // Nothing preferred counts as a total of 1, not a division by zero.
        {"by use of nothing", false, Mode::DistributeByUse, true, 0, 0, 101, {0, 0}, {50, 50}, 40},
        {"by use of nothing, no room", false, Mode::DistributeByUse, true, 0, 0, 0.5f, {0, 0}, {0, 0}, 40},
        // Without taking all the space the children get at most what they prefer, on both axes
        // (each prefers 10 across).
        {"limited evenly", false, Mode::DistributeEvenly, false, 0, 0, 500, {100, 50}, {75, 75}, 20},
        {"limited in order", true, Mode::TakeAvailable, false, 0, 0, 500, {100, 50}, {100, 50}, 20},
        {"limited by use", false, Mode::DistributeByUse, false, 0, 0, 500, {100, 50}, {100, 50}, 20},
        {"limited below", false, Mode::DistributeEvenly, false, 0, 0, 100, {100, 50}, {50, 50}, 20},
    };
    for (const Case& c : cases) {
        LayoutGroupElement* group = Group(c.vertical);
        group->spaceDistributionMode = c.mode;
        group->takeAllAvailableSpace = c.takeAll;
        group->spacing = c.spacing;
        // The offsets are left, right, top, bottom, so a column's padding goes into the last two
        // and a row's into the first two.
        group->padding =
            c.vertical ? RectOffset{0, 0, c.padAlong, c.padAlong} : RectOffset{c.padAlong, c.padAlong, 0, 0};
        std::vector<RecordingLeaf*> leaves;
        for (float p : c.preferred) {
            leaves.push_back(Leaf(group->transform(), c.vertical ? Vector2{10, p} : Vector2{p, 10}));
            group->AddElement(leaves.back());
        }
        group->SetSize(c.vertical ? Vector2{40, c.given} : Vector2{c.given, 40});
        // The group's own rectangle takes the full given size even in the cases where its children
        // are limited.
        EXPECT_EQ(group->RectSize(), c.vertical ? Vector2(40, c.given) : Vector2(c.given, 40)) << c.name;
        for (size_t i = 0; i < leaves.size(); ++i) {
            // Guards back() below, which must not be called on an empty vector.
            ASSERT_FALSE(leaves[i]->given.empty()) << c.name;
            const Vector2 last = leaves[i]->given.back();
            EXPECT_FLOAT_EQ(Along(last, c.vertical), c.lengths[i]) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(Across(last, c.vertical), c.across) << c.name << " child " << i;
        }
    }
}

// Uses one row for two passes in turn, so the second starts from the rectangle the first left
// behind.
TEST_F(LayoutElements, GroupSizingSkipsInactiveChildrenAndHonoursOwnFlags) {
    LayoutGroupElement* row = Group(false, {300, 60});
    row->spaceDistributionMode = SpaceDistributionMode::DistributeEvenly;
    row->spacing = 10;
    RecordingLeaf* a = Leaf(row->transform(), {100, 10});
    RecordingLeaf* hidden = Leaf(row->transform(), {100, 10});
    RecordingLeaf* b = Leaf(row->transform(), {100, 10});
    hidden->sceneObject()->SetActive(false);
    for (LayoutElement* e : {static_cast<LayoutElement*>(a), static_cast<LayoutElement*>(hidden),
                             static_cast<LayoutElement*>(b)})
        row->AddElement(e);

    // Only the width is taken: the height stays 60, and one gap is left between the two active children.
    row->applySelfSizeY = false;
    // One gap comes off the width, (210 - 10) / 2 = 100 for each active child; a gap counted for
    // the hidden one would leave 95. The 999 is ignored, and the children get the row's current 60
    // across.
    row->SetSize({210, 999});
    EXPECT_EQ(row->RectSize(), Vector2(210, 60));
    EXPECT_EQ(a->given.back(), Vector2(100, 60));
    EXPECT_EQ(b->given.back(), Vector2(100, 60));
    EXPECT_TRUE(hidden->given.empty());

    // Neither axis taken: the children share the current rectangle.
    row->applySelfSizeX = false;
    // The 1000 by 1000 has no effect: the row is still 210 wide, so its children again get (210 -
    // 10) / 2 = 100.
    row->SetSize({1000, 1000});
    EXPECT_EQ(row->RectSize(), Vector2(210, 60));
    EXPECT_EQ(a->given.back(), Vector2(100, 60));
}

TEST_F(LayoutElements, FlexWeightsOfAGroupReduceTheChildrenOnlyNotItsPreferredSize) {
    LayoutGroupElement* row = Group(false);
    row->spaceDistributionMode = SpaceDistributionMode::DistributeEvenly;
    RecordingLeaf* a = Leaf(row->transform(), {100, 10});
    RecordingLeaf* b = Leaf(row->transform(), {50, 30});
    row->AddElement(a);
    row->AddElement(b);
    auto* weights = row->sceneObject()->AddComponent<FlexWeights>();
    // The preferred size stays 100 + 50 by 30, with neither weight added. When the group is given
    // 170 by 40 the weights come off before sharing: (170 - 20) / 2 = 75 along and 40 - 6 = 34
    // across.
    weights->horizontal = 20;
    weights->vertical = 6;
    EXPECT_EQ(row->GetPreferredSize(), Vector2(150, 30));
    row->SetSize({170, 40});
    EXPECT_EQ(a->given.back(), Vector2(75, 34));
    EXPECT_EQ(b->given.back(), Vector2(75, 34));
}

TEST_F(LayoutElements, GroupMembership) {
    // Listed in the template: the group adopts its children when it is created.
    SceneObject* o = RectObject("Row");
    // Kept inactive while it is put together, so the group's creation step waits until
    // SetActive(true) and finds the list already filled.
    o->SetActive(false);
    auto* row = o->AddComponent<HorizontalLayoutElement>();
    RecordingLeaf* listed = Leaf(o->transform(), {10, 10});
    // Goes into the list directly, past AddElement, so nothing sets the parent at this point.
    row->elements.push_back(listed);
    EXPECT_FALSE(listed->parent);
    o->SetActive(true);
    EXPECT_EQ(listed->parent.Get(), row);

    RecordingLeaf* added = Leaf(o->transform(), {20, 10});
    RecordingLeaf* third = Leaf(o->transform(), {30, 10});
    row->AddElement(added);
    row->AddElement(third);
    EXPECT_EQ(added->parent.Get(), row);
    third->sceneObject()->SetActive(false);
    EXPECT_EQ(row->ElementCount(), 3);  // inactive ones count too

    // Removal works by element and by index. With this one gone the list holds `listed` and
    // `third`, so index 0 below takes out `listed` and leaves `third`.
    row->RemoveElement(added);
    EXPECT_EQ(row->ElementCount(), 2);
    EXPECT_EQ(added->parent.Get(), row);  // removing leaves the parent as it was
    row->RemoveElement(0);
    ASSERT_EQ(row->ElementCount(), 1);
    EXPECT_EQ(row->elements[0].Get(), third);
    EXPECT_EQ(listed->parent.Get(), row);
}

TEST_F(LayoutElements, GroupAsRootLaysItselfOutAtItsPreferredSize) {
    LayoutGroupElement* column = Group(true);
    column->spacing = 5;
    RecordingLeaf* a = Leaf(column->transform(), {100, 10});
    RecordingLeaf* b = Leaf(column->transform(), {60, 30});
    column->AddElement(a);
    column->AddElement(b);
    driver.Step();  // the root lays out when it starts; its children don't act as roots
    // As wide as the widest child and 10 + 5 + 30 = 45 high. Both children get the full width of
    // 100, also the one that prefers 60.
    EXPECT_EQ(column->RectSize(), Vector2(100, 45));
    ASSERT_EQ(a->given.size(), 1u);
    EXPECT_EQ(a->given.back(), Vector2(100, 10));
    EXPECT_EQ(b->given.back(), Vector2(100, 30));
}

// A holder of two independent roots, listed before it is created, each laid out by the holder.
class RootsHolder : public LayoutElements {
protected:
    // Leaves the holder inactive with its children already listed. Each test switches it on
    // itself, after adding whatever has to be there at creation.
    void SetUp() override {
        holderObject = RectObject("Holder", nullptr, {300, 300});
        holderObject->SetActive(false);
        holder = holderObject->AddComponent<ChildrenLayoutElement>();
        first = Leaf(holderObject->transform(), {100, 40}, "First");
        second = Leaf(holderObject->transform(), {80, 25}, "Second");
        // One list for both leaves, so it records the order of their passes as well as the number.
        first->roots = second->roots = &roots;
        holder->children = {first, second};
    }

    SceneObject* holderObject = nullptr;
    ChildrenLayoutElement* holder = nullptr;
    RecordingLeaf* first = nullptr;
    RecordingLeaf* second = nullptr;
    std::vector<std::string> roots;
};

// Activation adopts the children, and the first step runs the root pass. Each leaf ends up at its
// own preferred size, not at a share of the holder's 300 by 300.
TEST_F(RootsHolder, LaysOutEachChildAsItsOwnRootInOrder) {
    holderObject->SetActive(true);
    EXPECT_EQ(first->parent.Get(), holder);
    EXPECT_EQ(second->parent.Get(), holder);
    driver.Step();  // only the holder starts as a root; its children are laid out through it, once
    EXPECT_EQ(roots, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(first->RectSize(), Vector2(100, 40));
    EXPECT_EQ(second->RectSize(), Vector2(80, 25));
    EXPECT_EQ(holder->RectSize(), Vector2(300, 300));  // the holder itself is not sized
}

TEST_F(RootsHolder, CannotBeASizedChild) {
    holderObject->SetActive(true);
    // The children are roots of their own, so the holder has no size to report or to take, and
    // both directions throw.
    EXPECT_THROW(holder->GetPreferredSize(), std::logic_error);
    EXPECT_THROW(holder->SetSize({10, 10}), std::logic_error);

    LayoutGroupElement* row = Group(false);
    // Adding the holder to a group is accepted; the error comes when the group measures its
    // children.
    row->AddElement(holder);
    EXPECT_THROW(row->GetPreferredSize(), std::logic_error);
}

TEST_F(RootsHolder, RefreshesAnEnabledToolkitGroupAtOnce) {
    auto* toolkit = holderObject->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Axis::Vertical);
    // The toolkit group just places the leaves, whose sizes of 40 and 25 come from their own root
    // passes.
    toolkit->SetChildControlSize(false, false);
    toolkit->SetChildForceExpand(false, false);
    holder->layoutGroup = toolkit;
    holderObject->SetActive(true);

    // Sized and stacked in the same call: the first sits right on top of the second.
    holder->ActAsRoot();
    EXPECT_TRUE(toolkit->enabled());
    // No driver step comes before these reads, so the positions have to be up to date when
    // ActAsRoot returns. With no spacing set, the two lower edges are as far apart as the second
    // child is high, 25.
    const float firstBottom = RectUtils::GetCornerPosition(first->Rect()).y;
    const float secondBottom = RectUtils::GetCornerPosition(second->Rect()).y;
    EXPECT_FLOAT_EQ(firstBottom - secondBottom, 25);

    // A disabled group is left as it is.
    toolkit->SetEnabled(false);
    // Forgets the names from the pass above, so the list shows this pass alone. With the toolkit
    // group off, both children are still laid out.
    roots.clear();
    holder->ActAsRoot();
    EXPECT_FALSE(toolkit->enabled());
    EXPECT_EQ(roots, (std::vector<std::string>{"First", "Second"}));
}

// The preferred size is the child's multiplied by the scale: 100 * 0.5 = 50 and 50 * 2 = 100. A
// given size is divided by it: 60 / 0.5 = 120 and 80 / 2 = 40. Each axis has its own flag in each
// direction, and with a flag off the number passes through unchanged.
TEST_F(LayoutElements, ScaledWrapperWorksInItsParentsUnits) {
    // The wrapper is drawn at (0.5, 2); its child prefers (100, 50).
    struct Case {
        bool getX, getY, setX, setY;
        Vector2 preferred;
        Vector2 childGiven;  // for a given (60, 80)
    } cases[] = {
        {true, true, true, true, {50, 100}, {120, 40}},  {false, false, false, false, {100, 50}, {60, 80}},
        {true, false, true, false, {50, 50}, {120, 80}}, {false, true, false, true, {100, 100}, {60, 40}},
        {true, false, false, true, {50, 50}, {60, 40}},
    };
    for (const Case& c : cases) {
        SceneObject* o = RectObject("Wrapper");
        o->transform()->SetLocalScale({0.5f, 2, 1});
        auto* wrapper = o->AddComponent<ScaledWrapperElement>();
        wrapper->useScaleX_GetSize = c.getX;
        wrapper->useScaleY_GetSize = c.getY;
        wrapper->useScaleX_SetSize = c.setX;
        wrapper->useScaleY_SetSize = c.setY;
        RecordingLeaf* child = Leaf(o->transform(), {100, 50});
        wrapper->SetChild(child);
        // Names the case in a failure by its four flags, for example 1001 for the last one.
        const std::string flags =
            std::to_string(c.getX) + std::to_string(c.getY) + std::to_string(c.setX) + std::to_string(c.setY);
        EXPECT_EQ(wrapper->GetPreferredSize(), c.preferred) << flags;
        wrapper->SetSize({60, 80});
        EXPECT_EQ(child->given.back(), c.childGiven) << flags;
        EXPECT_EQ(wrapper->RectSize(), c.childGiven) << flags;  // its own rectangle, in its own units
    }
}

// A text element over a label in a child object, whose rectangle stands for the text's size.
struct ScaledText {
    SceneObject* object;
    ScaledTextElement* element;
    TextAdapter* adapter;
};

// The outer object carries the text size as its rectangle and the template's scale. The child
// holds the label and the adapter through which a test changes the text.
ScaledText MakeScaledText(Vector2 templateScale, Vector2 textSize, engine::Transform* parent = nullptr) {
    SceneObject* o = RectObject("Title", parent, textSize);
    // Has to come before the ScaledTextElement is added, because the element reads its initial
    // scale from the transform when it is created.
    o->transform()->SetLocalScale({templateScale.x, templateScale.y, 1});
    auto* labelObject = RectObject("Label", o->transform());
    labelObject->AddComponent<engine::TextLabel>()->SetText("Launch");
    auto* adapter = labelObject->AddComponent<TextAdapter>();
    auto* element = o->AddComponent<ScaledTextElement>();
    return {o, element, adapter};
}

// The factor is given / ((text + padding) * initial scale), the smaller of the two axes and at
// most 1, and it multiplies the initial scale. For a text of 200 by 40 at scale 2, a given 200 by
// 80 yields 200 / 400 = 0.5 and 80 / 80 = 1, so the scale becomes 2 * 0.5 = 1 on both axes. With
// 180 wide and 20 of padding, 100 / 200 gives 0.5.
TEST_F(LayoutElements, ScaledTextOnlyShrinksUniformly) {
    struct Case {
        Vector2 initialScale, textSize, padding, given;
        Vector2 scale;
    } cases[] = {
        {{1, 1}, {200, 40}, {0, 0}, {100, 40}, {0.5f, 0.5f}},
        {{1, 1}, {200, 40}, {0, 0}, {400, 80}, {1, 1}},
        {{1, 1}, {200, 40}, {0, 0}, {200, 10}, {0.25f, 0.25f}},  // the tighter axis decides
        {{2, 2}, {200, 40}, {0, 0}, {800, 160}, {2, 2}},         // never above the template's scale
        {{2, 2}, {200, 40}, {0, 0}, {200, 80}, {1, 1}},
        {{2, 1}, {100, 40}, {0, 0}, {100, 40}, {1, 0.5f}},  // the template's proportions are kept
        {{1, 1}, {180, 40}, {20, 0}, {100, 40}, {0.5f, 0.5f}},
        {{1, 1}, {0, 40}, {0, 0}, {10, 40}, {1, 1}},  // an infinite factor is no limit
    };
    for (const Case& c : cases) {
        ScaledText t = MakeScaledText(c.initialScale, c.textSize);
        EXPECT_EQ(t.element->initialScale, c.initialScale);  // taken from the template when created
        t.element->scaledSelfPadding = c.padding;
        t.element->SetSize(c.given);
        const engine::Vector3 applied = t.object->transform()->localScale();
        EXPECT_FLOAT_EQ(applied.x, c.scale.x) << "given " << c.given.x << ", " << c.given.y;
        EXPECT_FLOAT_EQ(applied.y, c.scale.y) << "given " << c.given.x << ", " << c.given.y;
        // A newly applied scale has z at 0 although the template's z is 1. Where the scale is left
        // alone, as in the next test, z stays 1.
        EXPECT_EQ(applied.z, 0);
        EXPECT_EQ(t.element->latestScale, c.scale);
    }
}

TEST_F(LayoutElements, ScaledTextPreferredSizeAndInvalidFactors) {
    ScaledText t = MakeScaledText({2, 1}, {100, 40});
    t.element->scaledSelfPadding = {10, 6};
    // The padding is added after scaling and is not scaled itself: 100 * 2 + 10 = 210 and 40 * 1 +
    // 6 = 46.
    EXPECT_EQ(t.element->GetPreferredSize(), Vector2(210, 46));

    // Sizes that give a factor that is not a number or is negative infinity leave the scale alone.
    struct Case {
        // In order: 0 / 0 is not a number, -10 / 0 and -1 / 0 are negative infinity, and a NaN
        // size carries over into the factor.
        Vector2 textSize, given;
    } cases[] = {{{0, 0}, {0, 0}}, {{0, 40}, {-10, 40}}, {{200, 0}, {100, -1}}, {{200, 40}, {NAN, 40}}};
    for (const Case& c : cases) {
        ScaledText bad = MakeScaledText({1.5f, 1.5f}, c.textSize);
        bad.element->ApplySize(c.given);  // directly: a whole pass would stop at a NaN size first
        // All three components are compared, so a write that merely changed z would be caught as
        // well.
        EXPECT_EQ(bad.object->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1));
        EXPECT_EQ(bad.element->latestScale, Vector2(1.5f, 1.5f));
    }
}

TEST_F(LayoutElements, ScaledTextReLaysItsTreeOnceWhenItsTextOrSizeChanges) {
    auto* root = RectObject("Root")->AddComponent<CountingRoot>();
    ScaledText t = MakeScaledText({1, 1}, {200, 40}, root->transform());
    // Links the elements as well as the objects: the text now has a parent element, and its
    // requests for a new layout end at the counting root.
    t.element->SetParent(root);
    // Lets the passes of the start run their course, then clears the count so that what follows
    // counts changes alone.
    driver.StepFrames(2);
    root->passes = 0;

    driver.Step();
    EXPECT_EQ(root->passes, 0);  // nothing changed

    // The adapter sits on the child object "Label", not on the object that holds the text element.
    t.adapter->SetText("Launch now");  // the adapter of a descendant counts
    driver.Step();
    // A change costs one pass in the following step. The step after that adds none, so the change
    // is noted as dealt with and not reported again.
    EXPECT_EQ(root->passes, 1);
    driver.Step();
    EXPECT_EQ(root->passes, 1);

    // The second trigger: the rectangle changes while the text stays the same, and again exactly
    // one pass follows.
    t.element->Rect()->SetSizeDelta({220, 40});
    driver.Step();
    EXPECT_EQ(root->passes, 2);
    driver.Step();
    EXPECT_EQ(root->passes, 2);
}

}  // namespace
}  // namespace Tavo
