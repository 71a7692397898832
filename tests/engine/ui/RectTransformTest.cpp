/*
 * Checks how a rectangle's anchors, pivot, anchored position, offsets and size agree with the
 * Transform beneath it. Each test builds a small tree through the uitest helpers, changes one side
 * (the rectangle's values, the Transform, the parent or the activation state) and reads the other
 * side back. The randomised test compares two independent routes to the same corners, one computed
 * from anchors and offsets and one measured from world corners; the others use fixed layouts whose
 * results can be worked out by hand. Several tests depend on order, since a value must be captured
 * before the call that changes it.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using uitest::Describe;

namespace {

// The tolerance is absolute and sized for coordinates in the hundreds or thousands that have
// passed through a rotation and a scale and back, where float rounding rules out exact equality.
void ExpectNear(Vector2 got, Vector2 want, const std::string& context, float tolerance = 2e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance)
        << context << " got " << Describe(got) << " want " << Describe(want);
    EXPECT_NEAR(got.y, want.y, tolerance)
        << context << " got " << Describe(got) << " want " << Describe(want);
}

// Lower-left and upper-right corners of `child` in its parent's local space, from the defining formulas.
std::pair<Vector2, Vector2> ExpectedCorners(const RectTransform& child, Rect parent) {
    // Anchors are fractions of the parent's rect. With a parent spanning (-150, -100) to (150,
    // 100), an anchorMin of (0.25, 0) lands at -150 + 300 * 0.25 = -75 and -100. The offsets are
    // then added in the parent's units, unscaled by its size.
    const Vector2 anchorLow = parent.position() + Vector2::Scale(parent.size(), child.anchorMin());
    const Vector2 anchorHigh = parent.position() + Vector2::Scale(parent.size(), child.anchorMax());
    return {anchorLow + child.offsetMin(), anchorHigh + child.offsetMax()};
}

// World corners of `child`, taken back into its parent's space.
std::pair<Vector2, Vector2> MeasuredCorners(const RectTransform& child) {
    // Corner 0 is the lower left and corner 2 the upper right. Going back through the parent
    // removes its rotation and scale, so the results compare directly with ExpectedCorners. The
    // child must have a parent, because the pointer is used unchecked.
    const auto corners = child.GetWorldCorners();
    const engine::Transform* parent = child.transform()->parent();
    return {parent->InverseTransformPoint(corners[0]).XY(), parent->InverseTransformPoint(corners[2]).XY()};
}

}  // namespace

TEST(RectTransform, CornersAndPositionsRoundTripForRandomAnchorsAndPivots) {
    // A fixed seed makes a run repeatable, and the case index in the context string tells which of
    // the 200 layouts failed.
    engine::Random random(20240611);
    for (int i = 0; i < 200; ++i) {
        engine::HeadlessDriver driver;
        RectTransform* parent =
            uitest::MakeBox(nullptr, "parent", {random.Range(50.0f, 900.0f), random.Range(50.0f, 900.0f)});
        // A random pivot puts the parent's origin away from its centre, so a formula that takes
        // the rect as centred on the origin fails here.
        parent->SetPivot({random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)});
        parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, random.Range(-180.0f, 180.0f)));
        // The scales stay at 0.3 or above because MeasuredCorners has to invert this transform,
        // which a zero scale would make impossible.
        parent->transform()->SetLocalScale({random.Range(0.3f, 3.0f), random.Range(0.3f, 3.0f), 1});

        const Vector2 anchorMin(random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f));
        // Each maximum is drawn from the matching minimum upwards, which keeps anchorMax at or
        // above anchorMin on both axes.
        const Vector2 anchorMax(random.Range(anchorMin.x, 1.0f), random.Range(anchorMin.y, 1.0f));
        // The range runs past 0..1 on purpose, so pivots lying outside the rectangle are covered
        // too.
        const Vector2 pivot(random.Range(-0.5f, 1.5f), random.Range(-0.5f, 1.5f));
        const Vector2 position(random.Range(-200.0f, 200.0f), random.Range(-200.0f, 200.0f));
        // A negative delta makes the rectangle smaller than its anchor span, and with a narrow
        // span the extent itself can drop below zero. The size check compares with high - low, so
        // the sign counts.
        const Vector2 sizeDelta(random.Range(-40.0f, 300.0f), random.Range(-40.0f, 300.0f));
        RectTransform* child =
            uitest::MakeRect(parent->transform(), "child", anchorMin, anchorMax, pivot, position, sizeDelta);
        const std::string context = "case " + std::to_string(i) + " anchors " + Describe(anchorMin) + ".." +
                                    Describe(anchorMax) + " pivot " + Describe(pivot);

        ExpectNear(child->anchoredPosition(), position, context + ": anchored position");
        auto [low, high] = MeasuredCorners(*child);
        auto [wantLow, wantHigh] = ExpectedCorners(*child, parent->rect());
        ExpectNear(low, wantLow, context + ": lower-left corner");
        ExpectNear(high, wantHigh, context + ": upper-right corner");
        ExpectNear(child->rect().size(), high - low, context + ": size");

        // The Transform moved directly: the anchored position follows, and setting it back restores it.
        const Vector3 local = child->transform()->localPosition();
        // Local position and anchored position are both measured along the parent's axes, so the
        // same (13, -7) shows up in each, whatever the parent's rotation and scale.
        child->transform()->SetLocalPosition(local + Vector3(13, -7, 0));
        ExpectNear(child->anchoredPosition(), position + Vector2(13, -7), context + ": after a direct move");
        child->SetAnchoredPosition(position);
        ExpectNear(child->transform()->localPosition().XY(), local.XY(), context + ": moved back");

        // Offsets: setting one corner leaves the other where it was.
        const Vector2 offsetMax = child->offsetMax();
        // Keeping the other corner still takes a change of both size and position. With a pivot x
        // of 0.5, raising offsetMin.x by 5 lowers sizeDelta.x by 5 and moves anchoredPosition.x by
        // 2.5.
        child->SetOffsetMin(child->offsetMin() + Vector2(5, 9));
        ExpectNear(child->offsetMax(), offsetMax, context + ": offsetMax after SetOffsetMin");
        // Read again here, since the step above has just changed it and the next check needs the
        // current value as its baseline.
        const Vector2 offsetMin = child->offsetMin();
        child->SetOffsetMax(offsetMax + Vector2(-3, 4));
        ExpectNear(child->offsetMin(), offsetMin, context + ": offsetMin after SetOffsetMax");
        ExpectNear(child->offsetMax(), offsetMax + Vector2(-3, 4), context + ": offsetMax set");

        // The parent grows: the offsets from the anchors stay, so the corners follow the anchors.
        const Vector2 keptMin = child->offsetMin(), keptMax = child->offsetMax();
        // The change starts at -40 while the parent is at least 50 on each axis, so the parent may
        // also shrink but keeps a size of at least 10.
        parent->SetSizeDelta(parent->sizeDelta() +
                             Vector2(random.Range(-40.0f, 200.0f), random.Range(-40.0f, 200.0f)));
        ExpectNear(child->offsetMin(), keptMin, context + ": offsetMin after the parent resized");
        ExpectNear(child->offsetMax(), keptMax, context + ": offsetMax after the parent resized");
        // Both pairs are worked out afresh, with the parent's rect read again: the anchor points
        // have moved even though the offsets have not.
        std::tie(low, high) = MeasuredCorners(*child);
        std::tie(wantLow, wantHigh) = ExpectedCorners(*child, parent->rect());
        ExpectNear(low, wantLow, context + ": lower-left after the parent resized");
        ExpectNear(high, wantHigh, context + ": upper-right after the parent resized");
    }
}

// The child hangs from a's upper-right corner (200, 200) by (-10, -10), so it starts at (190, 190)
// in the world. Keeping the world place under b turns the anchored position into (190 - 1100, 190
// - 550) = (-910, -360). Otherwise (-10, -10) is kept, and the Transform's local position changes
// from (190, 190) to (90, 40) to suit b's smaller rect.
TEST(RectTransform, ANewParentKeepsTheWorldPlaceOrTheAnchoredPosition) {
    struct Row {
        bool worldPositionStays;
    };
    for (Row row : {Row{true}, Row{false}}) {
        engine::HeadlessDriver driver;
        RectTransform* a = uitest::MakeBox(nullptr, "a", {400, 400}, {0, 0});
        RectTransform* b = uitest::MakeBox(nullptr, "b", {200, 100}, {1000, 500});
        RectTransform* child =
            uitest::MakeRect(a->transform(), "child", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30});
        // Must be read before SetParent, as it is the reference for the row that keeps the world
        // place.
        const Vector3 world = child->transform()->position();
        child->transform()->SetParent(b->transform(), row.worldPositionStays);
        const std::string context = row.worldPositionStays ? "world position stays" : "local values stay";
        if (row.worldPositionStays) {
            ExpectNear(child->transform()->position().XY(), world.XY(), context);
            // Anchored at b's upper-right corner, which is at (1100, 550) in the world.
            ExpectNear(child->anchoredPosition(), world.XY() - Vector2(1100, 550), context);
        } else {
            ExpectNear(child->anchoredPosition(), {-10, -10}, context);
            ExpectNear(child->transform()->position().XY(), Vector2(1090, 540), context);
        }
    }
}

// The box covers 10..110 by 20..70 on screen. The lower and left edges belong to it and the upper
// and right ones do not, so a point on the edge shared by two touching boxes hits just one of
// them.
TEST(RectTransform, HitEdgesAreHalfOpenThroughTheOverlay) {
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(540, 960);
    engine::Canvas* canvas = uitest::MakeCanvas();
    RectTransform* box =
        uitest::MakeRect(canvas->transform(), "box", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    struct Row {
        Vector2 screen;
        bool inside;
    };
    const Row rows[] = {
        {{10, 20}, true},     {{109.99f, 69.99f}, true}, {{110, 20}, false}, {{10, 70}, false},
        {{9.99f, 30}, false}, {{50, 19.99f}, false},     {{60, 45}, true},
    };
    for (const Row& row : rows) {
        Vector2 local;
        // The conversion has to succeed for points outside the box as well; whether the point is
        // inside is decided by Contains alone. With the pivot at (0, 0), screen (110, 20) becomes
        // local (100, 0), which is on the excluded edge.
        ASSERT_TRUE(box->ScreenPointToLocal(row.screen, nullptr, local));
        EXPECT_EQ(box->rect().Contains(local), row.inside) << Describe(row.screen);
    }
}

TEST(RectTransform, SizeHelpersKeepTheAnchors) {
    engine::HeadlessDriver driver;
    RectTransform* parent = uitest::MakeBox(nullptr, "parent", {300, 200});
    RectTransform* stretched = uitest::MakeRect(parent->transform(), "stretched", {0.25f, 0}, {0.75f, 1},
                                                {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors span 150 of the parent's 300 across and all 200 of its height. Reaching 100 x 50
    // without touching them therefore needs a size delta of 100 - 150 = -50 and 50 - 200 = -150.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_EQ(stretched->anchorMin(), Vector2(0.25f, 0));
    EXPECT_EQ(stretched->anchorMax(), Vector2(0.75f, 1));
    ExpectNear(stretched->rect().size(), {100, 50}, "size with current anchors");
    ExpectNear(stretched->sizeDelta(), {-50, -150}, "size delta with current anchors");

    struct Row {
        RectTransform::Edge edge;
        Vector2 lowerLeft;  // in the parent's space, whose rect is (-150, -100) .. (150, 100)
    };
    // Along the edge's axis the inset is 10 and the size 40: left gives -150 + 10 = -140, right
    // gives 150 - 10 - 40 = 100. On the other axis the rectangle stays pivoted on the parent's
    // centre, and -24 comes from 0.6 * 40 for the height and 0.3 * 80 for the width.
    const Row rows[] = {{RectTransform::Edge::Left, {-140, -24}},
                        {RectTransform::Edge::Right, {100, -24}},
                        {RectTransform::Edge::Top, {-24, 50}},
                        {RectTransform::Edge::Bottom, {-24, -90}}};
    for (const Row& row : rows) {
        RectTransform* r = uitest::MakeRect(parent->transform(), "pinned", {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0.3f, 0.6f}, {0, 0}, {80, 40});
        // Top and bottom edges set the height and leave the width at 80; left and right edges set
        // the width and leave the height at 40.
        const bool vertical = row.edge == RectTransform::Edge::Top || row.edge == RectTransform::Edge::Bottom;
        r->SetInsetAndSizeFromParentEdge(row.edge, 10, 40);
        const std::string context = "edge " + std::to_string(static_cast<int>(row.edge));
        ExpectNear(r->rect().size(), vertical ? Vector2(80, 40) : Vector2(40, 40), context);
        ExpectNear(MeasuredCorners(*r).first, row.lowerLeft, context);
    }
}

// GetOrAdd takes the object's present place as the truth and derives the anchored position from
// it, while a plain AddComponent goes the other way and moves the object to where the default
// values put it. The two numbers match here because the parent's origin is its centre.
TEST(RectTransform, GetOrAddKeepsAnObjectWhereItIs) {
    engine::HeadlessDriver driver;
    RectTransform* parent = uitest::MakeBox(nullptr, "parent", {300, 200});
    SceneObject* plain = SceneObject::Create("plain", parent->transform());
    plain->transform()->SetLocalPosition({40, -25, 3});
    RectTransform* added = RectTransform::GetOrAdd(*plain);
    EXPECT_EQ(RectTransform::GetOrAdd(*plain), added);
    ExpectNear(plain->transform()->localPosition().XY(), {40, -25}, "kept place");
    EXPECT_EQ(plain->transform()->localPosition().z, 3);
    ExpectNear(added->anchoredPosition(), {40, -25}, "anchored position from the place");

    // A default-made one (a clone, a template) is placed by its stored values instead.
    SceneObject* fresh = SceneObject::Create("fresh", parent->transform());
    fresh->transform()->SetLocalPosition({40, -25, 0});
    auto* placed = fresh->AddComponent<RectTransform>();
    ExpectNear(fresh->transform()->localPosition().XY(), {0, 0}, "placed by anchors");
    ExpectNear(placed->anchoredPosition(), {0, 0}, "default anchored position");
}

// A copy made under an inactive parent has rectangle values but has not yet applied them to its
// Transform. The rows check that a position set in that gap wins over the stored anchored
// position, that a rotation alone does not count as a move, and that the result is the same
// whether the first sync comes from reading or from activating.
TEST(RectTransform, ACopyMovedUnderAnInactiveParentBeforeItsFirstSyncKeepsTheMove) {
    engine::UIFields::Register();
    enum class Move { None, LocalPosition, NewParentKeepingTheWorldPlace, TurnOnly };
    enum class FirstSync { ByReading, ByActivating };
    struct Row {
        const char* name;
        Move move;
        FirstSync firstSync;
    };
    const Row rows[] = {
        {"not moved, read", Move::None, FirstSync::ByReading},
        {"not moved, activated", Move::None, FirstSync::ByActivating},
        {"moved, read", Move::LocalPosition, FirstSync::ByReading},
        {"moved, activated", Move::LocalPosition, FirstSync::ByActivating},
        {"new parent keeping the world place", Move::NewParentKeepingTheWorldPlace, FirstSync::ByReading},
        {"turned only", Move::TurnOnly, FirstSync::ByActivating},
    };
    for (const Row& row : rows) {
        engine::HeadlessDriver driver;
        // The template sits elsewhere, so its Transform's place means nothing under the panel.
        RectTransform* source = uitest::MakeBox(nullptr, "source", {600, 600}, {-700, 300});
        RectTransform* card =
            uitest::MakeRect(source->transform(), "card", {1, 1}, {1, 1}, {0.5f, 0}, {-40, -90}, {200, 120});
        RectTransform* panel = uitest::MakeBox(nullptr, "panel", {400, 300}, {500, 200});
        RectTransform* other = uitest::MakeBox(nullptr, "other", {100, 100}, {-300, -100});
        // Has to happen before the clone is made: under an active panel the copy would be created
        // at once and there would be no unsynced state left to test. The wasCreated assertion
        // below guards this.
        panel->sceneObject()->SetActive(false);

        SceneObject* copy = engine::CloneObject(*card->sceneObject(), panel->transform());
        ASSERT_NE(copy, nullptr) << row.name;
        ASSERT_FALSE(RectTransform::Of(*copy)->wasCreated()) << row.name << ": synced by its OnCreate";
        Vector2 wantLocal{200 - 40, 150 - 90};  // the panel's upper-right corner, then the anchored offset
        Vector2 wantAnchored{-40, -90};
        Vector3 wantWorld;
        switch (row.move) {
            case Move::None: break;
            case Move::LocalPosition:
                copy->transform()->SetLocalPosition({-120, 35, 0});
                wantLocal = {-120, 35};
                wantAnchored = Vector2(-120, 35) - Vector2(200, 150);
                break;
            case Move::NewParentKeepingTheWorldPlace:
                copy->transform()->SetLocalPosition({10, 20, 0});
                // Taken after the move and before the new parent. The panel at (500, 200) puts
                // local (10, 20) at world (510, 220), which is local (810, 320) under the other
                // box and (760, 270) from its upper-right corner at (50, 50).
                wantWorld = copy->transform()->position();
                copy->transform()->SetParent(other->transform(), true);
                wantLocal = wantWorld.XY() - Vector2(-300, -100);
                wantAnchored = wantLocal - Vector2(50, 50);
                break;
            case Move::TurnOnly: copy->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30)); break;
        }
        RectTransform* rect = RectTransform::Of(*copy);
        if (row.firstSync == FirstSync::ByActivating) {
            // In the activating rows the parent is still the panel, since the row that changes
            // parents syncs by reading.
            copy->transform()->parent()->sceneObject()->SetActive(true);
            ASSERT_TRUE(rect->wasCreated()) << row.name;
        }
        // For the reading rows this is the first rectangle value asked for, so it comes before the
        // check of the Transform's place, which may not be up to date until then.
        ExpectNear(rect->anchoredPosition(), wantAnchored, std::string(row.name) + ": anchored position");
        ExpectNear(copy->transform()->localPosition().XY(), wantLocal, std::string(row.name) + ": place");
        ExpectNear(rect->size(), {200, 120}, std::string(row.name) + ": size");
    }
}
