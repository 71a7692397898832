/*
 * Exercises the astronaut roster: how a name's state is worked out, how entries, crew seats and
 * walkers come and go, and what gets saved. The fixture builds a hub, build or flight scene by
 * adding that scene's manager, if it has one, before the roster, and removes those objects again
 * so one test can run several scenes. The last test makes its rosters directly and follows one
 * from the saving cache through edits to the written file, waiting for pending saves before it
 * reads.
 */
#include "src/career/AstronautManager.h"

#include "tests/career/CareerWorld.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/StringLog.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::BuildFeatureFlags;

// The roster tells its scene by the manager that is present, so adding this component is what
// makes a build scene. Its exit does nothing, which keeps a test from leaving the scene.
class RosterBuildScene : public BuildManager {
public:
    void ExitToHome() override {}
};

class RosterFlightScene : public GameManager {
public:
    void ExitToMainMenu() override {}
};

enum class SceneKind { Hub, Build, Flight };

// A roster of Ada, Bo and Cy in a hub, build or flight scene; the flight scene has an EVA manager.
class AstronautRoster : public testing::MenuTestScene {
protected:
    void SetUp() override {
        BuildScreens(driver);
        BuildMenus();
    }
    void TearDown() override {
        // Goes before the base class takes down its scene, so the managers and walkers made here
        // are removed first.
        Clear();
        MenuTestScene::TearDown();
    }
    AstronautManager* Make(SceneKind scene) {
        if (scene == SceneKind::Build) Object("Build")->AddComponent<RosterBuildScene>();
        if (scene == SceneKind::Flight) {
            Object("Flight")->AddComponent<RosterFlightScene>();
            Object("EVA")->AddComponent<World::EvaManager>();
        }
        auto* manager = Object("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo", "Cy"})
            manager->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
        return manager;
    }
    // An astronaut outside, out of the roster's entry of that name (none when it lacks one).
    World::Astronaut_EVA* Walker(AstronautManager& roster, const std::string& name) {
        auto* walker = Object("Walker " + name)->AddComponent<World::Astronaut_EVA>();
        // Shares the roster's entry, so marking that entry dead later also counts for the walker.
        // An unknown name gives null, as with Zed in the flight save test.
        walker->astronaut = roster.GetAstronautByName(name);
        return walker;
    }
    engine::SceneObject* Object(const std::string& name) {
        engine::SceneObject* made = engine::SceneObject::Create(name);
        made_.emplace_back(made);
        return made;
    }
    // Takes the scene's managers and walkers away again, for the next case.
    void Clear() {
        // Destroyed at once, not at a later step, because the next case builds its own managers in
        // the same test and must not find the old ones. References whose object is already gone
        // are skipped.
        for (const engine::Ref<engine::SceneObject>& made : made_)
            if (made) engine::DestroyImmediate(made.Get());
        made_.clear();
    }
    std::vector<std::string> Names(const AstronautManager& roster) const {
        std::vector<std::string> names;
        for (const auto& entry : roster.state.astronauts) names.push_back(entry->astronautName);
        return names;
    }
    // The message box's text while it is the screen shown; empty otherwise.
    std::string Message() const {
        // The check for the current screen matters: text left over from a closed message would
        // otherwise look like a new one.
        return message->IsCurrent() && message->text ? message->text->text() : std::string();
    }

    engine::HeadlessDriver driver;

private:
    std::vector<engine::Ref<engine::SceneObject>> made_;
};

TEST_F(AstronautRoster, StateFollowsTheFirstMatchingPlace) {
    struct Case {
        const char* label;
        SceneKind scene;
        // The flags are independent, so a row can put Ada in several places at once and show which
        // one wins.
        bool buildSeat, flightSeat, savedWalk, liveWalk, dead;
        AstronautState expected;
    };
    // The rows fix the order: in the build scene a build seat beats a flight seat and a saved
    // walk, and in flight a flight seat beats a live walk. Saved walks count in the hub, but in
    // flight the walkers present decide. A build seat has no effect in the hub.
    const Case cases[] = {
        {"free", SceneKind::Hub, false, false, false, false, false, AstronautState::Available},
        {"build seat in the build scene", SceneKind::Build, true, true, true, false, false,
         AstronautState::CrewBuild},
        {"build seat list outside the build scene", SceneKind::Hub, true, false, false, false, false,
         AstronautState::Available},
        {"flight seat", SceneKind::Hub, false, true, false, false, false, AstronautState::CrewWorld},
        {"flight seat beats a walk", SceneKind::Flight, false, true, false, true, false,
         AstronautState::CrewWorld},
        {"saved walk off the flight scene", SceneKind::Hub, false, false, true, false, false,
         AstronautState::EVA},
        {"saved walk ignored in flight", SceneKind::Flight, false, false, true, false, false,
         AstronautState::Available},
        {"live walk in flight", SceneKind::Flight, false, false, false, true, false, AstronautState::EVA},
        {"dead", SceneKind::Hub, false, false, false, false, true, AstronautState::Deceased},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AstronautManager* roster = Make(c.scene);
        // Written straight into the list, not through AddCrew, so a row can also fill the list of
        // a scene it is not in.
        if (c.buildSeat) roster->crew_Build.push_back("Ada");
        if (c.flightSeat) roster->state.crew_World.push_back({"Ada"});
        if (c.savedWalk) {
            Astronauts::EVA walk;
            walk.astronautName = "Ada";
            roster->state.eva.push_back(walk);
        }
        if (c.liveWalk) Walker(*roster, "Ada");
        if (c.dead) roster->GetAstronautByName("Ada")->alive = false;
        EXPECT_EQ(roster->GetAstronautState("Ada"), c.expected);
        // Bo is in none of the places, so what is set up for Ada must not change another name's
        // state.
        EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::Available);
        Clear();
    }
}

TEST_F(AstronautRoster, UnknownAndFiredNamesCountAsDeceased) {
    AstronautManager* roster = Make(SceneKind::Hub);
    EXPECT_EQ(roster->GetAstronautByName("Zed"), nullptr);
    EXPECT_FALSE(roster->AstronautExists("ada")) << "names are matched exactly";
    EXPECT_TRUE(roster->AstronautExists("Ada"));
    EXPECT_EQ(roster->GetAstronautState("Zed"), AstronautState::Deceased);
    // The entry handed out is the roster's own, so marking it dead shows in the roster.
    roster->GetAstronautByName("Bo")->alive = false;
    EXPECT_FALSE(roster->state.astronauts[1]->alive);
    EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::Deceased);

    // A second entry named Cy, so firing has to remove more than the first match. With no entry
    // left, the name reads as Deceased, like an unknown one.
    roster->state.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{"Cy", false}));
    roster->FireAstronaut("Cy");  // every entry of the name
    EXPECT_EQ(Names(*roster), (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_EQ(roster->GetAstronautState("Cy"), AstronautState::Deceased);
    roster->FireAstronaut("Zed");
    EXPECT_EQ(Names(*roster), (std::vector<std::string>{"Ada", "Bo"}));
}

TEST_F(AstronautRoster, StateTextsFollowTheSeatPickingFlag) {
    struct Case {
        AstronautState state;
        const char* picking;
        const char* plain;
    };
    // The flag changes the texts of Available and CrewBuild; without seat picking both read as
    // waiting for a mission.
    const Case cases[] = {
        {AstronautState::Available, "Available", "Awaiting mission"},
        {AstronautState::CrewBuild, "Assigned", "Awaiting mission"},
        {AstronautState::EVA, "Performing a space walk", "Performing a space walk"},
        {AstronautState::CrewWorld, "In flight", "In flight"},
        {AstronautState::Deceased, "Deceased", "Deceased"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AstronautManager::GetAstronautStateText(c.state, true), c.picking);
        EXPECT_EQ(AstronautManager::GetAstronautStateText(c.state, false), c.plain);
    }
    // 5 and -1 match none of the states in the table, and must throw instead of giving some text.
    EXPECT_THROW(AstronautManager::GetAstronautStateText(static_cast<AstronautState>(5), true),
                 std::out_of_range);
    EXPECT_THROW(AstronautManager::GetAstronautStateText(static_cast<AstronautState>(-1), false),
                 std::out_of_range);
}

TEST_F(AstronautRoster, CreatedNamesKeepLettersDigitsAndSpacesOfEveryScript) {
    AstronautManager* roster = Make(SceneKind::Hub);
    roster->state.astronauts.clear();
    struct Case {
        const char* typed;
        const char* message;  // empty when the astronaut is added
        const char* added;
    };
    // Rows build on one another: the first adds AnaLee, which the later AnaLee and Ana_Lee then
    // collide with. A name of which cleaning leaves nothing, such as !!!, is refused as invalid.
    const Case cases[] = {
        {"Ana-Lee!", "", "AnaLee"},
        {"!!!", "Invalid astronaut name", ""},
        {"", "Invalid astronaut name", ""},
        {"AnaLee", "Astronaut already exists", ""},
        {"Ana_Lee", "Astronaut already exists", ""},  // cleaned first, then compared
        {"analee", "", "analee"},                     // another letter case is another astronaut
        {"Зоя 2", "", "Зоя 2"},
        {"李 Wei-3", "", "李 Wei3"},
        {"Bo\xff\xfe", "", "Bo"},  // broken UTF-8 is dropped, not kept as bytes
        {"  ", "", "  "},          // spaces alone are kept as the filter keeps them
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        roster->CreateAstronaut(c.typed);
        EXPECT_EQ(Message(), c.message);
        if (*c.added) expected.push_back(c.added);
        EXPECT_EQ(Names(*roster), expected);
        // Otherwise a message from this row would still be on screen and be read as the next
        // row's.
        message->Close();
    }
    for (const auto& entry : roster->state.astronauts) EXPECT_TRUE(entry->alive);
}

TEST_F(AstronautRoster, CrewListsOfTheBuildAndFlightScenes) {
    {
        SCOPED_TRACE("build scene: one seat at a time");
        AstronautManager* roster = Make(SceneKind::Build);
        roster->AddCrew("Ada");
        // Adding the same name twice takes two seats in the list. The first RemoveCrew leaves one,
        // so Ada still reads as CrewBuild, and the second makes the name available.
        roster->AddCrew("Ada");
        EXPECT_TRUE(roster->state.crew_World.empty());
        roster->RemoveCrew("Ada");
        EXPECT_EQ(roster->GetAstronautState("Ada"), AstronautState::CrewBuild);
        roster->RemoveCrew("Ada");
        EXPECT_EQ(roster->GetAstronautState("Ada"), AstronautState::Available);
        roster->RemoveCrew("Ada");  // nothing left to remove
        EXPECT_TRUE(roster->crew_Build.empty());
        // The build manager has to be gone before the flight scene is made, or both would be
        // present.
        Clear();
    }
    {
        SCOPED_TRACE("flight scene: every seat at once");
        AstronautManager* roster = Make(SceneKind::Flight);
        roster->AddCrew("Cy");
        roster->AddCrew("Cy");
        roster->AddCrew("Bo");
        EXPECT_TRUE(roster->crew_Build.empty());
        EXPECT_EQ(roster->GetAstronautState("Cy"), AstronautState::CrewWorld);
        // One call clears both of Cy's seats here, unlike in the build scene, and Bo's seat must
        // survive it.
        roster->RemoveCrew("Cy");
        ASSERT_EQ(roster->state.crew_World.size(), 1u);
        EXPECT_EQ(roster->state.crew_World[0].astronautName, "Bo");
        EXPECT_EQ(roster->GetAstronautState("Cy"), AstronautState::Available);
    }
}

TEST_F(AstronautRoster, TheFlightSaveIsACopyWithoutDeadWalkers) {
    AstronautManager* roster = Make(SceneKind::Flight);
    roster->AddCrew("Cy");
    roster->state.collectedRocks["Earth"] = {3, 7};
    Walker(*roster, "Ada");
    Walker(*roster, "Bo");
    // Marked dead after the walker was made: the save leaves this walk out but keeps Bo's roster
    // entry, with alive false.
    roster->GetAstronautByName("Bo")->alive = false;  // died outside
    Walker(*roster, "Zed");                           // no roster entry at all

    const Astronauts save = roster->GetAstronautSave_Game();
    ASSERT_EQ(save.eva.size(), 1u);
    EXPECT_EQ(save.eva[0].astronautName, "Ada");
    ASSERT_EQ(save.astronauts.size(), 3u);
    // Entries are held by pointer, so copying the list alone would share them with the scene.
    // Different pointers with equal names show that the entries were copied as well.
    for (size_t i = 0; i < save.astronauts.size(); ++i) {
        EXPECT_NE(save.astronauts[i], roster->state.astronauts[i]) << "an entry of its own";
        EXPECT_EQ(save.astronauts[i]->astronautName, roster->state.astronauts[i]->astronautName);
    }
    EXPECT_FALSE(save.astronauts[1]->alive);
    ASSERT_EQ(save.crew_World.size(), 1u);
    EXPECT_EQ(save.collectedRocks.at("Earth"), (std::set<std::int64_t>{3, 7}));

    // What the scene does next leaves the save as it was.
    roster->GetAstronautByName("Ada")->alive = false;
    // Had the save shared its data with the roster, this removal and the death above would show up
    // in it.
    roster->RemoveCrew("Cy");
    EXPECT_TRUE(save.astronauts[0]->alive);
    EXPECT_EQ(save.crew_World.size(), 1u);
}

// The build scene's roster loads itself from the saving cache when it starts and writes every change to
// the open world's persistent save and the cache's copy.
TEST_F(AstronautRoster, ASelfManagedRosterLoadsAndSavesThroughTheSavingCache) {
    // Keeps astronauts enabled for this test; the override is a scoped object, so it lasts until
    // the test ends.
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    engine::testing::ScopedDataFolder data;
    testing::CareerWorld world;
    auto paths = std::make_shared<WorldReference>("Roster World");
    Base::worldBase->paths = paths;
    auto* cache = engine::SceneObject::Create("Cache")->AddComponent<SavingCache>();
    WorldSave kept = WorldSave::CreateNew("test");
    kept.astronauts.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{"Vi", true}));
    cache->SaveWorldPersistent(kept, true, true, false, false);
    // A save may still be running when the call that asked for it returns, so wait before anything
    // reads the world back.
    SavingCache::WaitForSaves();

    for (const bool self : {false, true}) {
        SCOPED_TRACE(self ? "self-managed" : "travels in its scene's save");
        auto* roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        // Set between adding the component and the step, because the roster loads when it starts
        // during that step. Without the flag it stays empty here, as no scene save fills it.
        roster->selfManageSaving = self;
        driver.Step();
        EXPECT_EQ(Names(*roster), self ? std::vector<std::string>{"Vi"} : std::vector<std::string>{});
        engine::DestroyImmediate(roster->sceneObject());
    }

    auto* roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
    roster->selfManageSaving = true;
    driver.Step();
    // The roster has loaded Vi by now. Adding AnaLee and firing Vi leaves a single name that
    // differs from the saved one, so a missed write cannot pass for success.
    roster->CreateAstronaut("Ana-Lee");
    roster->FireAstronaut("Vi");
    SavingCache::WaitForSaves();
    Astronauts written;
    ASSERT_TRUE(JsonFiles::TryLoad(paths->worldPersistentPath.GetFile(WorldSave::kAstronautsFile), written));
    ASSERT_EQ(written.astronauts.size(), 1u);
    EXPECT_EQ(written.astronauts[0]->astronautName, "AnaLee");
    StringLog log;
    const WorldSave cached = cache->LoadWorldPersistent(log, false, false);
    ASSERT_EQ(cached.astronauts.astronauts.size(), 1u);
    EXPECT_EQ(cached.astronauts.astronauts[0]->astronautName, "AnaLee");
    EXPECT_NE(cached.astronauts.astronauts[0], roster->state.astronauts[0]) << "the cache keeps its own";

    // A roster that travels in its save writes nothing itself.
    roster->selfManageSaving = false;
    // Mo joins the roster in memory, while the file must keep its one entry.
    roster->CreateAstronaut("Mo");
    SavingCache::WaitForSaves();
    ASSERT_TRUE(JsonFiles::TryLoad(paths->worldPersistentPath.GetFile(WorldSave::kAstronautsFile), written));
    EXPECT_EQ(written.astronauts.size(), 1u);
}

}  // namespace
}  // namespace Tavo
