/*
 * Runs the career tech tree against a handful of resource files written to a temporary directory,
 * so what the tree offers is known down to the last variant. The fixture writes the files and
 * points the engine's resource root at them; a test then places elements by name, links them to
 * items and asks about order, ownership, availability, progress or layout. Linking has to come
 * before lookups by name, since those go through the tree's dictionary. The resource root and
 * Base::partsLoader are shared by the whole process, so they are put back after use.
 */
#include "src/career/TechTree.h"

#include "src/app/Base.h"
#include "src/career/CareerFields.h"
#include "src/career/InfoAsset.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTreeRules.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/PartsLoader.h"
#include "tests/career/CareerWorld.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// A part template with one group of variants at these prices.
std::string PartWithPrices(const std::vector<int>& costs) {
    // An empty string marks the first variant, which takes no comma before it: {5, 0} becomes
    // {"cost": 5}, {"cost": 0}.
    std::string variants;
    for (int cost : costs)
        variants += std::string(variants.empty() ? "" : ", ") + "{\"cost\": " + std::to_string(cost) + "}";
    return R"({"components": [{"type": "Part", "fields": {"variants": [{"variants": [)" + variants +
           "]}]}}]}";
}

// A record of a pack costing 30. Each pair gives a part and its second variant index, the first
// index being fixed at 0, so {"P", 3} lists the variant whose key is P_0_3. Names are pasted in
// unescaped and so must hold no quotes or backslashes.
std::string Pack(const std::vector<std::pair<std::string, int>>& variants) {
    std::string parts;
    for (const auto& [part, b] : variants)
        parts += std::string(parts.empty() ? "" : ", ") + R"({"part": {"template": ")" + part +
                 R"("}, "variantIndex_A": 0, "variantIndex_B": )" + std::to_string(b) + "}";
    return R"({"type": "PartsUnlockAsset", "fields": {"displayName": "A pack", "cost": 30, "parts": [)" +
           parts + "]}}";
}

// The text carries no key. "Up" and "Up2" are both made from it and differ only by file name,
// which is where their keys come from.
constexpr const char* kUpgrade = R"({"type": "UpgradeAsset", "fields": {"title": "T", "cost": 20}})";
constexpr const char* kCard = R"({"type": "InfoAsset", "fields": {"title": "T", "info": "I"}})";

// Built-in resources of a small career: "P" with five variants, the first costed, all in "Pack5" and the
// first in "Basics"; "A" with a costed and a free variant; "Z" with one costed variant; two upgrades and a
// card. Its items, in order: A_0_0, Z_0_0, Basics, Pack5, Up, Up2, Card.
std::map<std::string, std::string> SmallCareer() {
    // The expected lists and totals in the tests below are worked out from this table, so a file
    // added here changes item counts, layout slots and progress sums.
    return {
        {"Parts/P.template.json", PartWithPrices({3, 0, 0, 0, 0})},
        {"Parts/A.template.json", PartWithPrices({5, 0})},
        {"Parts/Z.template.json", PartWithPrices({2})},
        {"Career_PartPacks/Basics.record.json", Pack({{"P", 0}})},
        {"Career_PartPacks/Pack5.record.json", Pack({{"P", 0}, {"P", 1}, {"P", 2}, {"P", 3}, {"P", 4}})},
        {"Career/Up.record.json", kUpgrade},
        {"Career/Up2.record.json", kUpgrade},
        {"Career/Card.record.json", kCard},
    };
}

// Fills in the authored names only. The asset, parent and children stay unset until the tree links
// its elements, and an empty parent name makes a root.
TT_Element Element(std::string name, std::string parent = "") {
    TT_Element element;
    element.name_ID = std::move(name);
    element.parent_Name_ID = std::move(parent);
    return element;
}

// Keeps the order of the items, because the tests compare the order as well as the contents.
std::vector<std::string> Keys(const std::vector<std::shared_ptr<const I_TechTreeData>>& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item->Name_ID());
    return keys;
}

std::vector<std::string> Names(const std::vector<TT_Element*>& elements) {
    std::vector<std::string> names;
    for (const TT_Element* element : elements) names.push_back(element->name_ID);
    return names;
}

// Each test gets its own fixture and so its own directory. The destructor first restores the old
// resource root and then deletes the files, so the engine is not left pointing at a directory that
// is gone.
class TechTreeTest : public ::testing::Test {
protected:
    // The old root is read in the initializer list, before Use() in the body replaces it; read any
    // later, it would be the temporary one.
    TechTreeTest() : previousRoot(engine::Resources::root()) {
        // Runs once per test, so registering must bear being repeated within one process.
        CareerFields::Register();
        std::random_device random;
        // Random numbers in the name keep test processes running at the same time out of each
        // other's files.
        root = fs::temp_directory_path() /
               ("kestrel-tech-tree-" + std::to_string(random()) + "-" + std::to_string(random()));
        Use(SmallCareer());
    }
    ~TechTreeTest() override {
        engine::Resources::SetRoot(previousRoot);
        // With an error code the removal reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The built-in resources are these files alone.
    void Use(const std::map<std::string, std::string>& files) {
        // Files of an earlier call must go first, or a record left out of the new map would still
        // be found. A directory that does not exist yet is no error here.
        fs::remove_all(root);
        for (const auto& [path, text] : files) {
            // An output stream does not create missing directories. The stream is a temporary, so
            // it is flushed and closed at the end of its statement, before the root is set.
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        engine::Resources::SetRoot(root);
    }

    // Makes a new tree on every call and points the fixture at it, so Linked() answers for the
    // latest one. Nothing is linked yet: the test must call SetupRuntimeDictionary or
    // SyncElementsWithAssets first.
    TechTree& Tree(std::vector<TT_Element> elements) {
        tree = engine::SceneObject::Create("Tech Tree")->AddComponent<TechTree>();
        tree->elements = std::move(elements);
        return *tree;
    }

    // A name that was not linked throws std::out_of_range, which fails the test instead of reading
    // through a bad pointer.
    TT_Element& Linked(const std::string& name) const { return *tree->elements_Dictionary.at(name); }

    fs::path previousRoot;
    fs::path root;
    engine::HeadlessDriver driver;
    TechTree* tree = nullptr;
};

TEST_F(TechTreeTest, ItemsAreCostedVariantsOutsidePacksThenPacksUpgradesAndCards) {
    // A loader left behind by another test would supply the variants in place of the files, so the
    // test stops here if one is set.
    ASSERT_FALSE(Base::partsLoader);
    // Without a parts loader the variants are read afresh. P_0_0 is costed but listed in a pack; A_0_1
    // is free.
    const auto items = TechTree::GetAllAssets();
    // Items are grouped by kind before name: "Up" comes ahead of "Card" although both lie in the
    // same folder and "Card" sorts first.
    EXPECT_EQ(Keys(items),
              (std::vector<std::string>{"A_0_0", "Z_0_0", "Basics", "Pack5", "Up", "Up2", "Card"}));
    // Stops on a wrong count, because the checks below index up to item 6.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_NE(dynamic_cast<const VariantRef*>(items[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const PartsUnlockAsset*>(items[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<const UpgradeAsset*>(items[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<const InfoAsset*>(items[6].get()), nullptr);

    // A loaded parts loader's variants are the ones offered.
    auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    Base::partsLoader = loader;
    // The template of "A" is still on disk, so the item can only vanish from the list if the
    // loader's map is what is read.
    loader->partVariants.erase("A_0_0");
    EXPECT_EQ(Keys(TechTree::GetAllAssets()),
              (std::vector<std::string>{"Z_0_0", "Basics", "Pack5", "Up", "Up2", "Card"}));
    Base::partsLoader = nullptr;
}

TEST_F(TechTreeTest, TheItemsAnswerWhatTheyAreWorthAndWhetherTheyAreOwned) {
    testing::CareerWorld world;
    // The first list takes part variants, the second packs and upgrades.
    world.Bought({}, {"Up"});
    std::map<std::string, std::shared_ptr<const I_TechTreeData>> items;
    for (const auto& item : TechTree::GetAllAssets()) items[item->Name_ID()] = item;
    struct Case {
        const char* key;
        int value;
        bool complete;
    };
    // The record itself says which upgrades are bought; "Basics" is owned from the start; a card never.
    for (const Case& c : {Case{"Basics", 1, true}, Case{"Pack5", 5, false}, Case{"Up", 1, true},
                          Case{"Up2", 1, false}, Case{"Card", 0, false}}) {
        const I_TechTreeData& item = *items.at(c.key);
        // A pack is worth the number of variants it lists, five for "Pack5", an upgrade one, and a
        // card nothing, so cards do not move the progress count.
        EXPECT_EQ(item.Value(), c.value) << c.key;
        EXPECT_EQ(item.IsComplete(), c.complete) << c.key;
        EXPECT_EQ(item.GrayOut(), std::string(c.key) == "Card" || !item.IsComplete()) << c.key;
    }
    // Replaces the earlier purchases rather than adding to them. The item objects are the same as
    // before, so their answers must be read from the record at each call and not kept from when
    // they were loaded.
    world.Bought({}, {"Pack5"});
    EXPECT_TRUE(items.at("Pack5")->IsComplete());
    EXPECT_FALSE(items.at("Up")->IsComplete());
}

TEST_F(TechTreeTest, SettingUpLinksOnlyElementsWithAnItem) {
    // "Removed Part_0_0" matches no item. It has to drop out both as a child of "Basics" and as
    // the parent of "Card", while "Up2" names a parent that is not in the list at all.
    TechTree& t = Tree({Element("Basics"), Element("Up", "Basics"), Element("Removed Part_0_0", "Basics"),
                        Element("Card", "Removed Part_0_0"), Element("Up2", "Nowhere"),
                        Element("Z_0_0", "Up"), Element("A_0_0", "Basics")});
    for (int round = 0; round < 2; ++round) {  // a second set-up gives the same links, not doubled ones
        t.SetupRuntimeDictionary();
        std::vector<std::string> linked;
        for (const auto& [name, element] : t.elements_Dictionary) linked.push_back(name);
        // Six of the seven elements are linked, and the dictionary walks them in name order.
        EXPECT_EQ(linked, (std::vector<std::string>{"A_0_0", "Basics", "Card", "Up", "Up2", "Z_0_0"}));

        const TT_Element& removed = t.elements[2];
        EXPECT_EQ(removed.asset, nullptr);
        EXPECT_FALSE(removed.HasParent());
        EXPECT_FALSE(removed.HasChildren());
        // A parent without an item, or one nobody places, leaves a root.
        EXPECT_FALSE(Linked("Card").HasParent());
        EXPECT_FALSE(Linked("Up2").HasParent());

        ASSERT_TRUE(Linked("Basics").HasChildren());
        // Children follow the order of the element list, not the alphabet, which would put "A_0_0"
        // first.
        EXPECT_EQ(Names(*Linked("Basics").children), (std::vector<std::string>{"Up", "A_0_0"}));
        // Compares addresses: the parent must be the very element the dictionary holds, not a copy
        // of it.
        EXPECT_EQ(Linked("Z_0_0").parent, &Linked("Up"));
        EXPECT_EQ(Linked("Up").asset->Name_ID(), "Up");
        EXPECT_FALSE(Linked("A_0_0").HasChildren());
    }
}

// The refusal must leave nothing half linked. The first "Up" has a valid parent in "Basics", yet
// after the throw it has none and the dictionary is empty.
TEST_F(TechTreeTest, TwoElementsPlacingOneItemAreRefused) {
    TechTree& t = Tree({Element("Basics"), Element("Up", "Basics"), Element("Up", "Basics")});
    EXPECT_THROW(t.SetupRuntimeDictionary(), std::invalid_argument);
    EXPECT_TRUE(t.elements_Dictionary.empty());
    EXPECT_FALSE(t.elements[1].HasParent());
}

TEST_F(TechTreeTest, WhatMayBeBought) {
    testing::CareerWorld world;
    // One chain, Basics, Card, Up, Up2, with "Pack5" as a second child of "Basics". An item is
    // available when it is a root, when its direct parent is complete, or when it is itself bought
    // already.
    TechTree& t = Tree({Element("Basics"), Element("Card", "Basics"), Element("Up", "Card"),
                        Element("Up2", "Up"), Element("Pack5", "Basics")});
    t.SetupRuntimeDictionary();
    struct Case {
        std::vector<std::string> bought;
        const char* item;
        bool unlockable;
    };
    const Case cases[] = {
        {{}, "Basics", true},    // a root
        {{}, "Pack5", true},     // under the always-owned "Basics"
        {{}, "Card", true},      // the card itself sits under "Basics"
        {{}, "Up", false},       // a card is never complete, so what is above it waits...
        {{"Up"}, "Up", true},    // ...unless it is bought already
        {{}, "Up2", false},      // above an unbought upgrade
        {{"Up"}, "Up2", true},   // above a bought one
        {{"Up2"}, "Up2", true},  // bought before its parent: it stays available
    };
    for (const Case& c : cases) {
        // Sets the purchases afresh, so no case sees those of the one before.
        world.Bought({}, c.bought);
        EXPECT_EQ(TechTreeRules::IsUnlockable(*Linked(c.item).asset), c.unlockable)
            << c.item << " with " << c.bought.size() << " bought";
    }
    // An asset that no element places is an error, not merely unavailable.
    const UpgradeAsset unplaced;
    EXPECT_THROW(TechTreeRules::IsUnlockable(unplaced), std::out_of_range);
}

TEST_F(TechTreeTest, ProgressCountsEachRootsSubtreeByValue) {
    testing::CareerWorld world;
    Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();  // bought names
    // The subtree of "Pack5" is worth 5 + 1 (Up) + 1 (A_0_0) + 0 (Card) = 7. "Z_0_0" is a root of
    // its own and counts only once the view lists it.
    TechTree& t = Tree({Element("Pack5"), Element("Up", "Pack5"), Element("A_0_0", "Pack5"),
                        Element("Card", "Up"), Element("Z_0_0")});
    t.SetupRuntimeDictionary();
    TechTreeView* view = engine::SceneObject::Create("View")->AddComponent<TechTreeView>();
    view->roots = {{"Pack5", {0, 0}}};

    world.Bought({}, {"Up"});
    // Owned value over total value: "Up" alone gives 1 of 7, and "Pack5" then adds its five for 6
    // of 7.
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{1, 7}));
    world.Bought({}, {"Up", "Pack5"});
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{6, 7}));
    // A second root adds its own subtree.
    view->roots.push_back({"Z_0_0", {500, 0}});
    // The new root brings one owned item worth 1, which raises both numbers, from 6 of 7 to 7 of
    // 8.
    world.Bought({"Z_0_0"}, {"Up", "Pack5"});
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{7, 8}));
    view->roots.push_back({"Unknown", {}});
    EXPECT_THROW(TechTreeBuilder::GetProgress(*view), std::out_of_range);
    Base::partsLoader = nullptr;
}

// Authored parents that loop (a hand-edited tree) count each element once instead of recursing forever.
TEST_F(TechTreeTest, ProgressOfALoopOfParentsCountsEachElementOnce) {
    testing::CareerWorld world;
    // Each names the other as its parent, so neither is a root of the tree; the walk starts at
    // "Up" only because the view names it.
    TechTree& t = Tree({Element("Up", "Up2"), Element("Up2", "Up")});
    t.SetupRuntimeDictionary();
    TechTreeView* view = engine::SceneObject::Create("View")->AddComponent<TechTreeView>();
    view->roots = {{"Up", {0, 0}}};
    world.Bought({}, {"Up2"});
    EXPECT_EQ(TechTreeBuilder::GetProgress(*view), (std::pair<std::int32_t, std::int32_t>{1, 2}));
}

TEST_F(TechTreeTest, UpkeepAddsMissingItemsDropsGoneOnesAndLaysOutLoneElements) {
    // "Gone" has no item, "Up2" hangs from it, and five of the seven items have no element yet.
    TechTree& t = Tree({Element("Up2", "Gone"), Element("Gone", "Basics"), Element("Card", "Up2")});
    t.SyncElementsWithAssets();
    std::vector<std::string> names;
    for (const TT_Element& element : t.elements) names.push_back(element.name_ID);
    // Surviving elements keep their order at the front, and the missing items follow in the order
    // GetAllAssets gives them.
    EXPECT_EQ(names, (std::vector<std::string>{"Up2", "Card", "A_0_0", "Z_0_0", "Basics", "Pack5", "Up"}));
    // The name of the dropped parent is erased too, so "Up2" becomes a root in the authored data
    // and not just in the links.
    EXPECT_EQ(t.elements[0].parent_Name_ID, "");
    // Syncing also links the elements, so no separate set-up call is needed before these lookups.
    EXPECT_EQ(Linked("Card").parent, &Linked("Up2"));
    EXPECT_EQ(t.elements_Dictionary.size(), 7u);

    struct Placed {
        const char* name;
        float x, y;
    };
    // Six to a row, 600 apart from -5000; rows 200 apart. The linked pair keeps its anchors.
    auto check = [&](std::vector<Placed> expected) {
        for (const Placed& p : expected) {
            EXPECT_EQ(Linked(p.name).anchor.x, p.x) << p.name;
            EXPECT_EQ(Linked(p.name).anchor.y, p.y) << p.name;
        }
    };
    // Only elements with neither parent nor children take a slot. "Up" is the fifth of them: -5000
    // + 4 * 600 = -2600.
    check({{"Up2", 0, 0}, {"Card", 0, 0}, {"A_0_0", -5000, 0}, {"Z_0_0", -4400, 0}, {"Up", -2600, 0}});

    TechTree& empty = Tree({});
    empty.SyncElementsWithAssets();
    ASSERT_EQ(empty.elements.size(), 7u);
    // With nothing linked all seven take slots: "Up2" is sixth, at -5000 + 5 * 600 = -2000, and
    // "Card", the seventh, begins the second row.
    check({{"A_0_0", -5000, 0}, {"Up2", -2000, 0}, {"Card", -5000, 200}});
}

TEST_F(TechTreeTest, ThePacksRegistryIsKeyedByNameAndMissesNoBasicsSilently) {
    PartsUnlockAsset::Registry packs = PartsUnlockAsset::LoadRegistry();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs.at("Pack5")->name, "Pack5");
    // Asks by part name alone, without variant indices.
    EXPECT_TRUE(packs.at("Pack5")->HoldsPart("P"));
    EXPECT_FALSE(packs.at("Pack5")->HoldsPart("A"));

    std::map<std::string, std::string> files = SmallCareer();
    files.erase("Career_PartPacks/Basics.record.json");
    files["Elsewhere/Basics.record.json"] = Pack({});  // only "Career_PartPacks" holds the registry
    Use(files);
    std::vector<std::string> errors;
    // The address of the list serves as the key, so the same address must be given to unsubscribe.
    // The handler also writes to that local list and must be removed before the list goes out of
    // scope; no assertion that could return early stands in between.
    engine::Log::Subscribe(engine::HandlerKey(&errors),
                           [&errors](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Error) errors.emplace_back(message);
                           });
    packs = PartsUnlockAsset::LoadRegistry();
    engine::Log::Unsubscribe(engine::HandlerKey(&errors));
    // Losing "Basics" is reported as an error but does not stop the load: "Pack5" is still
    // returned.
    EXPECT_EQ(packs.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Basics"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Tavo
