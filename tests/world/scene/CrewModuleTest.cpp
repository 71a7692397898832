#include "src/world/scene/CrewModule.h"

#include "src/app/services/AstronautManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

class TestGameManager : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// A crew part with one inner and one external seat, a roster of two, and the engine log captured.
class CrewModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   lines.emplace_back(message);
                               });
        roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo"})
            roster->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
        engine::SceneObject* object = engine::SceneObject::Create("Capsule");
        part = object->AddComponent<Part>();
        crew = object->AddComponent<CrewModule>();
        crew->baseMass = 1.0f;
        model = engine::SceneObject::Create("Suit");
        crew->seats.resize(2);
        crew->seats[1].externalSeat = true;
        crew->seats[1].astronautModel = model;
    }
    void TearDown() override {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    bool Logged(const std::string& line) const { return std::ranges::find(lines, line) != lines.end(); }

    engine::HeadlessDriver driver;
    std::vector<std::string> lines;
    AstronautManager* roster = nullptr;
    Part* part = nullptr;
    CrewModule* crew = nullptr;
    engine::SceneObject* model = nullptr;
};

TEST_F(CrewModuleTest, WithAstronautsOffASavedCrewLoadsEmptyAndTheCapsuleControls) {
    crew->needsCrewForControl.SetValue(true);
    crew->seats[0].astronaut.SetValue(std::string("Ada"));
    crew->seats[1].astronaut.SetValue(std::string("Zed"));  // not in the roster
    crew->Initialize();
    EXPECT_FALSE(crew->HasCrew());
    EXPECT_FALSE(crew->needsCrewForControl.Value());
    EXPECT_TRUE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.0f);
    EXPECT_TRUE(Logged("Astronaut Zed is not available"));
    EXPECT_FALSE(Logged("Astronaut Ada is not available"));
}

TEST_F(CrewModuleTest, SeatsTrackMassAndTheExternalModel) {
    crew->Initialize();
    model->SetActive(false);
    crew->SetAstronaut(crew->seats[1], "Bo");
    EXPECT_TRUE(crew->HasCrew());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.2f);
    EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::CrewWorld);
    crew->SetAstronaut(crew->seats[0], "Ada");
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.4f);
}

TEST_F(CrewModuleTest, ACrewLostWithItsVehicleInFlightIsDead) {
    engine::SceneObject::Create("Flight")->AddComponent<TestGameManager>();
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada");
    engine::DestroyImmediate(crew->sceneObject());
    EXPECT_TRUE(roster->state.crew_World.empty());
    EXPECT_FALSE(roster->GetAstronautByName("Ada")->alive);
    EXPECT_TRUE(roster->GetAstronautByName("Bo")->alive);
}

TEST_F(CrewModuleTest, EmptyingSeatsLeavesTheRosterAlive) {
    engine::SceneObject::Create("Flight")->AddComponent<TestGameManager>();
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada");
    crew->EmptySeats();
    engine::DestroyImmediate(crew->sceneObject());
    EXPECT_TRUE(roster->GetAstronautByName("Ada")->alive);
}

}  // namespace
}  // namespace Tavo
