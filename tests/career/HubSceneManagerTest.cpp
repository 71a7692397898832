// The hub's rules over a small linked tech tree: when leaving research or entering the build waits for a
// first purchase, and what the research button counts.
#include "src/career/hub/HubSceneManager.h"

#include "src/career/CareerFields.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTree.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/hub/TechTreeView.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/career/CareerWorld.h"
#include "tests/parts/modules/ToastLines.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

// An item that only counts towards the progress.
class Counted final : public I_TechTreeData {
public:
    // The answers are fixed at construction, so a test decides the progress sums directly without
    // a career record.
    Counted(std::string name, std::int32_t value, bool complete)
        : name_(std::move(name)), value_(value), complete_(complete) {}
    std::int32_t Value() const override { return value_; }
    bool IsComplete() const override { return complete_; }
    bool GrayOut() const override { return !complete_; }
    std::string Name_ID() const override { return name_; }

private:
    std::string name_;
    std::int32_t value_;
    bool complete_;
};

// Returned through the read-only interface that tree elements hold. The name also serves as the id
// by which child nodes refer to it.
std::shared_ptr<const I_TechTreeData> Upgrade(std::string name, double cost) {
    auto upgrade = std::make_shared<UpgradeAsset>();
    upgrade->name = std::move(name);
    upgrade->cost = cost;
    return upgrade;
}

// The pack lists no parts, since the hub's rules only need the item at the root. Nodes name it as
// "Basics" when they hang below it.
std::shared_ptr<const I_TechTreeData> Basics() {
    auto pack = std::make_shared<PartsUnlockAsset>();
    pack->name = PartsUnlockAsset::kBasics;
    return pack;
}

// One row of a flat tree description, which Linked turns into elements with parent and child
// pointers.
struct Node {
    std::string parent;  // empty for a root
    std::shared_ptr<const I_TechTreeData> item;
};

// Holds a hub, a message drawer that keeps its lines and the tree built last. The world is left to
// the tests, because the rules depend on its mode and record.
class HubRulesTest : public ::testing::Test {
protected:
    HubRulesTest() {
        CareerFields::Register();
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
        MsgDrawer::main = toast;
        hub = engine::SceneObject::Create("Hub")->AddComponent<HubSceneManager>();
    }
    ~HubRulesTest() override {
        // Both pointers are static and would otherwise carry over into the next test.
        MsgDrawer::main = nullptr;
        TechTree::main = nullptr;
    }

    // The tree linked as the builder links it: each node under the one its parent names.
    TechTree& Linked(const std::vector<Node>& nodes) {
        tree = engine::SceneObject::Create("Tech Tree")->AddComponent<TechTree>();
        for (const Node& node : nodes) {
            TT_Element element;
            element.name_ID = node.item->Name_ID();
            element.parent_Name_ID = node.parent;
            element.asset = node.item;
            tree->elements.push_back(std::move(element));
        }
        // Addresses are taken only once all elements are in the list, as a later push_back could
        // move them and leave the pointers dangling.
        for (TT_Element& element : tree->elements) tree->elements_Dictionary[element.name_ID] = &element;
        // Linking needs the full dictionary, so a node may be listed before its parent. A parent
        // name that matches no node throws.
        for (TT_Element& element : tree->elements) {
            if (element.parent_Name_ID.empty()) continue;
            element.parent = tree->elements_Dictionary.at(element.parent_Name_ID);
            // The child list is created with the first child, so a leaf has none at all instead of
            // an empty one.
            if (!element.parent->children) element.parent->children.emplace();
            element.parent->children->push_back(&element);
        }
        return *tree;
    }

    engine::HeadlessDriver driver;
    testing::ToastLines* toast = nullptr;
    HubSceneManager* hub = nullptr;
    TechTree* tree = nullptr;
};

// The hub holds the player back only in a career with nothing bought and an offered item within
// the funds. With 10 funds, "Cheap" at 5 is enough to refuse. Without it, "Dear" at 20 is too
// expensive, and "Held" at 5 does not count because "Dear" above it is not owned. Any purchase,
// part or upgrade, lifts the rule.
TEST_F(HubRulesTest, LeavingWaitsOnlyWhileFundsCanBuyAnOfferedFirstItem) {
    struct Case {
        const char* name;
        WorldMode::Mode mode;
        double funds;
        std::vector<std::string> parts;
        std::vector<std::string> upgrades;
        bool cheapOffered;  // a 5-funds upgrade right under "Basics"
        bool refused;
    };
    // The dearer item costs 20 and holds a 5-funds one that it keeps locked until bought.
    const Case cases[] = {
        {"no funds", WorldMode::Mode::Career, 0, {}, {}, true, false},
        {"a first item affordable", WorldMode::Mode::Career, 10, {}, {}, true, true},
        {"every offered price above the funds", WorldMode::Mode::Career, 10, {}, {}, false, false},
        {"a part bought", WorldMode::Mode::Career, 10, {"Fuel Tank_0_0"}, {}, true, false},
        {"an upgrade bought", WorldMode::Mode::Career, 10, {}, {"Dear"}, true, false},
        {"sandbox", WorldMode::Mode::Sandbox, 10, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case: its destructor removes the career manager and restores the previous
        // world before the next mode is set up.
        testing::CareerWorld world(c.mode);
        // The record is built by hand because the helper's Bought sets no funds.
        CareerState record;
        record.funds = c.funds;
        record.unlocked_Parts = c.parts;
        record.unlocked_Upgrades = c.upgrades;
        world.career->SetState(std::make_shared<CareerState>(record));
        std::vector<Node> nodes = {
            {"", Basics()}, {"Basics", Upgrade("Dear", 20)}, {"Dear", Upgrade("Held", 5)}};
        if (c.cheapOffered) nodes.push_back({"Basics", Upgrade("Cheap", 5)});
        Linked(nodes);

        EXPECT_EQ(HubSceneManager::MustBuyFirstUnlock(), c.refused);
        // The drawer is shared by all cases, so earlier refusals are dropped first.
        toast->lines.clear();
        hub->CloseResearch();
        hub->EnterBuild();
        // Leaving research and entering the build each show the message once, so a refused case
        // expects two equal lines and the others none.
        const std::vector<std::string> refusals(c.refused ? 2 : 0,
                                                std::string(HubSceneManager::kUnlockAvailable));
        EXPECT_EQ(toast->lines, refusals);
        // The tree goes before the next case builds its own.
        engine::DestroyImmediate(tree->sceneObject());
    }
}

// The starting items are taken off both numbers: 6 complete becomes 2, and 30 in total becomes 26.
TEST_F(HubRulesTest, TheResearchCountLeavesOutTheFourStartingItems) {
    // 6 of 30 complete: a root worth 6 that is owned, and two children worth 24 together.
    Linked({{"", std::make_shared<Counted>("Basics", 6, true)},
            {"Basics", std::make_shared<Counted>("A", 20, false)},
            {"A", std::make_shared<Counted>("B", 4, false)}});
    engine::SceneObject* panel = engine::SceneObject::Create("Research");
    auto* view = panel->AddComponent<TechTreeView>();
    // The view is given only the root; "A" and "B" are reached through the child links, which is
    // how their 24 enters the total.
    view->roots = {{"Basics", {0, 0}}};
    engine::SceneObject* label = engine::SceneObject::Create("Text");
    // The label is added first, so it is already there when the adapter joins the same object.
    label->AddComponent<engine::TextLabel>();
    auto* text = label->AddComponent<TextAdapter>();
    hub->tree_Research = view;
    hub->researchButtonText = text;
    hub->UpdateCareerProgressText();
    EXPECT_EQ(text->Text(), "Research & Development 2/26");
}

}  // namespace
}  // namespace Tavo
