#include "src/career/hub/TechTreeBuilder.h"

#include "src/career/CareerManager.h"
#include "src/input/InputEndData.h"
#include "src/ui/widgets/ScrollElement.h"
#include "tests/career/CareerWorld.h"
#include "tests/career/hub/TechTreePanel.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::Element;
using testing::TechTreePanel;

std::map<std::string, std::string> Records() {
    return {
        {"Career/Base.record.json", testing::UpgradeRecord(10)},
        {"Career/Up.record.json", testing::UpgradeRecord(5)},
        {"Career/Top.record.json", testing::UpgradeRecord(0)},
        {"Career/Card.record.json", testing::CardRecord()},
        {"Career_PartPacks/Pack.record.json", testing::PackRecord(20)},
        {"Career_PartPacks/Basics.record.json", testing::PackRecord(0)},
    };
}

// Base at the root; above it Up (default anchor), Card (150 right), Gone (no item); above Up, Top (100
// right: an elbow) and Pack (5 right: still straight).
std::vector<TT_Element> Fixture() {
    return {Element("Base"),         Element("Up", "Base"),           Element("Card", "Base", {150, -1}),
            Element("Gone", "Base"), Element("Top", "Up", {100, -1}), Element("Pack", "Up", {5, 20})};
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

Vector2 LocalXY(const engine::Transform& transform) {
    return {transform.localPosition().x, transform.localPosition().y};
}

class TechTreeBuilderTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    testing::ResourceFolder resources{Records()};
    testing::CareerWorld world;
};

TEST_F(TechTreeBuilderTest, AnchorsDefaultToCentredEightyAboveTheParent) {
    struct Case {
        Vector2 anchor;
        bool defaultedX, defaultedY;
        Vector2 offset;
    };
    for (const Case& c : {Case{{-1, -1}, true, true, {0, 80}}, Case{{150, -1}, false, true, {150, 80}},
                          Case{{-1, 0}, true, false, {0, 0}}, Case{{-20, 35}, false, false, {-20, 35}}}) {
        bool x = false, y = false;
        ExpectNear(Element("E", "", c.anchor).GetOffset(&x, &y), c.offset, "offset");
        EXPECT_EQ(x, c.defaultedX) << c.anchor.x;
        EXPECT_EQ(y, c.defaultedY) << c.anchor.y;
    }
    EXPECT_EQ(TT_Element::GetPivot(true), TT_Element::TopPivot());
    EXPECT_EQ(TT_Element::GetPivot(false), TT_Element::BottomPivot());
}

// Whatever the node template's pivot, a child's bottom centre is its offset away from its parent's top
// centre, and the node's own position is where its pivot falls.
TEST_F(TechTreeBuilderTest, NodesArePlacedUpTheParentChainFromTheirPivot) {
    struct Case {
        Vector2 pivot;
        Vector2 rootNode;  // the root node's local position with the root at (1000, -500)
    };
    for (const Case& c : {Case{{0.5f, 0.5f}, {1000, -470}}, Case{{0.25f, 0.0f}, {975, -500}},
                          Case{{1.0f, 1.0f}, {1050, -440}}}) {
        SCOPED_TRACE(::testing::Message() << "pivot " << c.pivot.x << ", " << c.pivot.y);
        TechTreePanel panel({100, 60}, c.pivot);
        panel.Build(Fixture(), "Base", {1000, -500});
        const TechTreeBuilder& builder = *panel.builder;
        const TechTree& tree = *panel.tree;
        auto at = [&](const char* name) -> const TT_Element& { return *tree.elements_Dictionary.at(name); };

        ExpectNear(LocalXY(*panel.Node("Base")->transform()), c.rootNode, "root node");
        for (const char* name : {"Base", "Up", "Card", "Top", "Pack"})
            ExpectNear(LocalXY(*panel.Node(name)->transform()),
                       builder.GetNodePosition(at(name), false) + Vector2{1000, -500}, name);
        for (const char* name : {"Up", "Card", "Top", "Pack"}) {
            const TT_Element& element = at(name);
            ExpectNear(builder.GetPositionAtPivot(element, TT_Element::BottomPivot(), false) -
                           builder.GetPositionAtPivot(*element.parent, TT_Element::TopPivot(), false),
                       element.GetOffset(), name);
        }
        // The root's own offset only counts when asked for.
        TT_Element& root = panel.tree->elements[0];
        root.anchor = {30, 40};
        ExpectNear(builder.GetNodePosition(root, true) - builder.GetNodePosition(root, false), {30, 40},
                   "own offset");
        const engine::Rect rect = builder.GetElementRect(at("Card"));
        ExpectNear(rect.size(), {100, 60}, "layout rectangle");
        ExpectNear(rect.position(), {-100 * c.pivot.x, -60 * c.pivot.y}, "layout rectangle corner");
    }
}

TEST_F(TechTreeBuilderTest, OneNodePerItemOfTheKindItsItemIs) {
    TechTreePanel panel;
    panel.Build(Fixture(), "Base");
    EXPECT_NE(dynamic_cast<TechTreeUpgradeNode*>(panel.Node("Base")), nullptr);
    EXPECT_NE(dynamic_cast<TechTreeUpgradeNode*>(panel.Node("Top")), nullptr);
    EXPECT_NE(dynamic_cast<TechTreeInfoNode*>(panel.Node("Card")), nullptr);
    auto* pack = dynamic_cast<TechTreePartsNode*>(panel.Node("Pack"));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->displayName, "Pack");
    EXPECT_EQ(pack->cost, 20);
    EXPECT_EQ(panel.Node("Gone"), nullptr);
    EXPECT_EQ(panel.Holder().childCount(), 5u + panel.Lines().size());
    for (const char* name : {"Base", "Up", "Card", "Top", "Pack"}) {
        const TechTreeNode* node = panel.Node(name);
        EXPECT_TRUE(node->unselectedHolder->activeSelf()) << name;
        EXPECT_FALSE(node->selectedHolder->activeSelf()) << name;
        EXPECT_EQ(node->treeView.Get(), panel.view) << name;
    }
}

// Each line runs from its parent's top edge to its child's bottom edge as drawn: the 120 x 20 upgrade cards
// and the 80 x 40 info card sit centred in the 100 x 60 layout boxes, so their lines are longer. An elbow
// turns halfway between the layout boxes.
TEST_F(TechTreeBuilderTest, LinesAreStraightWithinTheirWidthAndElbowedBeyondIt) {
    TechTreePanel panel;  // 100 x 60 nodes, pivot in the middle
    panel.ShapeCards({120, 20}, {80, 40});
    panel.Build(Fixture(), "Base", {1000, -500});
    struct Segment {
        Vector2 position, size;
    };
    // In pre-order of the tree: Up straight above, Top 100 right of Up, Pack 5 right of Up and 20 above
    // it, Card 150 right. The middle piece of an elbow is made last. Base's card top is at 40, Up's card
    // from 160 to 180, Top's bottom at 300, Pack's (a parts node) at 220 and the info card's at 150.
    const std::vector<Segment> expected{
        {{0, 100}, {7, 127}},                                                  // Up
        {{0, 210}, {7, 67}},    {{100, 270}, {7, 67}}, {{50, 240}, {93, 7}},   // Top
        {{2.5f, 200}, {7, 47}},                                                // Pack
        {{0, 70}, {7, 67}},     {{150, 125}, {7, 57}}, {{75, 100}, {143, 7}},  // Card
    };
    std::vector<engine::RectTransform*> lines = panel.Lines();
    ASSERT_EQ(lines.size(), expected.size());
    // Each new line goes first, behind everything: the last made comes first.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Segment& segment = expected[expected.size() - 1 - i];
        SCOPED_TRACE(i);
        ExpectNear(LocalXY(*lines[i]->transform()), segment.position + Vector2{1000, -500}, "position");
        ExpectNear(lines[i]->sizeDelta(), segment.size, "size");
        EXPECT_EQ(lines[i]->transform()->GetSiblingIndex(), i) << "lines sit behind the nodes";
    }
}

TEST_F(TechTreeBuilderTest, ALoopOfParentsIsWalkedTwentyOneStepsAndReported) {
    TechTreePanel panel;
    panel.tree->elements = {Element("Up", "Top"), Element("Top", "Up")};
    panel.tree->SetupRuntimeDictionary();
    std::vector<std::string> warnings;
    engine::Log::Subscribe(engine::HandlerKey(&warnings),
                           [&warnings](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Warning) warnings.emplace_back(message);
                           });
    const Vector2 position = panel.builder->GetNodePosition(*panel.tree->elements_Dictionary.at("Up"), false);
    engine::Log::Unsubscribe(engine::HandlerKey(&warnings));
    // From the pivot (0, 30), 21 steps of the default offset plus a node height.
    ExpectNear(position, {0, 30 + 21 * 140}, "position reached");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "LOOP: Top  Up");
}

TEST_F(TechTreeBuilderTest, LineColoursFollowTheChildWhenAParentOrTheChildIsBought) {
    TechTreePanel panel;
    panel.ShapeCards({120, 20}, {80, 40});
    panel.Build(Fixture(), "Base");
    const std::vector<engine::RectTransform*> lines = panel.Lines();
    auto colour = [&](std::size_t createdIndex) {
        return lines[lines.size() - 1 - createdIndex]->sceneObject()->GetComponent<engine::Image>()->color();
    };
    // Created in order: Up 0, Top 1-3, Pack 4, Card 5-7.
    auto expectColours = [&](engine::Color up, engine::Color card, engine::Color top, const char* when) {
        EXPECT_EQ(colour(0), up) << when;
        for (std::size_t i : {1u, 2u, 3u, 4u}) EXPECT_EQ(colour(i), top) << when;
        for (std::size_t i : {5u, 6u, 7u}) EXPECT_EQ(colour(i), card) << when;
    };
    expectColours(TechTreePanel::kLocked, TechTreePanel::kLocked, TechTreePanel::kLocked, "nothing bought");

    CareerManager::main->UnlockUpgrade("Base");
    panel.Node("Base")->OnCompleted();
    expectColours(TechTreePanel::kUnlocked, TechTreePanel::kUnlocked, TechTreePanel::kLocked, "base bought");

    CareerManager::main->UnlockUpgrade("Up");
    panel.Node("Up")->OnCompleted();
    expectColours(TechTreePanel::kComplete, TechTreePanel::kUnlocked, TechTreePanel::kUnlocked, "up bought");
}

TEST_F(TechTreeBuilderTest, AClickSelectsOnlyAnUnlockableNodeAndDragsScrollThePanel) {
    TechTreePanel panel;
    auto* scroller = panel.view->sceneObject()->AddComponent<ScrollElement>();
    panel.view->viewScroller = scroller;
    panel.Build(Fixture(), "Base");
    const InputEndData click{InputType::Touch, {{0, 0}}, true};

    TechTreeNode* locked = panel.Node("Up");
    EXPECT_FALSE(locked->element->isEnabled);
    EXPECT_TRUE(locked->locked->activeSelf());
    locked->element->onClick.Invoke(click);
    EXPECT_EQ(panel.view->selectedNode.Get(), nullptr);
    EXPECT_FALSE(panel.view->animating);

    TechTreeNode* root = panel.Node("Base");
    EXPECT_TRUE(root->element->isEnabled);
    EXPECT_FALSE(root->locked->activeSelf());
    for (const char* name : {"Base", "Up"})
        EXPECT_FALSE(panel.Node(name)->element->onHold.IsEmpty()) << name << ": registered for dragging";
    root->element->onClick.Invoke(click);
    EXPECT_EQ(panel.view->selectedNode.Get(), root);
    EXPECT_TRUE(panel.view->animating);
}

}  // namespace
}  // namespace Tavo
