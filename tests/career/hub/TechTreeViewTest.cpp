/*
 * Runs the research view in a headless engine with a fixed frame time and checks zooming, fitting,
 * selection flights, buying, grey-out and refreshing of child nodes. The fixture class holds the
 * engine, a temporary set of records, a career and a panel; a test sets the career up, calls Build
 * and then acts through the view, a button's click event or a node's own methods. Animations
 * advance only when the driver steps, so time is counted in frames and checked with a tolerance of
 * a few frames. Box helpers work out independently where the tree should lie on the panel. The
 * career, the message drawer and the hub are reached through static pointers, some of which the
 * fixture resets at the end.
 */
#include "src/career/hub/TechTreeView.h"

#include "src/career/CareerManager.h"
#include "src/career/UpgradeAsset.h"
#include "src/input/InputEndData.h"
#include "src/input/ZoomData.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "tests/career/CareerWorld.h"
#include "tests/career/hub/TechTreePanel.h"
#include "tests/parts/modules/ToastLines.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::Element;
using testing::TechTreePanel;

// Seconds per step of the driver. Measured times are whole multiples of it, so an exact comparison
// with a duration would fail.
constexpr float kFrame = 0.02f;
const Vector2 kSpot{0, -200};  // the selected spot, at scale 1.25

// The file name before ".record.json" is the name the elements in Fixture use, which ties an
// element to its record. Top costs 0 so that the free upgrade can be tested.
std::map<std::string, std::string> Records() {
    return {
        {"Career/Base.record.json", testing::UpgradeRecord(10)},
        {"Career/Up.record.json", testing::UpgradeRecord(5, "Up title")},
        {"Career/Top.record.json", testing::UpgradeRecord(0, "Top title")},
        {"Career/Card.record.json", testing::CardRecord("Card title")},
        {"Career/After.record.json", testing::UpgradeRecord(1, "After title")},
        {"Career_PartPacks/Pack.record.json", testing::PackRecord(20)},
        {"Career_PartPacks/Basics.record.json", testing::PackRecord(0)},
    };
}

// Base at the root; Up, Card and Pack above it; Top above Up; After above the card.
std::vector<TT_Element> Fixture() {
    // Three kinds of node hang under Base, so one purchase there unlocks an upgrade, a card and a
    // pack together. Top and After add a second level, which stays locked until something happens
    // to Up or Card.
    return {Element("Base"),
            Element("Up", "Base"),
            Element("Card", "Base", {150, -1}),
            Element("Pack", "Base", {-150, -1}),
            Element("Top", "Up"),
            Element("After", "Card")};
}

Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

// A box on the screen, from its lower left to its upper right corner.
struct Box {
    Vector2 low;
    Vector2 high;
};
Box PanelBox(const TechTreePanel& panel) {
    // Corner 0 is the lower left and corner 2 the upper right, so these two span the rectangle as
    // long as it is not rotated.
    const auto corners = panel.view->sceneObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {XY(corners[0]), XY(corners[2])};
}
// What the named nodes cover on the screen.
Box NodesBox(TechTreePanel& panel, const std::vector<std::string>& names) {
    // Starts inside out so that the first node replaces both corners. With no names the box stays
    // inside out, so pass at least one, and only names of nodes that exist.
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const std::string& name : names) {
        const auto corners =
            panel.Node(name)->sceneObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        box.low = {std::min(box.low.x, corners[0].x), std::min(box.low.y, corners[0].y)};
        box.high = {std::max(box.high.x, corners[2].x), std::max(box.high.y, corners[2].y)};
    }
    return box;
}
// The holder position nearest `wanted` at which the tree, covering `tree` with the holder at `at`, lies on
// the panel: per axis inside it where smaller, covering it where larger. The holder's parent is the panel,
// unmoved and unscaled, so its local positions are screen positions.
Vector2 KeptOnPanel(Vector2 wanted, Vector2 at, Box tree, Box panel) {
    // `low - from` is the tree's edge relative to the holder, so the two limits are the holder
    // positions at which an edge of the tree meets the same edge of the panel. Tree -100..300 with
    // the holder at 0, panel -270..270: the limits are -170 and -30, and a wish of 50 becomes -30.
    const auto axis = [](float want, float from, float low, float high, float least, float most) {
        const float nearOnNear = least - (low - from);
        const float farOnFar = most - (high - from);
        // The limits swap order when the tree is larger than the panel: a tree of -400..400 gives
        // 130 and -130. std::clamp needs the lower bound first, hence the min and max.
        return std::clamp(want, std::min(nearOnNear, farOnFar), std::max(nearOnNear, farOnFar));
    };
    return {axis(wanted.x, at.x, tree.low.x, tree.high.x, panel.low.x, panel.high.x),
            axis(wanted.y, at.y, tree.low.y, tree.high.y, panel.low.y, panel.high.y)};
}
// Per axis, a tree smaller than the panel lies inside it, a larger one covers it.
void ExpectOnPanel(Box tree, Box panel, float slack = 1e-3f) {
    // The slack absorbs rounding. On a panel of -270..270 a tree of -100..200 has to stay inside,
    // while one of -300..280 has to reach past both edges.
    const auto axis = [slack](float low, float high, float least, float most, const char* name) {
        if (high - low <= most - least) {
            EXPECT_GE(low, least - slack) << name;
            EXPECT_LE(high, most + slack) << name;
        } else {
            EXPECT_LE(low, least + slack) << name;
            EXPECT_GE(high, most - slack) << name;
        }
    };
    axis(tree.low.x, tree.high.x, panel.low.x, panel.high.x, "x");
    axis(tree.low.y, tree.high.y, panel.low.y, panel.high.y, "y");
}
// Must name the same nodes as Fixture: a node left out here would escape the checks on where the
// tree lies, and a name without a node would give a null pointer.
const std::vector<std::string> kFixtureNames{"Base", "Up", "Card", "Pack", "Top", "After"};

class TechTreeViewTest : public ::testing::Test {
protected:
    TechTreeViewTest() {
        hub = engine::SceneObject::Create("Hub")->AddComponent<testing::CountingHub>();
        toasts = engine::SceneObject::Create("Toasts")->AddComponent<testing::ToastLines>();
        // Messages end up in `toasts`, where a test can read them as lines.
        MsgDrawer::main = toasts;
        engine::Transform& spot = *panel.view->selectedHolder->transform();
        // The spot has its own scale, so a selected node changes both place and size on its
        // flight.
        spot.SetLocalPosition({kSpot.x, kSpot.y, 0});
        spot.SetLocalScale({1.25f, 1.25f, 1.25f});
    }
    // This body runs before the members are destroyed. It clears the static pointers so that the
    // next test does not find objects of this one.
    ~TechTreeViewTest() override {
        MsgDrawer::main = nullptr;
        SpaceCenterHub::main = nullptr;
    }

    // Call this after setting up what is bought, if the nodes should show that from the start;
    // later changes reach a node only through a refresh.
    void Build(Vector2 rootPosition = {0, 0}) {
        panel.Build(Fixture(), "Base", rootPosition);
        driver.Step();  // the panel starts
    }
    // Frames until the panel rests, and the time they took.
    float Settle() {
        // Gives up after 1000 frames, 20 seconds of engine time, so an animation that never ends
        // fails the test instead of hanging it. Returns 0 if the panel is already at rest.
        float elapsed = 0;
        for (int frame = 0; frame < 1000 && panel.view->animating; ++frame) {
            driver.Step();
            elapsed += kFrame;
        }
        EXPECT_FALSE(panel.view->animating) << "the animation ends";
        return elapsed;
    }
    // The view must be at rest, as a selection during an animation is ignored. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void Select(const std::string& name) {
        panel.view->ToggleSelect(panel.Node(name), 0);
        Settle();
        ASSERT_EQ(panel.view->selectedNode.Get(), panel.Node(name));
    }
    float Scale() const { return panel.Holder().localScale().x; }
    // The scale is divided by the factor, so a factor above 1 zooms out: from 0.5, a factor of 0.8
    // leads to 0.625.
    void Zoom(float factor, Vector2 centre = {270, 480}) { panel.view->OnZoom({factor, {centre}}); }
    double Funds() const { return CareerManager::main->state->funds; }

    // Members are built in this order and destroyed in reverse. The engine must run before
    // anything creates scene objects, the records must be in place before the career and the
    // panel, and the panel has to go while the engine is still alive.
    engine::HeadlessDriver driver{kFrame};
    testing::ResourceFolder resources{Records()};
    testing::CareerWorld world;
    TechTreePanel panel;
    testing::CountingHub* hub = nullptr;
    testing::ToastLines* toasts = nullptr;
};

// Each case starts from scale 0.5. Results are clamped to 0.35..0.9, and zero, negative, infinite
// and NaN factors leave the scale as it was.
TEST_F(TechTreeViewTest, ZoomIsClampedKeepsThePointUnderTheFingersAndIgnoresBadFactors) {
    Build();
    struct Case {
        float factor;
        float scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The fingers a little off the tree's middle, with the tree in the middle of the panel: at every
    // scale reached the tree stays on the panel, so nothing moves it from under the fingers.
    panel.Holder().SetLocalScale({0.5f, 0.5f, 0.5f});
    panel.Holder().SetLocalPosition({0, 0, 0});
    // Measured with the holder at the origin, so the middle of this box is the tree's offset from
    // its holder at scale 0.5. Moving the holder by the negative of it puts the tree's middle on
    // the origin.
    const Box opened = NodesBox(panel, kFixtureNames);
    const Vector2 middle = (opened.low + opened.high) * 0.5f;
    const Vector2 holderAt = -middle;
    const Vector2 fingers{20, -15};
    // 0.5 / 2.5 would be 0.2, 0.5 / (0.5 / 1.2) 1.2.
    for (const Case& c : {Case{2.5f, 0.35f}, Case{0.5f / 1.2f, 0.9f}, Case{0.8f, 0.625f}, Case{0.0f, 0.5f},
                          Case{nan, 0.5f}, Case{-1.0f, 0.5f}, Case{inf, 0.5f}}) {
        SCOPED_TRACE(c.factor);
        panel.Holder().SetLocalScale({0.5f, 0.5f, 0.5f});
        panel.Holder().SetLocalPosition({holderAt.x, holderAt.y, 0});
        // Takes the point of the tree that lies under the fingers before the zoom. Mapped back to
        // the screen afterwards, it has to land on the fingers again.
        const engine::Vector3 under = panel.Holder().InverseTransformPoint({fingers.x, fingers.y, 0});
        Zoom(c.factor, fingers);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        EXPECT_FLOAT_EQ(panel.Holder().localScale().y, c.scale);
        const Vector2 now = XY(panel.Holder().TransformPoint(under));
        EXPECT_NEAR(now.x, fingers.x, 1e-3);
        EXPECT_NEAR(now.y, fingers.y, 1e-3);
        ExpectOnPanel(NodesBox(panel, kFixtureNames), PanelBox(panel));
    }

    {
        SCOPED_TRACE("zoomed in about a point near the panel's corner");
        // Kept under the fingers, the tree would hang off the panel: it is kept on instead, as near to
        // that as the panel allows.
        panel.Holder().SetLocalScale({0.5f, 0.5f, 0.5f});
        panel.Holder().SetLocalPosition({holderAt.x, holderAt.y, 0});
        const Vector2 corner{260, 470};
        const engine::Vector3 under = panel.Holder().InverseTransformPoint({corner.x, corner.y, 0});
        Zoom(0.5f / 1.2f, corner);
        EXPECT_FLOAT_EQ(Scale(), 0.9f);
        const Vector2 at = XY(panel.Holder().localPosition());
        // Where the holder would go if only the point under the fingers counted. The scale grows
        // 0.9 / 0.5 = 1.8 times, and so does the distance from the fingers to the holder: a holder
        // at x 0 would move to 260 - 260 * 1.8 = -208.
        const Vector2 wanted = corner - Vector2{under.x, under.y} * 0.9f;
        const Box tree = NodesBox(panel, kFixtureNames);
        const Box area = PanelBox(panel);
        const Vector2 kept = KeptOnPanel(wanted, at, tree, area);
        // Proves that the case does what it is for: if the wish were already on the panel, the
        // next checks would pass without the tree being pushed back.
        EXPECT_GT(std::abs(kept.x - wanted.x) + std::abs(kept.y - wanted.y), 10.0f) << "it would hang off";
        EXPECT_NEAR(at.x, kept.x, 1e-3f);
        EXPECT_NEAR(at.y, kept.y, 1e-3f);
        ExpectOnPanel(tree, area);
    }

    panel.Holder().SetLocalScale({0.5f, 0.5f, 0.5f});
    // There is no Settle after this, so the flight is still running when the zoom arrives.
    // Otherwise the factor of 2 would bring the scale down to the floor of 0.35.
    panel.view->ToggleSelect(panel.Node("Base"), 0);
    Zoom(2.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f) << "no zoom while a selection flies";
}

// A tree too tall for the panel even at the usual zoom floor opens whole, and a pinch out from there never
// jumps it in again; once the panel has room, the usual floor is back.
TEST_F(TechTreeViewTest, ATreeTooLargeAtTheZoomFloorOpensWholeAndZoomsBackOutToIt) {
    // A panel of its own, as the fixture's tree is too small for this; the fixture's panel stays
    // unbuilt here.
    TechTreePanel tall;  // a 540 x 960 panel
    // The wide vertical anchors stretch the chain of five nodes. At the usual floor of 0.35 the
    // panel shows about 960 / 0.35 = 2743 units of height, and the tree has to exceed that.
    const Vector2 far{-1, 1000};
    tall.Build({Element("Base"), Element("Up", "Base", far), Element("Top", "Up", far),
                Element("After", "Top", far), Element("Pack", "After", far)},
               "Base");
    driver.Step();
    // Texts readable at any scale, so the fit is free to show the whole tree.
    std::vector<engine::TextLabel*> labels;
    tall.Holder().sceneObject()->GetComponentsInChildren(labels, true);
    for (engine::TextLabel* label : labels) label->SetFontSize(1000);
    // The fit has to run after the font sizes are changed, since it takes them into account.
    tall.view->FitTreeToPanel();
    const float opened = tall.Holder().localScale().x;
    EXPECT_LT(opened, TechTreeView::kMinScale);
    const auto panelCorners =
        tall.view->sceneObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    float low = 1e9f, high = -1e9f;
    for (const char* name : {"Base", "Up", "Top", "After", "Pack"}) {
        const auto corners =
            tall.Node(name)->sceneObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_GE(corners[0].x, panelCorners[0].x) << name;
        EXPECT_GE(corners[0].y, panelCorners[0].y) << name;
        EXPECT_LE(corners[2].x, panelCorners[2].x) << name;
        EXPECT_LE(corners[2].y, panelCorners[2].y) << name;
        low = std::min(low, corners[0].y);
        high = std::max(high, corners[2].y);
    }
    // Without this lower bound, a scale that is far too small would pass the checks above as well.
    EXPECT_GT(high - low, 0.9f * (panelCorners[2].y - panelCorners[0].y)) << "no smaller than it needs";
    EXPECT_FLOAT_EQ(tall.view->ZoomFloor(), opened);

    const auto zoom = [&](float factor) {
        tall.view->OnZoom({factor, {{270, 480}}});
        return tall.Holder().localScale().x;
    };
    // Three pinches in a row: half of the opening scale is lifted back to it, then 1 / 0.5 doubles
    // it, then 2 / 4 would be half of it again and is lifted once more.
    EXPECT_FLOAT_EQ(zoom(2.0f), opened) << "out: stays whole";
    EXPECT_FLOAT_EQ(zoom(0.5f), 2.0f * opened) << "in";
    EXPECT_FLOAT_EQ(zoom(4.0f), opened) << "out again, back to the whole tree";

    // A panel 9000 high has room for the tree at the usual floor. The fit is run again because
    // that is where the floor is worked out anew.
    tall.view->sceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({540, 9000});
    tall.view->FitTreeToPanel();
    EXPECT_FLOAT_EQ(tall.view->ZoomFloor(), TechTreeView::kMinScale);
    // Any scale the fit may have chosen, even the upper limit of 0.9, falls below the floor when
    // divided by 10.
    EXPECT_FLOAT_EQ(zoom(10.0f), TechTreeView::kMinScale);
}

TEST_F(TechTreeViewTest, TheSelectionFlightTakesLongerTheFartherTheNodeIs) {
    // The root node's pivot sits 30 above the root position.
    for (float distance : {0.0f, 2500.0f, 5000.0f}) {
        SCOPED_TRACE(distance);
        TechTreePanel other;
        other.view->selectedHolder->transform()->SetLocalPosition({kSpot.x, kSpot.y, 0});
        // Subtracting 30 makes up for the pivot, so the node starts exactly `distance` above the
        // spot. For 2500 the root is at -200 + 2500 - 30 = 2270 and the pivot at 2300.
        other.Build(Fixture(), "Base", {0, kSpot.y + distance - 30});
        driver.Step();
        TechTreeNode* node = other.Node("Base");
        other.view->ToggleSelect(node, 0);
        float elapsed = 0;
        for (int frame = 0;
             frame < 500 && node->transform()->parent() != other.view->selectedHolder->transform(); ++frame) {
            driver.Step();
            elapsed += kFrame;
        }
        // A flight lasts 0.4 seconds plus one second for every 5000 units: 0.4, 0.9 and 1.4
        // seconds for the three distances. The tolerance of 1.5 frames covers the counting in
        // whole frames.
        EXPECT_NEAR(elapsed, distance / 5000 + 0.4f, 1.5f * kFrame);
        // The node has just been attached to the spot, but the view still counts as animating, so
        // choosing another node must have no effect.
        other.view->ToggleSelect(other.Node("Up"), 0);
        EXPECT_EQ(other.view->selectedNode.Get(), node) << "ignored while animating";
    }
}

TEST_F(TechTreeViewTest, DeselectingBringsTheTreeBackAtMostAtPointEightToTheViewItWasChosenFrom) {
    // One scale above the limit of 0.8 and one below it, so both the shrinking and the unchanged
    // return are covered.
    for (float zoomed : {0.9f, 0.5f}) {
        SCOPED_TRACE(zoomed);
        TechTreePanel other;
        engine::Transform& spot = *other.view->selectedHolder->transform();
        spot.SetLocalPosition({kSpot.x, kSpot.y, 0});
        spot.SetLocalScale({1.25f, 1.25f, 1.25f});
        other.Build(Fixture(), "Base", {300, 700});
        driver.Step();
        other.Holder().SetLocalScale({zoomed, zoomed, zoomed});
        TechTreeNode* node = other.Node("Up");
        // Buying Base and telling its node unlocks Up, the node chosen below.
        CareerManager::main->UnlockUpgrade("Base");
        other.Node("Base")->OnCompleted();
        // The position relative to the holder. It must come back exactly, as a drift here would
        // shift the node within the tree with each selection.
        const engine::Vector3 local = node->transform()->localPosition();

        const Vector2 before = XY(other.Holder().localPosition());

        other.view->ToggleSelect(node, 0);
        for (int frame = 0; frame < 500 && other.view->animating; ++frame) driver.Step();
        EXPECT_EQ(node->transform()->parent(), &spot);
        EXPECT_FALSE(other.Holder().sceneObject()->activeSelf()) << "the tree hides behind the selection";
        EXPECT_FALSE(node->unselectedHolder->activeSelf());
        EXPECT_TRUE(node->selectedHolder->activeSelf());

        // Only a touch or a left click on the background deselects.
        driver.Step();
        // The right button comes first, while the view is at rest: if it did start something, the
        // left click after it would prove nothing.
        other.view->tabBackground->onClick.Invoke({InputType::MouseRight, {{0, 0}}, true});
        EXPECT_FALSE(other.view->animating);
        other.view->tabBackground->onClick.Invoke({InputType::MouseLeft, {{0, 0}}, true});
        EXPECT_TRUE(other.view->animating);
        for (int frame = 0; frame < 500 && other.view->animating; ++frame) driver.Step();

        EXPECT_EQ(other.view->selectedNode.Get(), nullptr);
        EXPECT_EQ(node->transform()->parent(), &other.Holder());
        EXPECT_TRUE(other.Holder().sceneObject()->activeSelf());
        EXPECT_FLOAT_EQ(other.Holder().localScale().x, std::min(zoomed, 0.8f));
        EXPECT_EQ(node->transform()->localPosition(), local);
        // Back to the view it was chosen from, zoomed out about the panel's middle where it was larger,
        // and kept on the panel.
        const Box area = PanelBox(other);
        const Vector2 middle = (area.low + area.high) * 0.5f;
        // From 0.9 the tree shrinks by 0.8 / 0.9, about 0.89; from 0.5 the ratio is 1 and the
        // wanted position is the earlier one.
        const float shrink = std::min(zoomed, 0.8f) / zoomed;
        // Zooming about the panel's middle scales the distance from there to the holder by the
        // same ratio.
        const Vector2 wanted = middle - (middle - before) * shrink;
        const Vector2 at = XY(other.Holder().localPosition());
        const Box tree = NodesBox(other, kFixtureNames);
        const Vector2 kept = KeptOnPanel(wanted, at, tree, area);
        EXPECT_NEAR(at.x, kept.x, 1e-2);
        EXPECT_NEAR(at.y, kept.y, 1e-2);
        ExpectOnPanel(tree, area, 1e-2f);
        EXPECT_TRUE(node->unselectedHolder->activeSelf());
        EXPECT_FALSE(node->selectedHolder->activeSelf());
        // The career outlives this round's panel, so the state in which Base was unlocked is
        // dropped before the next round.
        CareerManager::main->SetState(nullptr);
    }
}

TEST_F(TechTreeViewTest, ImagesGoGreyByLuminanceWhileTheItemAsksForIt) {
    const engine::Color grey = TechTreeNode::Gray({1.0f, 0.5f, 0.0f, 0.8f});
    // 0.3 * 1 + 0.59 * 0.5 = 0.595; blue is 0 and adds nothing. A plain average of the three
    // channels would give 0.5. Alpha has to pass through unchanged.
    EXPECT_NEAR(grey.r, 0.595f, 1e-6f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.r, grey.b);
    EXPECT_EQ(grey.a, 0.8f);

    world.Bought({}, {"Base"});
    Build();
    struct Case {
        const char* node;
        bool grey;
    };
    // Unbought items are grey, bought ones keep their colour; a card is always grey.
    auto check = [&](std::vector<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(panel.Node(c.node)->grayOut[0]->color(), c.grey ? grey : TechTreePanel::kFace)
                << c.node;
    };
    check({{"Base", false}, {"Up", true}, {"Card", true}, {"Pack", true}});
    world.Bought({}, {"Base", "Up", "Pack"});
    // Changing the career does not reach the nodes by itself, so each one is refreshed by hand
    // before its colour is read again.
    for (const char* name : {"Up", "Card", "Pack"}) panel.Node(name)->Refresh();
    check({{"Up", false}, {"Card", true}, {"Pack", false}});
}

TEST_F(TechTreeViewTest, BuyingChargesUnlocksSendsTheNodeBackAndRefreshesItsChildren) {
    // With Base bought, Up is for sale while Top, whose parent Up is not bought, stays locked and
    // hides its title and price.
    world.Bought({}, {"Base"});
    CareerManager::main->state->funds = 100;
    Build();
    auto& up = panel.NodeOf<TechTreeUpgradeNode>("Up");
    auto& top = panel.NodeOf<TechTreeUpgradeNode>("Top");
    EXPECT_EQ(TechTreePanel::Text(up.title), "Up title");
    EXPECT_EQ(TechTreePanel::Text(up.costText), Units::FormatMoney(5));
    EXPECT_EQ(TechTreePanel::Text(up.costTextSelected), Units::FormatMoney(5));
    EXPECT_EQ(TechTreePanel::Text(up.description), "D");
    EXPECT_EQ(TechTreePanel::Text(top.title), "??");
    EXPECT_EQ(TechTreePanel::Text(top.costText), "");
    EXPECT_TRUE(top.locked->activeSelf());
    // Taken before the purchase, so the later check needs only the difference: the first number
    // grows by the value of Up, and the second must not move.
    const auto before = TechTreeBuilder::GetProgress(*panel.view);

    Select("Up");
    EXPECT_TRUE(up.buyButton->isEnabled);
    up.buyButton->onClick.Invoke({InputType::Touch, {{0, 0}}, true});
    // Checked without a step in between: payment, unlocking and the refresh of Top happen within
    // the click, and only the flight back takes frames.
    EXPECT_EQ(Funds(), 95);
    EXPECT_TRUE(CareerManager::main->HasUpgrade("Up"));
    EXPECT_FALSE(up.buyButton->isEnabled) << "bought once";
    EXPECT_FALSE(top.locked->activeSelf());
    EXPECT_EQ(TechTreePanel::Text(top.title), "Top title");
    EXPECT_EQ(TechTreePanel::Text(top.costText), "-") << "a free upgrade";
    EXPECT_TRUE(top.element->isEnabled);
    EXPECT_EQ(hub->progressUpdates, 1);
    const auto after = TechTreeBuilder::GetProgress(*panel.view);
    EXPECT_EQ(after.first, before.first + up.data->Value());
    EXPECT_EQ(after.second, before.second);
    // The line into Up was made first, so it sits last.
    EXPECT_EQ(panel.Lines()[panel.Lines().size() - 1]->sceneObject()->GetComponent<engine::Image>()->color(),
              TechTreePanel::kComplete);

    // No click on the background is needed: the purchase itself starts the deselection.
    const float back = Settle();
    EXPECT_EQ(panel.view->selectedNode.Get(), nullptr);
    EXPECT_EQ(up.transform()->parent(), &panel.Holder());
    // The waits add up to 0.95 seconds; with two frames of tolerance the return has to take more
    // than 0.91.
    EXPECT_GT(back, 0.1f + 0.4f + 0.1f + 0.35f - 2 * kFrame) << "the delay and the deselection's waits";

    // A free upgrade is bought for nothing.
    CareerManager::main->state->funds = 0;
    // Works only because Up has already returned, as the view takes no new selection while it is
    // animating.
    Select("Top");
    EXPECT_EQ(TechTreePanel::Text(top.costTextSelected), "-");
    top.buyButton->onClick.Invoke({InputType::Touch, {{0, 0}}, true});
    EXPECT_TRUE(CareerManager::main->HasUpgrade("Top"));
    EXPECT_EQ(Funds(), 0);
    // Having 0 funds for a price of 0 counts as enough, so no message about missing funds appears.
    EXPECT_TRUE(toasts->lines.empty());
}

TEST_F(TechTreeViewTest, WithoutFundsNothingChanges) {
    world.Bought({}, {"Base"});
    CareerManager::main->state->funds = 2;
    Build();
    Select("Up");
    auto& up = panel.NodeOf<TechTreeUpgradeNode>("Up");
    // The price is 5 and the funds are 2. The click brings one message, and after it the node is
    // still selected, so the player can see what could not be bought.
    up.buyButton->onClick.Invoke({InputType::Touch, {{0, 0}}, true});
    EXPECT_EQ(toasts->lines, std::vector<std::string>{"Insufficient funds"});
    EXPECT_EQ(Funds(), 2);
    EXPECT_FALSE(up.data->IsComplete());
    EXPECT_EQ(panel.view->selectedNode.Get(), &up);
    EXPECT_FALSE(panel.view->animating);
    EXPECT_TRUE(panel.Node("Top")->locked->activeSelf());
    EXPECT_EQ(hub->progressUpdates, 0);
}

TEST_F(TechTreeViewTest, APartsNodeShowsItsPriceAndBuysItsPack) {
    CareerManager::main->state->funds = 50;
    Build();
    auto& pack = panel.NodeOf<TechTreePartsNode>("Pack");
    EXPECT_EQ(TechTreePanel::Text(pack.costTextSelected), Units::FormatMoney(20));
    EXPECT_EQ(pack.partPreview->color(), (engine::Color{0, 0, 0, 0.25f})) << "locked under an unbought base";
    EXPECT_FALSE(pack.buyButton->isEnabled);
    // Calls the handler directly, past the disabled button, to show that the handler refuses a
    // locked node on its own.
    pack.OnBuyClicked();
    EXPECT_EQ(Funds(), 50) << "a locked node is not sold";

    world.Bought({}, {"Base"});
    // Funds are set again after Bought, so the 30 expected below, 50 - 20, does not depend on what
    // Bought leaves in the state.
    CareerManager::main->state->funds = 50;
    // Completing Base is what makes its children look at the career again; until then the pack
    // would keep its dark preview.
    panel.Node("Base")->OnCompleted();
    EXPECT_EQ(pack.partPreview->color(), engine::Color::White());
    Select("Pack");
    pack.buyButton->onClick.Invoke({InputType::Touch, {{0, 0}}, true});
    EXPECT_EQ(Funds(), 30);
    EXPECT_TRUE(CareerManager::main->HasUpgrade("Pack"));
    EXPECT_TRUE(pack.data->IsComplete());
}

TEST_F(TechTreeViewTest, OpeningACardRefreshesWhatIsAboveItAndItStaysGrey) {
    world.Bought({}, {"Base"});
    Build();
    auto& card = panel.NodeOf<TechTreeInfoNode>("Card");
    auto& after = panel.NodeOf<TechTreeUpgradeNode>("After");
    EXPECT_EQ(TechTreePanel::Text(card.title), "Card title");
    EXPECT_EQ(TechTreePanel::Text(card.info), "I");
    // After hangs under a card, and since a card never counts as complete, its parent cannot
    // unlock it.
    EXPECT_TRUE(after.locked->activeSelf()) << "a card is never complete";
    // Bought elsewhere (a cheat, another scene): the node learns of it when the card is opened.
    world.Bought({}, {"Base", "After"});
    // Still locked on screen although it is bought: nodes keep what they read at their last
    // refresh.
    EXPECT_TRUE(after.locked->activeSelf());
    // Opening the card refreshes its children, and After now unlocks because it is bought itself,
    // not because of its parent.
    Select("Card");
    EXPECT_FALSE(after.locked->activeSelf());
    EXPECT_EQ(TechTreePanel::Text(after.title), "After title");
    // Opening a card asks the hub for one refresh of the progress, just as a purchase does.
    EXPECT_EQ(hub->progressUpdates, 1);
    EXPECT_EQ(card.grayOut[0]->color(), TechTreeNode::Gray(TechTreePanel::kFace));
}

// Needs no fixture: Ease is a static function of a number, so no engine or panel has to exist.
TEST(TechTreeViewEase, SlowAtBothEndsAndClamped) {
    struct Case {
        float t, e;
    };
    // The points are symmetric about the middle: the values at 0.25 and 0.75 add up to 1. They lie
    // on t² / (t² + (1 - t)²), which at 0.25 is 0.0625 / 0.625 = 0.1; the common 3t² - 2t³ would
    // give about 0.156 and fail. Times before 0 and after 1 hold the end values.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.1f}, Case{0.5f, 0.5f}, Case{0.75f, 0.9f},
                          Case{1, 1}, Case{3, 1}})
        EXPECT_NEAR(TechTreeView::Ease(c.t), c.e, 1e-6f) << c.t;
}

}  // namespace
}  // namespace Tavo
