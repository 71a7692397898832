#include "src/career/AstronautManager.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace Tavo {
namespace {

class TestBuildManager : public BuildManager {
public:
    void ExitToHome() override {}
};

class TestGameManager : public GameManager {
public:
    void ExitToMainMenu() override {}
};

enum class SceneKind { Hub, Build, Flight };

class AstronautRoster : public ::testing::Test {
protected:
    AstronautManager* Make(SceneKind scene) {
        if (scene == SceneKind::Build) engine::SceneObject::Create("Build")->AddComponent<TestBuildManager>();
        if (scene == SceneKind::Flight)
            engine::SceneObject::Create("Flight")->AddComponent<TestGameManager>();
        auto* manager = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo", "Cy"})
            manager->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
        return manager;
    }
    void TearDown() override {
        AstronautManager::HasLiveEva = [](std::string_view) { return false; };
    }
};

TEST_F(AstronautRoster, StateFollowsTheFirstMatchingPlace) {
    struct Case {
        const char* label;
        SceneKind scene;
        bool buildSeat, flightSeat, savedWalk, liveWalk, dead;
        AstronautState expected;
    };
    const Case cases[] = {
        {"free", SceneKind::Hub, false, false, false, false, false, AstronautState::Available},
        {"build seat in the build scene", SceneKind::Build, true, true, true, false, false,
         AstronautState::CrewBuild},
        {"build seat list outside the build scene", SceneKind::Hub, true, false, false, false, false,
         AstronautState::Available},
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
        engine::HeadlessDriver sceneDriver;
        AstronautManager* roster = Make(c.scene);
        if (c.buildSeat) roster->crew_Build.push_back("Ada");
        if (c.flightSeat) roster->state.crew_World.push_back({"Ada"});
        if (c.savedWalk) {
            Astronauts::EVA walk;
            walk.astronautName = "Ada";
            roster->state.eva.push_back(walk);
        }
        AstronautManager::HasLiveEva = [&](std::string_view name) { return c.liveWalk && name == "Ada"; };
        if (c.dead) roster->GetAstronautByName("Ada")->alive = false;
        EXPECT_EQ(roster->GetAstronautState("Ada"), c.expected);
        EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::Available);
    }
}

TEST_F(AstronautRoster, UnknownNamesHaveNoEntryAndCountAsDeceased) {
    engine::HeadlessDriver driver;
    AstronautManager* roster = Make(SceneKind::Hub);
    EXPECT_EQ(roster->GetAstronautByName("Zed"), nullptr);
    EXPECT_EQ(roster->GetAstronautByName("ada"), nullptr);  // names are matched exactly
    EXPECT_EQ(roster->GetAstronautState("Zed"), AstronautState::Deceased);
    // The entry handed out is the roster's own, so marking it dead shows in the roster.
    roster->GetAstronautByName("Bo")->alive = false;
    EXPECT_FALSE(roster->state.astronauts[1]->alive);
    EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::Deceased);
}

TEST_F(AstronautRoster, BuildSceneCrewCountsEachSeat) {
    engine::HeadlessDriver driver;
    AstronautManager* roster = Make(SceneKind::Build);
    roster->AddCrew("Ada");
    roster->AddCrew("Ada");
    EXPECT_TRUE(roster->state.crew_World.empty());
    roster->RemoveCrew("Ada");
    EXPECT_EQ(roster->GetAstronautState("Ada"), AstronautState::CrewBuild);
    roster->RemoveCrew("Ada");
    EXPECT_EQ(roster->GetAstronautState("Ada"), AstronautState::Available);
    roster->RemoveCrew("Ada");  // nothing left to remove
    EXPECT_TRUE(roster->crew_Build.empty());
}

TEST_F(AstronautRoster, FlightCrewLeavesAllSeatsAtOnce) {
    engine::HeadlessDriver driver;
    AstronautManager* roster = Make(SceneKind::Flight);
    roster->AddCrew("Cy");
    roster->AddCrew("Cy");
    roster->AddCrew("Bo");
    EXPECT_TRUE(roster->crew_Build.empty());
    EXPECT_EQ(roster->GetAstronautState("Cy"), AstronautState::CrewWorld);
    roster->RemoveCrew("Cy");
    ASSERT_EQ(roster->state.crew_World.size(), 1u);
    EXPECT_EQ(roster->state.crew_World[0].astronautName, "Bo");
    EXPECT_EQ(roster->GetAstronautState("Cy"), AstronautState::Available);
}

}  // namespace
}  // namespace Tavo
