// A career world through the game's own scenes, headless, over the shipped parts and packs: what the build
// scene lists and loads for an empty record, the heat-shield warning following the career, buying the
// blueprint's engine in flight and the build scene then taking it, and a sandbox world listing everything.
#include "src/app/GameIcons.h"
#include "src/app/SceneLoader.h"
#include "src/builds/CategoryParts.h"
#include "src/builds/PickGrid.h"
#include "src/career/CareerManager.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/Variant.h"
#include "src/parts/VariantRef.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/FlightGameManager.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Names = std::set<std::string>;

// Keys of partVariants and entries of unlocked_Parts carry the variant's suffix, while the name
// sets in these tests hold the scene object's name without it: kValiant shows up as "Engine
// Valiant". The two forms never compare equal.
constexpr const char* kValiant = "Engine Valiant_0_0";
constexpr const char* kShield = "Heat Shield_0_0";

// Each test begins with OpenWorld, which brings up the build scene; the other helpers read what is
// live at that moment and hand back plain names that stay usable after a scene change. A fatal
// assertion leaves only the helper it stands in, which is why calls to such helpers are wrapped in
// ASSERT_NO_FATAL_FAILURE.
class CareerSceneTest : public testing::BuildSceneGame {
protected:
    // The world's persistent save holds `record`; its mode is `mode`.
    void OpenWorld(WorldMode::Mode mode, const CareerState& record,
                   const std::vector<std::string>& persistent, int appStarts = 0) {
        ASSERT_NO_FATAL_FAILURE(OpenBuild(false, persistent, appStarts, [&](WorldEntryManager& world) {
            // Mode and save have to agree: the mode goes into the live settings, and the same mode
            // decides the career flag of the save below. The record is put into the save for a
            // sandbox too, with the flag false.
            world.settings->mode.mode = mode;
            WorldSave save = WorldSave::CreateNew("test");
            *save.career = record;
            WorldSave::Save(world.paths->worldPersistentPath, true, save, mode == WorldMode::Mode::Career);
        }));
    }
    // Out to the home scene and, as the worlds menu does, into the world `name` (made on first use, with
    // an empty record), up to its build scene.
    void GoHomeAndEnter(const std::string& name, WorldMode::Mode mode) {
        Base::sceneLoader->LoadHomeScene();
        ASSERT_NO_FATAL_FAILURE(WaitFor("Home"));
        WorldReference world(name);
        // An existing world is left as it is. Returning to "Fixture" therefore finds the record
        // stored there, where writing a new save would replace its bought shield with an empty
        // record.
        if (!world.worldPersistentPath.FolderExists()) {
            WorldSettings settings;
            settings.mode.mode = mode;
            world.SaveSettings(settings);
            WorldSave::Save(world.worldPersistentPath, true, WorldSave::CreateNew("test"),
                            mode == WorldMode::Mode::Career);
        }
        bool entered = false;
        WorldBaseManager::EnterWorld(name, [&] { entered = true; });
        for (int i = 0; i < 10 && !entered; ++i) driver.Step();
        ASSERT_TRUE(entered) << name;
        ASSERT_NO_FATAL_FAILURE(GoToBuild(false));
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing picker is
    // recorded as a failure and handed back as null, which Listed checks.
    static PickGrid* Picker() {
        PickGrid* pick = BuildSceneManager::main ? BuildSceneManager::main->pickGrid.Get() : nullptr;
        EXPECT_NE(pick, nullptr);
        return pick;
    }
    // Part names listed in any category, and whether a category lists nothing.
    static Names Listed(bool& emptyCategory) {
        // A set, so a part with several listed variants, or one listed in several categories,
        // counts once. Without a picker the result is empty and emptyCategory is false.
        Names names;
        emptyCategory = false;
        if (PickGrid* pick = Picker())
            for (const auto& category : pick->categories) {
                bool any = false;
                for (const CategoryParts::Entry& entry : category->parts)
                    if (entry.listed) {
                        names.insert(entry.variant.part->sceneObject()->name());
                        any = true;
                    }
                emptyCategory = emptyCategory || !any;
            }
        return names;
    }
    static Names Basics() {
        Names names;
        const auto& packs = GameIcons::main->partPacks;
        const auto basics = packs.find("Basics");
        EXPECT_NE(basics, packs.end());
        if (basics != packs.end())
            for (const VariantRef& variant : basics->second->parts)
                names.insert(variant.part->sceneObject()->name());
        return names;
    }
    static Names AllPicked() {
        Names names;
        // Variants without pick tags are passed over, which makes this the listing expected of a
        // sandbox world. Variants whose parts share a name collapse into one entry.
        for (const auto& [id, variant] : Base::partsLoader->partVariants)
            if (!variant.GetPickTags().empty()) names.insert(variant.part->sceneObject()->name());
        return names;
    }
    Names GridParts(bool active) const {
        Names names;
        for (const Part* part :
             PartGrid::PartsOf(active ? manager->buildGrid->activeGrid : manager->buildGrid->inactiveGrid))
            names.insert(part->sceneObject()->name());
        return names;
    }
    // The message box shows the text; closed, the build screen and its picker come up.
    void CloseMessage(const std::string& text) {
        MessageMenu* read = Menu::read.Get();
        ASSERT_TRUE(read && read->text);
        // The text may arrive some steps after the box, so it is looked for over at most 10 steps,
        // as a substring. The expectation then repeats the search to report the actual text, and
        // the box is closed even when the text was wrong.
        for (int i = 0; i < 10 && read->text->text().find(text) == std::string::npos; ++i) driver.Step();
        EXPECT_NE(read->text->text().find(text), std::string::npos) << read->text->text();
        read->Close();
        driver.Step();
        driver.Step();
    }
    bool HeatShieldWarned() {
        // The design has no heat shield. The answer is read from warnings() after Launch and
        // compared through the current translation, so it does not depend on the wording of one
        // language.
        Design({"Engine Hawk_0_0", "Fuel Tank_0_0", "Capsule_0_0"});
        manager->Launch();
        return manager->warnings().find(TranslationState::current().Missing_Heat_Shield().ToText()) !=
               std::string::npos;
    }
};

TEST_F(CareerSceneTest, AnEmptyCareerListsTheBasicsLocksTheRestAndWarnsOfHeatOnlyOnceTheShieldIsBought) {
    ASSERT_NO_FATAL_FAILURE(OpenWorld(WorldMode::Mode::Career, {}, {kValiant, "Capsule_0_0"}, 1));
    EXPECT_EQ(GridParts(false), Names{"Engine Valiant"});
    EXPECT_EQ(GridParts(true), Names{"Capsule"});
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Not all parts are unlocked"));
    bool emptyCategory = true;
    EXPECT_EQ(Listed(emptyCategory), Basics());
    EXPECT_FALSE(emptyCategory) << "categories with nothing listed are gone";

    // The same design is launched before and after the unlock, so the unlock is the only
    // difference between the two answers. The order cannot be swapped, as nothing here takes an
    // unlock back.
    EXPECT_FALSE(HeatShieldWarned()) << "no shield bought yet";
    CareerManager::main->UnlockPart(Base::partsLoader->partVariants.at(kShield));
    EXPECT_TRUE(HeatShieldWarned());
    // The streamed text is evaluated only when the expectation fails, so front() is not reached
    // while errors is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CareerSceneTest, TheBlueprintsEngineBoughtInFlightIsListedAndActiveBackInTheBuild) {
    CareerState record;
    record.funds = 1e6;
    ASSERT_NO_FATAL_FAILURE(OpenWorld(WorldMode::Mode::Career, record, {kValiant, "Capsule_0_0"}));
    ASSERT_EQ(GridParts(false), Names{"Engine Valiant"});
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Not all parts are unlocked"));
    bool emptyCategory = false;
    ASSERT_EQ(Listed(emptyCategory).count("Engine Valiant"), 0u);

    Base::sceneLoader->LoadWorldScene(false);
    ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
    CareerManager* career = CareerManager::main.Get();
    ASSERT_NE(career, nullptr);
    EXPECT_EQ(career->state->funds, 1e6) << "the record of the world's save";
    const VariantRef& engine = Base::partsLoader->partVariants.at(kValiant);
    const double cost = engine.GetVariant().cost;
    bool bought = false;
    // The callback has to run within the call: bought is asserted right after it, with no step in
    // between.
    career->TryBuy(cost, [&] {
        career->UnlockPart(engine);
        bought = true;
    });
    ASSERT_TRUE(bought);
    EXPECT_EQ(career->state->funds, 1e6 - cost);
    auto* flight = dynamic_cast<World::FlightGameManager*>(GameManager::main.Get());
    ASSERT_NE(flight, nullptr);
    flight->SaveWorld(true, false, false);

    ASSERT_NO_FATAL_FAILURE(GoToBuild(false));
    driver.Step();
    // The manager is looked up again, as the pointer taken in the flight scene need not outlast
    // that scene. Comparing the whole list also catches a part recorded twice or under its bare
    // name.
    EXPECT_EQ(CareerManager::main->state->unlocked_Parts, std::vector<std::string>{kValiant});
    EXPECT_EQ(CareerManager::main->state->funds, 1e6 - cost);
    EXPECT_EQ(Listed(emptyCategory).count("Engine Valiant"), 1u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // lists of one name do without them.
    EXPECT_EQ(GridParts(true), (Names{"Capsule", "Engine Valiant"}));
    EXPECT_TRUE(GridParts(false).empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Worlds of one game in a row: what one world's record unlocks is not carried into the next world.
TEST_F(CareerSceneTest, EachWorldOpenedInTurnListsOnlyWhatItsOwnRecordAllows) {
    CareerState shieldBought;
    shieldBought.unlocked_Parts = {kShield};
    ASSERT_NO_FATAL_FAILURE(OpenWorld(WorldMode::Mode::Career, shieldBought, {}));
    Names careerParts = Basics();
    careerParts.insert("Heat Shield");
    bool emptyCategory = true;
    ASSERT_EQ(Listed(emptyCategory), careerParts);

    struct Next {
        const char* world;
        WorldMode::Mode mode;
        Names listed;
    };
    // The expected sets are worked out here as strings, so they survive the scene changes. The
    // order matters: the sandbox follows a career, the new career follows a world that lists
    // everything, and "Fixture" must show its shield again after a career without one.
    const Next worlds[] = {
        {"Sandbox After A Career", WorldMode::Mode::Sandbox, AllPicked()},
        {"A New Career", WorldMode::Mode::Career, Basics()},
        {"Fixture", WorldMode::Mode::Career, careerParts},
    };
    for (const Next& next : worlds) {
        SCOPED_TRACE(next.world);
        ASSERT_NO_FATAL_FAILURE(GoHomeAndEnter(next.world, next.mode));
        EXPECT_EQ(CareerManager::IsCareerWorld(), next.mode == WorldMode::Mode::Career);
        EXPECT_EQ(Listed(emptyCategory), next.listed);
        EXPECT_FALSE(emptyCategory);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CareerSceneTest, ASandboxListsEveryPart) {
    ASSERT_NO_FATAL_FAILURE(OpenWorld(WorldMode::Mode::Sandbox, {}, {kValiant}));
    bool emptyCategory = true;
    EXPECT_EQ(Listed(emptyCategory), AllPicked());
    EXPECT_FALSE(emptyCategory);
    // Gives the comparison above its meaning: if no part lay beyond the basics, a sandbox would
    // list the same as an empty career.
    EXPECT_GT(AllPicked().size(), Basics().size());
    EXPECT_EQ(GridParts(true), Names{"Engine Valiant"});
    EXPECT_TRUE(GridParts(false).empty());
}

}  // namespace
}  // namespace Tavo
