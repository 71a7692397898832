// The career's tech tree as the game ships it, read through the game's own loaders.
#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/TemplateCopy.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTree.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeView.h"
#include "src/logs/LogsModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/Variant.h"
#include "src/world_base/Difficulty.h"
#include "tests/career/CareerWorld.h"
#include "tests/game/GameLayersScope.h"

#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Builds the shipped parts, icons and tech tree afresh for each test. The tests share no tree, so
// each one calls SetupRuntimeDictionary itself before it looks anything up by key.
class TechTreeDataTest : public ::testing::Test {
protected:
    TechTreeDataTest() {
        Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        icons = TemplateCopy::Make("GameIcons", nullptr, "Tech tree data")->GetComponent<GameIcons>();
        engine::SceneObject* shipped = engine::Resources::FindTemplate("Tech Tree");
        // The tree is a clone, so a test works on its own copy and not on the template. If the
        // template is not found, `tree` stays null; a constructor cannot hold a gtest ASSERT, so
        // each test checks the pointer first.
        tree = shipped ? engine::CloneObject(*shipped, nullptr)->GetComponent<TechTree>() : nullptr;
    }
    // The body of a destructor runs before the members are destroyed, so the static pointer is
    // cleared while the driver still exists and does not carry over into the next test.
    ~TechTreeDataTest() override { Base::partsLoader = nullptr; }

    // Gives null for an unknown key, which lets a test report the missing node by name. `tree`
    // must not be null here.
    const TT_Element* Node(const std::string& key) const {
        const auto found = tree->elements_Dictionary.find(key);
        return found == tree->elements_Dictionary.end() ? nullptr : found->second;
    }

    // Declared first, so it is ready before the constructor body creates scene objects, and it is
    // destroyed last.
    engine::HeadlessDriver driver;
    testing::GameLayersScope layers;
    GameIcons* icons = nullptr;
    TechTree* tree = nullptr;
};

// Checks the packs and the parts loader against each other. A part in a pack may have no priced
// variant; a part outside the packs needs exactly one, and that variant's key must also be the key
// of a node.
TEST_F(TechTreeDataTest, EveryTemplateIsOwnedFromTheStartInAPackOrAsAPricedNode) {
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(TechTree::main.Get(), tree);
    ASSERT_NO_THROW(tree->SetupRuntimeDictionary());  // one element per key

    const PartsUnlockAsset::Registry& packs = icons->partPacks;
    std::vector<std::string> packNames;
    for (const auto& [name, pack] : packs) packNames.push_back(name);
    // Compares the whole list in registry order, so adding, removing or renaming a pack means
    // changing this line.
    EXPECT_EQ(packNames, (std::vector<std::string>{"Aerodynamics Pack", "Basics", "Power Pack"}));
    ASSERT_TRUE(packs.contains("Basics"));
    std::vector<std::string> basics;
    for (const VariantRef& variant : packs.at("Basics")->parts) basics.push_back(variant.GetNameID());
    EXPECT_EQ(basics,
              (std::vector<std::string>{"Capsule_0_0", "Engine Hawk_0_0", "Fuel Tank_0_1", "Parachute_0_0"}));
    for (const auto& [name, pack] : packs)
        for (const VariantRef& variant : pack->parts) {
            ASSERT_TRUE(variant.part) << name;
            EXPECT_TRUE(Base::partsLoader->partVariants.contains(variant.GetNameID()))
                << name << " lists " << variant.GetNameID() << ", which the parts loader does not know";
        }

    // With no parts loaded the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(Base::partsLoader->parts.empty());
    for (const auto& [name, part] : Base::partsLoader->parts) {
        const bool inPack = std::any_of(packs.begin(), packs.end(),
                                        [&](const auto& entry) { return entry.second->HoldsPart(name); });
        std::vector<std::string> priced;
        // Variants are matched to their part by pointer, since the map is keyed by variant and not
        // by part. A part whose variants cost 0, 0 and 50 yields one key.
        for (const auto& [key, variant] : Base::partsLoader->partVariants)
            if (variant.part.Get() == part.Get() && variant.GetVariant().cost > 0.0) priced.push_back(key);
        if (inPack) {
            EXPECT_TRUE(priced.empty()) << name << " is in a pack and priced on its own too";
        } else {
            // Fatal on purpose: `priced[0]` on the next line needs an entry.
            ASSERT_EQ(priced.size(), 1u) << name << " is in no pack and needs one priced variant";
            EXPECT_NE(Node(priced[0]), nullptr) << priced[0] << " has no node";
        }
    }
}

TEST_F(TechTreeDataTest, OneTreeFromBasicsWithTheNodesTheGameAsksFor) {
    ASSERT_NE(tree, nullptr);
    tree->SetupRuntimeDictionary();
    // Every element shows an item and hangs under a known parent; only "Basics" is a root.
    for (const TT_Element& element : tree->elements) {
        EXPECT_NE(element.asset, nullptr) << element.name_ID << " places nothing";
        // Comparing the two truth values checks both directions: "Basics" must have no parent, and
        // every other element must have one.
        EXPECT_EQ(element.HasParent(), element.name_ID != "Basics") << element.name_ID;
    }
    for (const CareerState::Feature& feature : {CareerState::heatShieldFeature, CareerState::throttleFeature,
                                                CareerState::completedTree_1, CareerState::completedTree_2})
        EXPECT_NE(Node(std::string(feature.second)), nullptr) << feature.second;

    // The first node is bought with what a first flight earns: the first height it reaches.
    const TT_Element* basics = Node("Basics");
    ASSERT_NE(basics, nullptr);
    ASSERT_TRUE(basics->HasChildren());
    // The cast gives null when the first child's asset is an upgrade or a pack, so the check below
    // also demands that this node sells a part.
    const auto* first = dynamic_cast<const VariantRef*>(basics->children->front()->asset.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->part->sceneObject()->name(), "Separator");
    // If the callback never runs, the reward stays 0 and the two price checks below cannot both
    // hold, so a missing reward fails the test.
    double firstReward = 0.0;
    LogsModule::LogHeight([&](const LogId&, double reward, const std::string&) { firstReward = reward; },
                          Difficulty{}.AltitudeMilestones().front());
    EXPECT_GT(first->GetVariant().cost, 0.0);
    EXPECT_LE(first->GetVariant().cost, firstReward);

    // The tree is complete with its last two nodes, at the end of one branch.
    ASSERT_GE(tree->elements.size(), 2u);
    // The order of `elements` matters here. The size check above keeps the unsigned `size() - 2`
    // from wrapping round when there are fewer than two elements.
    EXPECT_EQ(tree->elements[tree->elements.size() - 2].name_ID, CareerState::completedTree_1.second);
    EXPECT_EQ(tree->elements.back().name_ID, CareerState::completedTree_2.second);
    // Compared by address: the parent must be the very element stored in the tree, not an equal
    // copy.
    EXPECT_EQ(tree->elements.back().parent, &tree->elements[tree->elements.size() - 2]);
    EXPECT_FALSE(tree->elements.back().HasChildren());

    // Whatever is priced costs something.
    for (const TT_Element& element : tree->elements) {
        if (const auto* upgrade = dynamic_cast<const UpgradeAsset*>(element.asset.get())) {
            EXPECT_GT(upgrade->cost, 0.0) << element.name_ID;
        }
        if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(element.asset.get())) {
            EXPECT_EQ(pack->cost > 0.0, element.name_ID != "Basics") << element.name_ID;
        }
    }
}

// Measures progress twice against the same total, first with nothing bought and then with
// everything bought.
TEST_F(TechTreeDataTest, BuyingEveryNodeCompletesTheTree) {
    ASSERT_NE(tree, nullptr);
    tree->SetupRuntimeDictionary();
    TechTreeView* view = engine::SceneObject::Create("Research")->AddComponent<TechTreeView>();
    view->roots = {{"Basics", {0, 0}}};
    // Reads every asset without a null check, so an element that places nothing would break the
    // sum.
    const std::int32_t worth = std::accumulate(
        tree->elements.begin(), tree->elements.end(), 0,
        [](std::int32_t sum, const TT_Element& element) { return sum + element.asset->Value(); });

    testing::CareerWorld world;
    world.Bought({}, {});
    EXPECT_FALSE(world.career->HasCompletedTree());
    // Progress does not begin at zero: with both bought lists empty it already stands at 4.
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{4, worth}));

    std::vector<std::string> parts, upgrades;
    for (const TT_Element& element : tree->elements) {
        // Part variants go into one list, packs and upgrades into the other. An asset of any other
        // type, such as a card, matches neither test and is not bought.
        if (dynamic_cast<const VariantRef*>(element.asset.get()))
            parts.push_back(element.name_ID);
        else if (dynamic_cast<const PartsUnlockAsset*>(element.asset.get()) ||
                 dynamic_cast<const UpgradeAsset*>(element.asset.get()))
            upgrades.push_back(element.name_ID);
    }
    world.Bought(parts, upgrades);
    EXPECT_TRUE(world.career->HasCompletedTree());
    // Cards count for nothing, so everything bought is everything there is.
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{worth, worth}));
}

}  // namespace
}  // namespace Tavo
