/*
 * Drives a vertical list of draggable rows, and separate drop targets, through a headless engine
 * one 0.01 s frame at a time. The list tests call Build, pick a row up with a long click, move the
 * pointer, release, then compare the list's children with the expected order and with the records
 * that the onReorder callback left in reorders. Pointer moves are queued for the next frame and a
 * drop normally finishes at frame end, so a Step belongs between such an action and its check.
 * Input and time scale are static, so TearDown puts them back.
 */
#include "src/app/FrameEndActions.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStayData.h"
#include "src/input/Pointcast.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/DropTarget.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderMode.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.01f;

// Runs one queued action in the next Update and another in the next LateUpdate, to look inside a frame.
class FrameProbe : public engine::Behaviour {
public:
    std::function<void()> inUpdate, inLateUpdate;

protected:
    void Update() override {
        // The slot is emptied before the action runs, so an action fires once and may queue a
        // successor without having it wiped afterwards.
        if (inUpdate) std::exchange(inUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (inLateUpdate) std::exchange(inLateUpdate, nullptr)();
    }
};

// A 200 × 200 scroll frame centred at (500, 400); its content is the list itself, 100 wide and 200 high,
// laid out top down from y = 500: `extra` headers 40 high, then rows of the given heights. The placeholder
// waits inactive beside the list; carried rows go under a holder outside the frame.
class Reordering : public ::testing::Test {
protected:
    // What onReorder saw at the moment it was called. Index and parent are copied, so a later move
    // of the row cannot hide a report that came too early.
    struct Reorder {
        ReorderingModule* row;
        size_t index;
        engine::Transform* parent;
    };

    void SetUp() override {
        engine::Input::Attach(driver.engine());
        engine::SceneObject::Create("Frame end")->AddComponent<FrameEndActions>();
        probe = engine::SceneObject::Create("Probe")->AddComponent<FrameProbe>();
    }
    // Runs while driver still exists, since members are destroyed after TearDown, so Detach gets a
    // live engine. The settings below would otherwise leak into the next test, such as a time
    // scale of 0 or the phone mode.
    void TearDown() override {
        engine::Input::Detach(driver.engine());
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        TouchInputManager::phonePlatform = false;
        Pointcast::touchables.clear();
    }

    // Replaces the whole tree, so a test may call it once per case; pointers from an earlier build
    // are dead afterwards. The differ flag selects the search that lays the placeholder out at
    // each index instead of comparing row centres.
    void Build(const std::vector<float>& heights, int extra = 0, bool differ = false) {
        // The old tree goes first and the records are cleared after it, because a case may end
        // with a row still carried; a report made during the teardown is then not counted in the
        // next case.
        if (root) engine::DestroyImmediate(root);
        rows.clear();
        reorders.clear();
        root = engine::SceneObject::Create("Root");
        auto* frameObject = engine::SceneObject::Create("Frame", root->transform());
        frame = frameObject->AddComponent<engine::RectTransform>();
        frame->SetSizeDelta({200, 200});
        frame->SetAnchoredPosition({500, 400});

        auto* listObject = engine::SceneObject::Create("List", frameObject->transform());
        list = listObject->AddComponent<engine::RectTransform>();
        list->SetSizeDelta({100, 200});
        layout = listObject->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Axis::Vertical);
        // The layout takes heights from the preferred height set in Sized and stretches children
        // across the width only, so a 40-high row stays 40 high even when the rows do not fill the
        // list.
        layout->SetChildControlSize(true, true);
        layout->SetChildForceExpand(true, false);
        scroll = listObject->AddComponent<ScrollElement>();
        scroll->clampType = ClampType::None;  // free movement: scroll distances read back exactly
        scroll->horizontal = scroll->vertical = true;
        group = listObject->AddComponent<ReorderingGroup>();

        for (int i = 0; i < extra; ++i)
            Sized(engine::SceneObject::Create("Header", listObject->transform()), 40);
        for (size_t i = 0; i < heights.size(); ++i) {
            auto* rowObject =
                engine::SceneObject::Create("Row " + std::to_string(i), listObject->transform());
            Sized(rowObject, heights[i]);
            auto* row = rowObject->AddComponent<ReorderingModule>();
            row->button = rowObject->AddComponent<Button>();
            group->Add(row);
            rows.push_back(row);
        }
        auto* placeholderObject = engine::SceneObject::Create("Placeholder", frameObject->transform());
        // Starts 10 high but takes on the carried row's height: the placement test expects its
        // centre at 490 for a 20-high row at the top (500 − 10), where an unchanged one would sit
        // at 495.
        placeholder = Sized(placeholderObject, 10);
        placeholderObject->SetActive(false);
        auto* holderObject = engine::SceneObject::Create("Holder", root->transform());
        holder = holderObject->AddComponent<engine::RectTransform>();

        group->elementsDifferInSize = differ;
        group->layoutGroup = layout;
        group->heldHolder = holder;
        group->positionIndicator = placeholder;
        group->layoutMode = LayoutMode::Vertical;
        group->extraElements = extra;
        group->scrollElement = scroll;
        group->onReorder = [this](ReorderingModule* row) {
            reorders.push_back({row, row->transform()->GetSiblingIndex(), row->transform()->parent()});
        };
        Step();
    }

    engine::RectTransform* Sized(engine::SceneObject* object, float height) {
        auto* rect = object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::LayoutProperties>()->SetPreferredHeight(height);
        return rect;
    }

    // Lays the list out after each frame, as the canvas does before drawing.
    void Step() {
        driver.Step();
        engine::UI::RebuildLayoutNow(list);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Takes effect with the next frame.
    static void PointAt(Vector2 pixel) { engine::Input::QueueMousePosition(pixel); }
    // World height, which most list tests also use as the pointer's pixel height. That holds while
    // no camera canvas is involved; there ScreenOf takes over.
    static float Y(const engine::Component* c) {
        if (auto* rect = engine::RectTransform::Of(c->transform())) rect->Sync();
        return c->transform()->position().y;
    }
    // Picks the row up with the pointer resting on it, so the pick-up itself moves nothing.
    void PickUpInPlace(ReorderingModule* row) {
        // The queued position is applied by the following frame, so the step must come before the
        // long click; otherwise the row would be picked up under the previous pointer position.
        PointAt({500, Y(row)});
        Step();
        row->button->onLongClick.Invoke({});
    }
    // Sends the release straight to the row's button. The touch position is (0, 0) wherever the
    // row is carried, and the tests still expect it to land where the placeholder stands.
    static void Release(ReorderingModule* row) {
        row->button->onUp.Invoke(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, false});
    }
    // Rows by their place in the list, headers left out.
    std::vector<ReorderingModule*> Order() const {
        // A carried row sits under the holder, so it is missing here until it is dropped. The
        // placeholder has no ReorderingModule and is skipped like the headers.
        std::vector<ReorderingModule*> order;
        for (size_t i = 0; i < list->transform()->childCount(); ++i)
            if (auto* row = list->transform()->GetChild(i)->sceneObject()->GetComponent<ReorderingModule>())
                order.push_back(row);
        return order;
    }
    // Indices are those of creation in Build, not current places. A destroyed row keeps its stale
    // entry in rows, so expectations after a destruction leave its index out.
    std::vector<ReorderingModule*> Rows(std::initializer_list<int> indices) const {
        std::vector<ReorderingModule*> out;
        for (int i : indices) out.push_back(rows[static_cast<size_t>(i)]);
        return out;
    }
    // Reads the placeholder's own active flag, so a placeholder left behind under a deactivated
    // list would still count as shown.
    bool PlaceholderShown() const { return placeholder->sceneObject()->activeSelf(); }

    engine::HeadlessDriver driver{kFrame};
    FrameProbe* probe = nullptr;
    engine::SceneObject* root = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* list = nullptr;
    engine::LayoutGroup* layout = nullptr;
    ScrollElement* scroll = nullptr;
    ReorderingGroup* group = nullptr;
    engine::RectTransform* placeholder = nullptr;
    engine::RectTransform* holder = nullptr;
    std::vector<ReorderingModule*> rows;
    std::vector<Reorder> reorders;
};

// Runs the same drags under both placement searches; with equal heights the two must agree.
// Example: row 1 leaves the list and the placeholder takes its place, so there are still five
// children. At y = 330 the centre 320 is nearest, the placeholder moves to index 4, and the drop
// yields 0, 2, 3, 4, 1.
TEST_F(Reordering, DraggedRowLandsAtTheNearestPlaceAndIsReportedAtFrameEnd) {
    // Five rows 40 high have their centres at y = 480, 440, 400, 360, 320; a header pushes them down by 40.
    struct Case {
        const char* what;
        int extra, row;
        float pointerY;
        size_t index;  // among all the list's children
        std::vector<int> order;
    } cases[] = {
        {"down to the end", 0, 1, 330, 4, {0, 2, 3, 4, 1}},
        {"up to the top", 0, 3, 470, 0, {3, 0, 1, 2, 4}},
        {"two places down", 0, 0, 410, 2, {1, 2, 0, 3, 4}},
        {"not moved", 0, 2, 400, 2, {0, 1, 2, 3, 4}},
        {"not above the header", 1, 2, 700, 1, {2, 0, 1, 3, 4}},
        {"below the end", 1, 4, 50, 5, {0, 1, 2, 3, 4}},
    };
    for (bool differ : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (differ ? ", laid out at each index" : ", nearest row"));
            Build({40, 40, 40, 40, 40}, c.extra, differ);
            ReorderingModule* row = rows[static_cast<size_t>(c.row)];
            PickUpInPlace(row);
            ASSERT_EQ(group->holding.Get(), row);
            EXPECT_EQ(row->transform()->parent(), holder->transform());
            EXPECT_TRUE(PlaceholderShown());
            PointAt({500, c.pointerY});
            Steps(10);
            EXPECT_FLOAT_EQ(Y(row), c.pointerY);  // the carried row follows the pointer
            EXPECT_EQ(placeholder->transform()->GetSiblingIndex(), c.index);

            // Starts at a value that cannot pass, so a probe that did not run fails the check for
            // 0 below.
            size_t callsInLateUpdate = 99;
            engine::Transform* parentInLateUpdate = nullptr;
            // Both actions capture locals by reference and run within the Step below, before these
            // go out of scope. Releasing inside Update puts the drop ahead of that frame's
            // LateUpdate, which can then see whether the row went back too soon.
            probe->inUpdate = [&] { Release(row); };
            probe->inLateUpdate = [&] {
                callsInLateUpdate = reorders.size();
                parentInLateUpdate = row->transform()->parent();
            };
            Step();
            EXPECT_EQ(callsInLateUpdate, 0u);  // dropped in Update, still carried after every LateUpdate
            EXPECT_EQ(parentInLateUpdate, holder->transform());
            ASSERT_EQ(reorders.size(), 1u);
            EXPECT_EQ(reorders[0].row, row);
            EXPECT_EQ(reorders[0].index, c.index);  // already in its new place when reported
            EXPECT_EQ(reorders[0].parent, list->transform());
            EXPECT_EQ(Order(), Rows({c.order[0], c.order[1], c.order[2], c.order[3], c.order[4]}));
            EXPECT_FALSE(PlaceholderShown());
            EXPECT_EQ(placeholder->transform()->parent(), frame->transform());
            EXPECT_EQ(group->holding.Get(), nullptr);
            Steps(2);
            EXPECT_EQ(reorders.size(), 1u);
        }
    }
}

TEST_F(Reordering, PlacementSearchesWithRowsOfDifferentSizes) {
    // Rows 20, 120, 20, 20 high: centres 490, 420, 350, 330. Row 0 is carried and its 20-high placeholder
    // put back at index 0 before each search. Laid out after row 1 the placeholder's centre is 370, after
    // row 2 it is 350; the nearest-row search only sees the rows' own centres.
    struct Case {
        bool differ;
        float carriedY;
        // The child index to move to, or −1 to leave the placeholder where it is. At y = 400 rows
        // 1 to 3 are 20, 50 and 70 away and the placeholder 90, so the nearest-row search says 1.
        // The layout search tries indices 0 to 3 with the placeholder at 490, 370, 350 and 330,
        // distances 90, 30, 50 and 70, and also says 1.
        int answer;
        size_t placeholderAfter;  // the layout search leaves it at the last index it tried
    } cases[] = {
        {false, 400, 1, 0},  {true, 400, 1, 3},
        {false, 375, 2, 0},   // row 2's centre is nearer than row 1's...
        {true, 375, 1, 3},    // ...but after row 1 is where the placeholder would sit nearest
        {false, 470, -1, 0},  // the placeholder itself is nearest
        {false, 455, -1, 0},  // a row only as near as the placeholder does not win
        {true, 430, 0, 3},    // equally near index 0 (490) and 1 (370): the first one
        {true, 600, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("differ " + std::to_string(c.differ) + " at y " + std::to_string(c.carriedY));
        Build({20, 120, 20, 20}, 0, c.differ);
        PickUpInPlace(rows[0]);
        // The search reads laid-out positions, so after this move the layout is rebuilt by hand
        // before the search is called.
        placeholder->transform()->SetSiblingIndex(0);
        engine::UI::RebuildLayoutNow(list);
        ASSERT_FLOAT_EQ(Y(placeholder), 490);
        // Placed directly and searched without a Step, since a frame would take the carried row
        // back to the pointer.
        rows[0]->transform()->SetPosition({500, c.carriedY, 0});
        EXPECT_EQ(group->GetIndicatorSiblingIndex(rows[0]), c.answer);
        EXPECT_EQ(placeholder->transform()->GetSiblingIndex(), c.placeholderAfter);
    }
}

// The four stray actions share one carry, without a rebuild between them, so damage done by one
// also shows in those after it.
TEST_F(Reordering, StrayPressesAndReleasesLeaveTheCarriedRowAlone) {
    Build({40, 40, 40, 40, 40});
    Release(rows[2]);  // a release without a long press
    Step();
    EXPECT_TRUE(reorders.empty());
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_EQ(group->holding.Get(), nullptr);

    PickUpInPlace(rows[1]);
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"long press on another row", [&] { rows[3]->button->onLongClick.Invoke({}); }},
        {"pick-up called again on the carried row", [&] { rows[1]->PickUp(); }},
        {"release on another row", [&] { Release(rows[3]); }},
        {"drop of a row that is not carried", [&] { rows[4]->OnDrop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        Step();
        EXPECT_EQ(group->holding.Get(), rows[1]);
        EXPECT_EQ(rows[1]->transform()->parent(), holder->transform());
        EXPECT_EQ(Order(), Rows({0, 2, 3, 4}));
        EXPECT_EQ(holder->transform()->childCount(), 1u);
        EXPECT_TRUE(PlaceholderShown());
        EXPECT_TRUE(reorders.empty());
    }
    // The carry went on throughout and still ends normally.
    Release(rows[1]);
    Step();
    ASSERT_EQ(reorders.size(), 1u);
    EXPECT_EQ(Order(), Rows({0, 1, 2, 3, 4}));
}

TEST_F(Reordering, EdgeAutoScrollDirection) {
    // The frame spans x 400..600 and y 300..500; a margin of 20 shrinks it to 420..580 and 320..480.
    struct Case {
        const char* what;
        bool horizontal, vertical;
        // The edge test looks at pointer plus hold offset: 470 + 15 = 485 lies beyond the limit of
        // 480, while 470 alone does not.
        Vector2 pointer, offset;
        // The list's x scale also widens the vertical margin: 20 × 2 = 40 lowers the top limit
        // from 480 to 460, so a pointer at 470 scrolls.
        float scaleX;
        // The way the list moves, opposite to the edge: with the row at the top the list goes down
        // and brings earlier rows into view, and at the left it goes right.
        Vector2 direction;
    } cases[] = {
        {"inside the margin at the top", false, true, {500, 490}, {0, 0}, 1, {0, -1}},
        {"above the frame", false, true, {500, 700}, {0, 0}, 1, {0, -1}},
        {"inside the margin at the bottom", false, true, {500, 310}, {0, 0}, 1, {0, 1}},
        {"in the middle", false, true, {500, 400}, {0, 0}, 1, {0, 0}},
        {"left, vertical scrolling only", false, true, {390, 400}, {0, 0}, 1, {0, 0}},
        {"left", true, false, {390, 400}, {0, 0}, 1, {1, 0}},
        {"right", true, false, {610, 400}, {0, 0}, 1, {-1, 0}},
        {"top left corner", true, true, {410, 490}, {0, 0}, 1, {1, -1}},
        {"placed by the hold offset", false, true, {500, 470}, {0, 15}, 1, {0, -1}},
        {"margin in the group's scale", false, true, {500, 470}, {0, 0}, 2, {0, -1}},
        {"just inside the shrunk area", false, true, {500, 470}, {0, 0}, 1, {0, 0}},
    };
    engine::Time::SetTimeScale(0);  // auto-scroll runs on unscaled time
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({40, 40, 40, 40, 40});
        group->layoutMode = LayoutMode::Free;
        group->scrollHorizontal = c.horizontal;
        group->scrollVertical = c.vertical;
        group->scrollAreaMargin = 20;
        group->holdOffset = c.offset;
        list->transform()->SetLocalScale({c.scaleX, 1, 1});
        PickUpInPlace(rows[2]);
        // Read after the pick-up, which happens in the middle and so scrolls nothing. The five
        // steps that follow add up to 0.75 of a full-speed frame's 2 units, that is 1.5.
        const Vector3 before = list->transform()->localPosition();
        PointAt(c.pointer);
        Steps(5);
        const Vector3 moved = list->transform()->localPosition() - before;
        // Four steps of ramping, 0.05 to 0.25 of 200 units/s for 0.01 s each after the first frame.
        const float expected = 200 * kFrame * (0.05f + 0.10f + 0.15f + 0.20f + 0.25f);
        EXPECT_NEAR(moved.x, c.direction.x * expected, 1e-4f);
        EXPECT_NEAR(moved.y, c.direction.y * expected, 1e-4f);
    }
}

// The speed factor changes by 0.05 a frame, which is 0.01 s out of 0.2 s. At 300 units/s the list
// moves 0.15 units in frame 1, 3 units in each of frames 20 to 30, 2.85 in frame 31 and nothing
// from frame 50 on.
TEST_F(Reordering, EdgeAutoScrollRampsUpOverAFifthOfASecondAndKeepsItsDirectionRampingDown) {
    engine::Time::SetTimeScale(0);
    Build({40, 40, 40, 40, 40});
    group->scrollVertical = true;
    group->scrollAreaMargin = 20;
    group->scrollSpeed = 300;
    PointAt({500, 490});  // above the shrunk area from the pick-up on
    Step();
    // Taken before the long click, because the pick-up already scrolls by one step and the loop
    // counts that as frame 1.
    float last = list->transform()->localPosition().y;
    rows[2]->button->onLongClick.Invoke({});
    // Frame 1 is the pick-up's own step; from frame 31 the row is back in the middle.
    for (int frame = 1; frame <= 55; ++frame) {
        if (frame == 31) PointAt({500, 400});
        if (frame > 1) Step();
        const float y = list->transform()->localPosition().y;
        const float up = std::min(frame, 30) * 0.05f;
        const float factor = frame <= 30 ? std::min(up, 1.0f) : std::max(1.0f - (frame - 30) * 0.05f, 0.0f);
        // The minus sign stays through the ramp down: with the row back in the middle no edge
        // gives a direction, so the last one has to be kept.
        ASSERT_NEAR(y - last, -300 * kFrame * factor, 1e-4f) << "frame " << frame;
        last = y;
    }
}

// A carry ended from outside puts the row at the placeholder's place if the row still exists; if
// it is gone, the group just tidies up. Row 1 carried to y = 360 stands for index 3, hence the
// order 0, 2, 3, 1, 4.
TEST_F(Reordering, DisablingTheGroupOrDestroyingTheRowDropsIt) {
    struct Case {
        const char* what;
        // The lambdas capture the fixture, not the rows, so they act on the objects built in their
        // own case.
        std::function<void()> act;
        bool rowKept;
    } cases[] = {
        {"group component disabled", [&] { group->SetEnabled(false); }, true},
        {"group's object deactivated", [&] { list->sceneObject()->SetActive(false); }, true},
        {"row destroyed at once", [&] { engine::DestroyImmediate(rows[1]->sceneObject()); }, false},
        {"row destroyed at frame end", [&] { engine::Destroy(rows[1]->sceneObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({40, 40, 40, 40, 40});
        PickUpInPlace(rows[1]);
        PointAt({500, 360});
        Steps(5);
        ASSERT_EQ(placeholder->transform()->GetSiblingIndex(), 3u);
        c.act();
        Steps(2);
        EXPECT_EQ(group->holding.Get(), nullptr);
        EXPECT_FALSE(PlaceholderShown());
        EXPECT_EQ(placeholder->transform()->parent(), frame->transform());
        EXPECT_EQ(holder->transform()->childCount(), 0u);
        if (c.rowKept) {
            ASSERT_EQ(reorders.size(), 1u);
            EXPECT_EQ(reorders[0].row, rows[1]);
            EXPECT_EQ(Order(), Rows({0, 2, 3, 1, 4}));
        } else {
            EXPECT_TRUE(reorders.empty());  // nothing to report about a row that is gone
            EXPECT_EQ(Order(), Rows({0, 2, 3, 4}));
            EXPECT_EQ(group->modules.size(), 4u);
            EXPECT_TRUE(
                std::all_of(group->modules.begin(), group->modules.end(),
                            [](const engine::Ref<ReorderingModule>& m) { return m && m != nullptr; }));
        }
        // Nothing is carried any more: with the list working, the next long press picks up again.
        list->sceneObject()->SetActive(true);
        group->SetEnabled(true);
        PickUpInPlace(rows[4]);
        EXPECT_EQ(group->holding.Get(), rows[4]);
    }
}

TEST_F(Reordering, DestroyingAnotherRowLeavesTheCarryRunning) {
    Build({40, 40, 40, 40, 40});
    PickUpInPlace(rows[1]);
    engine::DestroyImmediate(rows[3]->sceneObject());
    // Checked without a step in between: the group must let go of the destroyed row at once. Four
    // children remain counting the placeholder, so y = 300 is nearest to the last centre, 360, and
    // row 1 ends up last.
    EXPECT_EQ(group->modules.size(), 4u);
    EXPECT_EQ(group->holding.Get(), rows[1]);
    PointAt({500, 300});
    Steps(5);
    Release(rows[1]);
    Step();
    ASSERT_EQ(reorders.size(), 1u);
    EXPECT_EQ(Order(), Rows({0, 2, 4, 1}));
}

// The whole path on a phone: a finger held still on a row past the long-click time, moved, lifted.
TEST_F(Reordering, LongPressDragAndLiftThroughTheInputManager) {
    engine::Display::SetSize(1000, 800);
    TouchInputManager::phonePlatform = true;
    Pointcast::touchables.clear();
    engine::SceneObject::Create("Input")->AddComponent<TouchInputManager>();
    Build({40, 40, 40, 40, 40});
    engine::Input::QueueTouch(7, engine::TouchPhase::Began, {500, 480});
    Step();
    // An upper bound on the wait, with two spare frames. The loop ends as soon as a row is held,
    // and if that does not happen the assertion fails instead of the test hanging.
    const int stillFrames = static_cast<int>(TouchInputManager::kLongClickTime / kFrame) + 2;
    for (int i = 0; i < stillFrames && !group->holding; ++i) Step();
    ASSERT_EQ(group->holding.Get(), rows[0]);
    engine::Input::QueueTouch(7, engine::TouchPhase::Moved, {500, 330});
    Steps(6);
    EXPECT_FLOAT_EQ(Y(rows[0]), 330);
    EXPECT_TRUE(reorders.empty());
    engine::Input::QueueTouch(7, engine::TouchPhase::Ended, {500, 330});
    Steps(2);
    ASSERT_EQ(reorders.size(), 1u);
    EXPECT_EQ(reorders[0].index, 4u);
    EXPECT_EQ(Order(), Rows({1, 2, 3, 4, 0}));
}

// Without the frame-end service (a bare scene) the row goes back at once instead of staying carried.
// The list's root as an overlay canvas or as a canvas drawn through a camera with two pixels per world
// unit; screen points of world points either way.
struct CanvasKind {
    const char* name;
    bool throughCamera;
};
constexpr CanvasKind kCanvasKinds[] = {{"overlay canvas", false}, {"camera canvas", true}};

engine::Camera* MakeCanvasCamera() {
    auto* cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(220);  // 880 pixels show 440 units
    // The aspect has to match the 1920 × 880 display set by the tests: 440 × 1920 / 880 = 960
    // units for 1920 pixels, so the scale is two pixels per unit sideways as well.
    camera->SetAspect(1920.0f / 880.0f);
    return camera;
}

void MakeCanvas(engine::SceneObject* root, const CanvasKind& kind, engine::Camera* camera) {
    auto* canvas = root->AddComponent<engine::Canvas>();
    if (!kind.throughCamera) return;
    canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
}

// Turns a widget's world position into pixels, so that both kinds of canvas can be compared with
// the pointer: a move of 15 world units shows as 30 pixels through the camera and as 15 on the
// overlay.
Vector2 ScreenOf(const engine::Component* c, const CanvasKind& kind, const engine::Camera* camera) {
    if (auto* rect = engine::RectTransform::Of(c->transform())) rect->Sync();
    const Vector3 world = c->transform()->position();
    return kind.throughCamera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

TEST_F(Reordering, ACarriedRowFollowsThePointerOnEitherKindOfCanvas) {
    engine::Display::SetSize(1920, 880);
    engine::Camera* camera = MakeCanvasCamera();
    for (const CanvasKind& kind : kCanvasKinds) {
        Build({40, 40, 40, 40, 40});
        MakeCanvas(root, kind, camera);
        Step();
        ReorderingModule* row = rows[1];
        const Vector2 start = ScreenOf(row, kind, camera);
        PointAt(start);
        Step();
        row->button->onLongClick.Invoke({});
        // Offsets from the start, not from the previous position. Through the camera −30 pixels
        // are −15 units; a row moved by −30 units would show 60 pixels below its start and miss
        // the tolerance of 1.
        for (float dy : {-30.0f, -75.0f, 20.0f}) {
            PointAt({start.x + 40, start.y + dy});  // a vertical list: sideways moves do not carry it
            Steps(2);
            const Vector2 at = ScreenOf(row, kind, camera);
            EXPECT_NEAR(at.y, start.y + dy, 1) << kind.name;
            EXPECT_NEAR(at.x, start.x, 1) << kind.name;
        }
        Release(row);
        Step();
    }
    engine::Display::Reset();
}

TEST_F(Reordering, DropWithoutFrameEndServiceFinishesAtOnce) {
    Build({40, 40, 40});
    engine::DestroyImmediate(FrameEndActions::main.Get()->sceneObject());
    PickUpInPlace(rows[0]);
    PointAt({500, 440});  // over row 1
    Steps(3);
    // No Step follows the release: with nothing to run the drop at frame end, the row must be back
    // and reported by the time the button's event returns.
    Release(rows[0]);
    ASSERT_EQ(reorders.size(), 1u);
    EXPECT_EQ(Order(), Rows({1, 0, 2}));
}

// Raises the button's events directly, with no input attached, so a target sees exactly the
// positions and deltas that the test passes.
class DropTargets : public ::testing::Test {
protected:
    DropTarget* Make(bool draggable) {
        auto* o = engine::SceneObject::Create("Target");
        o->AddComponent<engine::RectTransform>()->SetAnchoredPosition({100, 100});
        auto* target = o->AddComponent<DropTarget>();
        target->button = o->AddComponent<Button>();
        target->draggable = draggable;
        driver.Step();
        return target;
    }
    static void Hold(DropTarget* t, Vector2 delta) {
        t->button->onHold.Invoke(InputStayData{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{delta}});
    }
    static void Up(DropTarget* t) {
        t->button->onUp.Invoke(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, false});
    }

    engine::HeadlessDriver driver{kFrame};
};

TEST_F(DropTargets, HoldStepsMoveOnlyADraggableTargetAndEveryReleaseReports) {
    struct Case {
        bool draggable;
        // Two holds add up on a draggable target: 100 + 10 + 2 = 112 and 100 − 5 + 0 = 95.
        Vector2 at;
    } cases[] = {{true, {112, 95}}, {false, {100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draggable);
        DropTarget* target = Make(c.draggable);
        int drops = 0;
        target->OnDropAction += engine::Handler<>::Keyed(engine::HandlerKey(&drops), [&] { ++drops; });
        Hold(target, {10, -5});
        Hold(target, {2, 0});
        EXPECT_FLOAT_EQ(target->transform()->position().x, c.at.x);
        EXPECT_FLOAT_EQ(target->transform()->position().y, c.at.y);
        EXPECT_EQ(drops, 0);
        Up(target);
        Up(target);
        EXPECT_EQ(drops, 2);
    }
}

TEST_F(DropTargets, ADraggedTargetFollowsThePointerOnEitherKindOfCanvas) {
    engine::Display::SetSize(1920, 880);
    engine::Camera* camera = MakeCanvasCamera();
    for (const CanvasKind& kind : kCanvasKinds) {
        auto* root = engine::SceneObject::Create("Canvas");
        MakeCanvas(root, kind, camera);
        DropTarget* target = Make(true);
        target->transform()->SetParent(root->transform(), false);
        driver.Step();
        Vector2 pointer = ScreenOf(target, kind, camera);
        const Vector2 start = pointer;
        // The pointer walks 10 + 30 − 4 = 36 pixels across and −5 + 12 + 7 = 14 up, which must be
        // the target's total on screen; through the camera that is 18 and 7 world units.
        for (Vector2 step : {Vector2{10, -5}, Vector2{30, 12}, Vector2{-4, 7}}) {
            pointer = pointer + step;
            target->button->onHold.Invoke(
                InputStayData{InputType::Touch, TouchPosition{pointer}, TouchDelta{step}});
        }
        const Vector2 at = ScreenOf(target, kind, camera);
        EXPECT_NEAR(at.x, start.x + 36, 1) << kind.name;
        EXPECT_NEAR(at.y, start.y + 14, 1) << kind.name;
        engine::DestroyImmediate(root);
    }
    engine::Display::Reset();
}

TEST_F(DropTargets, HandlersMayComeAndGoWhileTheDropIsReported) {
    DropTarget* target = Make(false);
    std::vector<std::string> calls;
    const engine::HandlerKey first(&calls, 1), late(&calls, 2), last(&calls, 3);
    target->OnDropAction += engine::Handler<>::Keyed(first, [&] {
        calls.push_back("first");
        // The handler removes itself and then goes on using its captures, so the event must keep a
        // running handler alive until it returns.
        target->OnDropAction -= first;
        target->OnDropAction += engine::Handler<>::Keyed(late, [&] { calls.push_back("late"); });
    });
    target->OnDropAction += engine::Handler<>::Keyed(last, [&] { calls.push_back("last"); });
    Up(target);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    calls.clear();
    // The late handler was added during the first release and not called then. It stands behind
    // last, so this release gives last, late.
    Up(target);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "late"}));
}

}  // namespace
}  // namespace Tavo
