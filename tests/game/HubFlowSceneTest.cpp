// A career from the hub to the build scene and back, headless, over the shipped tech tree: the cheapest
// offered parts node bought in the research panel, the save on disk, the build scene listing what was
// bought, and "Exit To Space Center" coming back to a hub that kept it. A sandbox hub builds no tree.
#include "src/app/AppVersion.h"
#include "src/app/SceneLoader.h"
#include "src/builds/CategoryParts.h"
#include "src/builds/PickGrid.h"
#include "src/career/CareerManager.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTree.h"
#include "src/career/TechTreeRules.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/Part.h"
#include "src/parts/VariantRef.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/saves/WorldSave.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// The hub pointer is good only for the hub scene last entered and is fetched again by GoToHub,
// while the folder is set once in OpenHub and serves the whole test.
class HubFlowSceneTest : public testing::BuildSceneGame {
protected:
    // Goes through the build scene first: the callback sets the mode and writes a fresh save with
    // the given funds, and only then is the hub loaded. Failures inside return early, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    void OpenHub(WorldMode::Mode mode, double funds) {
        ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, 1, [&](WorldEntryManager& world) {
            world.settings->mode.mode = mode;
            WorldSave save = WorldSave::CreateNew("test");
            save.career->funds = funds;
            WorldSave::Save(world.paths->worldPersistentPath, true, save, mode == WorldMode::Mode::Career);
        }));
        // Shared ownership keeps the paths usable for reading files later, whichever scene is
        // open.
        folder = Base::worldBase->paths;
        ASSERT_NO_FATAL_FAILURE(GoToHub());
    }
    // Also used for the way back from the build scene. A hub pointer or node from an earlier visit
    // must not be used after it.
    void GoToHub() {
        Base::sceneLoader->LoadHubScene();
        ASSERT_NO_FATAL_FAILURE(WaitFor("Hub"));
        driver.Step();
        hub = HubSceneManager::main.Get();
        ASSERT_NE(hub, nullptr) << (errors.empty() ? std::string("no error") : errors.front());
    }
    // Searches the open hub on each call, so the nodes are those of the current scene. In a
    // sandbox the list is empty.
    std::vector<TechTreePartsNode*> PartsNodes() const {
        return hub->tree_Research->treeHolder->sceneObject()->GetComponentsInChildren<TechTreePartsNode>(
            true);
    }
    // Lines of the research panel by colour.
    std::map<std::string, int> LineColours() const {
        const TechTreeBuilder& builder = *TechTreeBuilder::main;
        const std::pair<const char*, engine::Color> named[] = {{"locked", builder.lockedColor},
                                                               {"unlocked", builder.unlockedColor},
                                                               {"complete", builder.completeColor}};
        // A line in none of the three colours is not counted, and a colour no line has gets no
        // entry at all, so readers must not expect every key.
        std::map<std::string, int> counts;
        engine::Transform* holder = hub->tree_Research->treeHolder->transform();
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            engine::SceneObject* line = holder->GetChild(i)->sceneObject();
            if (line->name() != "Line") continue;
            const engine::Color colour = line->GetComponent<engine::Graphic>()->color();
            for (const auto& [name, c] : named)
                if (colour == c) ++counts[name];
        }
        return counts;
    }
    std::string ResearchText() const { return hub->researchButtonText->Text(); }
    std::string Persistent(std::string_view file) const {
        // Without the wait a save still being written could be missed or read half done.
        SavingCache::WaitForSaves();
        return folder->worldPersistentPath.GetFile(file).ReadText();
    }
    // Part names the picker lists.
    static std::set<std::string> Listed() {
        // A set, so a part listed in several categories or variants appears once.
        std::set<std::string> names;
        for (const auto& category : BuildSceneManager::main->pickGrid->categories)
            for (const CategoryParts::Entry& entry : category->parts)
                if (entry.listed) names.insert(entry.variant.part->sceneObject()->name());
        return names;
    }

    HubSceneManager* hub = nullptr;
    std::shared_ptr<WorldReference> folder;
};

TEST_F(HubFlowSceneTest, TheCheapestNodeBoughtInTheHubIsListedInTheBuildAndKeptBackInTheHub) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(WorldMode::Mode::Career, 500.0));
    // The text shows a million for each unit of funds: 500.0 reads as $500,000,000.
    EXPECT_EQ(hub->fundsTexts.front()->Text(), "Funds: $500,000,000");
    const auto [complete, total] = TechTreeBuilder::GetProgress(*hub->tree_Research);
    // Both numbers are shown 4 lower than GetProgress gives them: 6 of 54 would read "2/50".
    EXPECT_EQ(ResearchText(),
              "Research & Development " + std::to_string(complete - 4) + "/" + std::to_string(total - 4));
    // Finding the text at position 0 means the label starts with it; the numbers after it are left
    // open.
    EXPECT_EQ(hub->challengesButtonText->Text().rfind("Challenges ", 0), 0u);

    // The cheapest parts node on offer.
    TechTreePartsNode* cheapest = nullptr;
    // Only a strictly lower cost replaces the choice, so the first of several equally cheap nodes
    // stays.
    for (TechTreePartsNode* node : PartsNodes())
        if (!node->Data()->IsComplete() && TechTreeRules::IsUnlockable(*node->Data()) &&
            (!cheapest || node->cost < cheapest->cost))
            cheapest = node;
    ASSERT_NE(cheapest, nullptr);
    std::set<std::string> bought;
    // A node stands for a single variant or for a pack of them. Any other kind leaves the set
    // empty and ends the test below.
    if (const auto* variant = dynamic_cast<const VariantRef*>(cheapest->Data()))
        bought.insert(variant->part->sceneObject()->name());
    else if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(cheapest->Data()))
        for (const VariantRef& variant : pack->parts) bought.insert(variant.part->sceneObject()->name());
    ASSERT_FALSE(bought.empty());
    // The node goes with the scene: what the checks after it need.
    const double cost = cheapest->cost;
    const std::string nodeName = cheapest->sceneObject()->name();
    const std::string code = cheapest->Data()->Name_ID();
    const int value = cheapest->Data()->Value();

    hub->OpenResearch();
    driver.Step();
    hub->tree_Research->ToggleSelect(cheapest, 0);
    // The selection's animation has to end before the first count of lines, so that only the
    // purchase can change the colours. The limit keeps a stuck animation from hanging the test.
    for (int i = 0; i < 200 && hub->tree_Research->animating; ++i) driver.Step();
    const std::map<std::string, int> before = LineColours();
    cheapest->OnBuyClicked();
    driver.Step();
    EXPECT_EQ(CareerManager::main->state->funds, 500.0 - cost);
    EXPECT_TRUE(cheapest->Data()->IsComplete());
    const std::map<std::string, int> after = LineColours();
    // There may be no complete line before the purchase, and at() would throw on the missing key,
    // so that case counts as 0.
    EXPECT_GT(after.at("complete"), before.count("complete") ? before.at("complete") : 0)
        << "the bought node's line completes";
    EXPECT_NE(after, before);
    // The total stays and the first number grows by the node's value, which need not be 1: "2/50"
    // with a value of 3 becomes "5/50".
    EXPECT_EQ(ResearchText(), "Research & Development " + std::to_string(complete - 4 + value) + "/" +
                                  std::to_string(total - 4));

    // Within 10 s the purchase is on disk.
    const float start = engine::Time::unscaledTime();
    // The version file holding the quoted app version is the sign that the save was written. Half
    // a second is allowed beyond the 10; if time runs out, the check of the career file decides.
    while (engine::Time::unscaledTime() - start < 10.5f &&
           Persistent(WorldSave::kVersionFile) != "\"" + std::string(kAppVersion) + "\"")
        driver.Step();
    const std::string career = Persistent(WorldSave::kCareerFile);
    // The quotes are part of the search, so a longer name that merely contains this code does not
    // match.
    EXPECT_NE(career.find("\"" + code + "\""), std::string::npos) << career;

    // Leaving research now goes through; the build lists the bought parts.
    hub->CloseResearch();
    hub->EnterBuild();
    ASSERT_NO_FATAL_FAILURE(WaitFor("Build"));
    driver.Step();
    ASSERT_TRUE(BuildSceneManager::main);
    const std::set<std::string> listed = Listed();
    for (const std::string& name : bought) EXPECT_TRUE(listed.contains(name)) << name;

    // Back at the hub the purchase is still there.
    BuildSceneManager::main->ExitToSpaceCenter();
    ASSERT_NO_FATAL_FAILURE(GoToHub());
    // Stays false when no node of that name is found, so a missing node fails the test as well as
    // one that is no longer complete.
    bool kept = false;
    for (TechTreePartsNode* node : PartsNodes())
        if (node->sceneObject()->name() == nodeName) kept = node->Data()->IsComplete();
    EXPECT_TRUE(kept);
    EXPECT_EQ(CareerManager::main->state->funds, 500.0 - cost);
}

TEST_F(HubFlowSceneTest, ASandboxHubBuildsNoTree) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(WorldMode::Mode::Sandbox, 0));
    EXPECT_TRUE(PartsNodes().empty());
    // Stricter than the check before it: the holder may not contain lines or anything else either.
    EXPECT_EQ(hub->tree_Research->treeHolder->transform()->childCount(), 0u);
    EXPECT_FALSE(hub->funds->activeInHierarchy());
    hub->EnterBuild();
    ASSERT_NO_FATAL_FAILURE(WaitFor("Build"));
}

}  // namespace
}  // namespace Tavo
