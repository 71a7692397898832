/*
 * Tests popup placement, toast timing and the extremes of a toast clip. The popup fixture opens
 * one menu with a getter that reads a member, so a test moves the target by assigning it and
 * stepping a frame. The toast fixture stops game time and counts frames of real time until the
 * text is hidden again. The clip test needs no driver: it compares computed extremes with a dense
 * sampling of the same curves.
 */
#include "src/ui/widgets/AttachWithArrow.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/ToastClip.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatCurve.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Both anchors sit on the parent's lower left corner, so the size delta is the rect's whole size
// and does not depend on the parent's.
engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 size, Vector2 pivot) {
    auto* o = engine::SceneObject::Create(name, parent);
    auto* rect = engine::RectTransform::GetOrAdd(*o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}

// Brings an angle into the range from 0 up to but not including 360, so -90 becomes 270.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // An angle a hair below 360 counts as 0; otherwise 359.995 would fail a comparison with 0
    // although the arrow points the same way.
    return std::fabs(d - 360.0f) < 0.01f ? 0.0f : d;
}

class AttachWithArrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        area = MakeRect("Area", nullptr, {1000, 800}, {0, 0});
        menu = MakeRect("Menu", area->transform(), {200, 100}, {0.5f, 0.5f});
        arrow = MakeRect("Arrow", menu->transform(), {20, 10}, {0.5f, 0});
        auto* o = engine::SceneObject::Create("Popup");
        attach = o->AddComponent<AttachWithArrow>();
        attach->menuArea = area;
        attach->menu = menu;
        attach->arrow = arrow;
        // The lambda captures the fixture and returns the target's value at the time of the call,
        // so later assignments to target reach the open popup.
        attach->Open([this] { return target; }, false);
    }

    engine::HeadlessDriver driver{0.02f};
    engine::RectTransform* area = nullptr;
    engine::RectTransform* menu = nullptr;
    engine::RectTransform* arrow = nullptr;
    AttachWithArrow* attach = nullptr;
    Vector2 target{500, 400};
};

TEST_F(AttachWithArrowTest, CreatedWithoutGetterStaysDisabled) {
    auto* o = engine::SceneObject::Create("Other");
    auto* other = o->AddComponent<AttachWithArrow>();
    EXPECT_FALSE(other->enabled());
    attach->Close();
    EXPECT_FALSE(attach->enabled());
    EXPECT_FALSE(attach->positionGetter);
}

// The arrow's z rotation tells which side the menu took: 270 is left of the target, 90 right, 180
// above and 0 below.
struct SideCase {
    const char* name;
    ArrowSide preference;
    Vector2 target;
    float rotation;
};

// The menu is 200 by 100 and needs 11 more units for the gap and arrow. At x 100 there is no room
// for 211 on the left, so it goes right. At y 5 neither horizontal side works: the arrow must stay
// at least 17.5 units from the menu's corner, which would push the menu below the area, so the
// vertical sides are tried and above wins.
TEST_F(AttachWithArrowTest, SideFollowsMovingTarget) {
    const SideCase cases[] = {
        {"roomy both sides: left first", ArrowSide::Horizontal, {500, 400}, 270},
        {"near left edge: right", ArrowSide::Horizontal, {100, 400}, 90},
        {"near right edge: left", ArrowSide::Horizontal, {950, 400}, 270},
        {"near bottom: all four, above", ArrowSide::Horizontal, {500, 5}, 180},
        {"near top: all four, below", ArrowSide::Horizontal, {500, 795}, 0},
        {"vertical, roomy: above first", ArrowSide::Vertical, {500, 400}, 180},
        {"vertical, near top: below", ArrowSide::Vertical, {500, 750}, 0},
        {"vertical, near bottom and left: above", ArrowSide::Vertical, {50, 40}, 180},
    };
    // One open popup; the target moves between frames.
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        attach->preference = c.preference;
        target = c.target;
        driver.Step();
        EXPECT_NEAR(WrapDegrees(arrow->transform()->localEulerAngles().z), c.rotation, 0.01f);
        // The arrow stays at the menu's pivot and only turns, so moving that pivot to another edge
        // carries the arrow along.
        EXPECT_EQ(arrow->transform()->localPosition(), engine::Vector3(0, 0, 0));
    }
}

TEST_F(AttachWithArrowTest, MenuSitsBesideTargetWithArrowRoom) {
    driver.Step();
    // Left: pivot on the right edge's middle, one unit plus the arrow's height away from the target.
    EXPECT_EQ(menu->pivot(), Vector2(1, 0.5f));
    // 500 - 1 - 10 = 489, measured from the area's lower left corner, where its pivot lies.
    EXPECT_NEAR(menu->transform()->localPosition().x, 489, 0.01f);
    EXPECT_NEAR(menu->transform()->localPosition().y, 400, 0.01f);
    target = {100, 400};
    driver.Step();
    EXPECT_EQ(menu->pivot(), Vector2(0, 0.5f));
    // The mirrored case on the right: 100 + 1 + 10 = 111.
    EXPECT_NEAR(menu->transform()->localPosition().x, 111, 0.01f);
}

TEST_F(AttachWithArrowTest, PivotAcrossStaysClearOfCorners) {
    // At 1000 units the menu cannot fit in the 800 high area, so the pivot limits must hold even
    // when no placement fits fully.
    menu->SetSizeDelta({200, 1000});  // taller than the area
    for (float y : {2.0f, 400.0f, 798.0f}) {
        SCOPED_TRACE(y);
        target = {500, y};
        driver.Step();
        const float rotation = WrapDegrees(arrow->transform()->localEulerAngles().z);
        const bool leftRight = rotation == 90 || rotation == 270;
        // Arrow height across for the left and right sides, its width for above and below.
        const float low = leftRight ? (10 + 25) / 2.0f / 1000 : (20 + 25) / 2.0f / 200;
        // A menu to the left or right slides along its height, one above or below along its width.
        // The lower limit is 17.5 / 1000 = 0.0175 in the first case and 22.5 / 200 = 0.1125 in the
        // second, with the same margin at the far end.
        const float across = leftRight ? menu->pivot().y : menu->pivot().x;
        EXPECT_GE(across, low - 1e-6f);
        EXPECT_LE(across, 1 - low + 1e-6f);
    }
}

// Horizontal and Vertical each stand for a pair of sides, so there is no single free space to
// return for them.
TEST(AttachWithArrowSides, FreeSpaceRejectsPreferences) {
    EXPECT_THROW(AttachWithArrow::FreeSpace(ArrowSide::Horizontal, {0, 0}, {1, 1}, {1, 1}),
                 std::invalid_argument);
    EXPECT_THROW(AttachWithArrow::FreeSpace(ArrowSide::Vertical, {0, 0}, {1, 1}, {1, 1}),
                 std::invalid_argument);
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(0);  // paused game: the toast runs on real time
        textObject = engine::SceneObject::Create("Toast");
        label = textObject->AddComponent<engine::TextLabel>();
        auto* adapter = textObject->AddComponent<TextAdapter>();
        auto* o = engine::SceneObject::Create("Drawer");
        drawer = o->AddComponent<MsgDrawer>();
        drawer->text = adapter;
        // A straight rise: the tangents of 2 equal the slope from 0 to 1 over 0.5 s. The last key
        // sets the clip's length, which is four frames of 0.125 s, a step that binary floats add
        // up exactly.
        drawer->msgAnimation.alpha = engine::FloatCurve({{0, 0, 2, 2}, {0.5f, 1, 2, 2}});
        // Starts switched off, so the tests also show that Log enables the drawer by itself.
        drawer->SetEnabled(false);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    engine::HeadlessDriver driver{0.125f};
    engine::SceneObject* textObject = nullptr;
    engine::TextLabel* label = nullptr;
    MsgDrawer* drawer = nullptr;
};

// framesShown is the length of the clip that plays divided by 0.125 s: 0.5 s gives 4 and the 1 s
// big clip gives 8.
struct ToastCase {
    const char* name;
    bool withBigClip;
    bool big;
    int framesShown;  // 0.125 s frames
};

TEST_F(ToastTest, LastsItsClipInUnscaledTime) {
    const ToastCase cases[] = {
        {"normal", false, false, 4},
        {"big without big clip plays normal", false, true, 4},
        {"big", true, true, 8},
        {"normal with a big clip", true, false, 4},
    };
    for (const ToastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawer is shared by all cases, so the big clip of an earlier one must not carry
        // over.
        drawer->msgAnimationBig.reset();
        if (c.withBigClip) {
            ToastClip bigClip;
            bigClip.scale = engine::FloatCurve({{0, 2, 0, 0}, {1.0f, 1, 0, 0}});
            drawer->msgAnimationBig = bigClip;
        }
        const float gameTime = engine::Time::time();
        drawer->Log("Not enough room", c.big);
        EXPECT_EQ(drawer->main.Get(), drawer);
        EXPECT_EQ(label->text(), "Not enough room");
        EXPECT_TRUE(textObject->activeSelf());
        // The toast must be visible on each frame before the last; the step that reaches the
        // clip's full length hides it.
        for (int i = 1; i < c.framesShown; ++i) {
            driver.Step();
            EXPECT_TRUE(textObject->activeSelf()) << "frame " << i;
            EXPECT_TRUE(drawer->enabled());
        }
        driver.Step();
        EXPECT_FALSE(textObject->activeSelf());
        EXPECT_FALSE(drawer->enabled());
        // Game time has not moved at all, so the toast can only have run on unscaled time.
        EXPECT_EQ(engine::Time::time(), gameTime);
    }
}

TEST_F(ToastTest, NewLogRestartsWithNewText) {
    drawer->Log("first");
    driver.StepFrames(3);
    drawer->Log("second");
    EXPECT_EQ(label->text(), "second");
    // Six frames, or 0.75 s, have now passed since the first message, longer than the 0.5 s clip.
    // The text is still shown only because the second Log started the clip again.
    driver.StepFrames(3);
    EXPECT_TRUE(textObject->activeSelf());
    driver.Step();
    EXPECT_FALSE(textObject->activeSelf());
}

TEST_F(ToastTest, SamplesClipOnTextObject) {
    drawer->msgAnimation.scale = engine::FloatCurve({{0, 2, 0, 0}, {0.5f, 1, 0, 0}});
    drawer->Log("x");
    EXPECT_NEAR(textObject->transform()->localScale().x, 2, 1e-5f);
    driver.StepFrames(2);
    // Two frames are 0.25 s, the middle of the clip. With flat tangents at both keys the curve is
    // symmetric, so it is halfway from 2 to 1 there.
    EXPECT_NEAR(textObject->transform()->localScale().x, 1.5f, 1e-5f);
}

}  // namespace
// The most a toast clip does, between its keys as well as at them, against a dense sampling of its curves.
TEST(ToastClipExtremes, FindTheLargestScaleAndTheWholeRiseBetweenKeys) {
    using Key = engine::FloatCurve::Key;
    struct Case {
        const char* what;
        std::vector<Key> scale, offsetY;
    };
    // The steep case shows why looking at the keys is not enough. On a cubic Hermite curve its
    // offset at 0.1 s is 5 - 20 = -15, well below both keys, which are 0 and 10.
    const Case cases[] = {
        {"no curves: the object's own scale and place", {}, {}},
        {"rising to its last key", {{0, 0.85f}, {0.15f, 1}}, {{0, -24}, {0.15f, 0}}},
        {"a key above the last", {{0, 0.8f}, {0.1f, 1.3f}, {0.3f, 1}}, {{0, -24}, {0.1f, 12}, {0.3f, 0}}},
        {"steep ends that run past both keys",
         {{0, 0.8f, 0, 12}, {0.25f, 1}},
         {{0, 0, 0, -400}, {0.2f, 10, 400, 0}}},
        {"a step holds the left key", {{0, 1.2f, 0, INFINITY}, {0.2f, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToastClip clip;
        clip.scale = engine::FloatCurve(c.scale);
        clip.offsetY = engine::FloatCurve(c.offsetY);
        // The search starts from the curve's own first value, or from the neutral 1 and 0 when
        // there is no curve, so no extreme appears that the clip never reaches.
        float scale = clip.scale.empty() ? 1.0f : clip.scale.Evaluate(0);
        float lowest = clip.offsetY.empty() ? 0.0f : clip.offsetY.Evaluate(0), highest = lowest;
        // Keeps the sampled span above zero for a clip without curves.
        const float length = std::max(clip.Length(), 0.001f);
        for (int i = 0; i <= 100000; ++i) {
            const float t = length * i / 100000;
            if (!clip.scale.empty()) scale = std::max(scale, clip.scale.Evaluate(t));
            if (!clip.offsetY.empty()) {
                lowest = std::min(lowest, clip.offsetY.Evaluate(t));
                highest = std::max(highest, clip.offsetY.Evaluate(t));
            }
        }
        const ToastClip::Reach reach = clip.Extremes();
        EXPECT_NEAR(reach.scale, scale, 1e-3f);
        // Samples can miss a peak by a little. In the steep clip they lie 0.25 s / 100000 = 2.5
        // microseconds apart, which at a slope of 400 is 0.001 units, well within the tolerance.
        EXPECT_NEAR(reach.lowest, lowest, 1e-2f);
        EXPECT_NEAR(reach.highest, highest, 1e-2f);
    }
}

}  // namespace Tavo
