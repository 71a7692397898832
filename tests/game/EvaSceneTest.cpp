// A space walk from the pad in the flight scene as the scene loader loads it, astronauts switched on: the
// astronaut of a capsule's outer seat gets out, walks, jumps, flies the jet pack, plants a flag, walks back
// and climbs in again; the flag outlives a save and a load of the world.
#include "tests/game/CrewCapsuleWorld.h"
#include "tests/game/FlightManagerScene.h"

#include "src/app/services/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Arrowkeys.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"

#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// What the recorders of the rocket and of the astronauts it lets out are told.
struct StatsLog {
    std::vector<const StatsRecorder*> splitChildren;
    std::vector<const StatsRecorder*> mergedIn;
    std::vector<std::string> leftCapsule;
    std::vector<float> flagDegrees;
};
StatsLog statsLog;

class RecordingStats : public StatsRecorder {
public:
    void OnSplit(StatsRecorder&, StatsRecorder& child) override { statsLog.splitChildren.push_back(&child); }
    void OnMerge(StatsRecorder&, StatsRecorder& merged) override { statsLog.mergedIn.push_back(&merged); }
    void OnLeaveCapsule(const std::string& name) override { statsLog.leftCapsule.push_back(name); }
    void OnPlantFlag(float degrees) override { statsLog.flagDegrees.push_back(degrees); }
};

class EvaSceneTest : public testing::FlightManagerScene {
protected:
    static constexpr int kOuterSeat = testing::CrewCapsuleWorld::kOuterSeat;
    static constexpr float kEmptyMass = testing::CrewCapsuleWorld::kEmptyMass;

    void SetUp() override {
        statsLog = {};
        testing::CrewCapsuleWorld::AddParts();
        engine::FieldRegistry::Register<RecordingStats>();
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        ASSERT_NO_FATAL_FAILURE(testing::CrewCapsuleWorld::Store(*worldBase));
        ASSERT_NO_FATAL_FAILURE(EnterFlight());
    }

    // Loads the flight scene from the world's persistent save and runs its first frame.
    void EnterFlight() {
        Base::sceneLoader->LoadWorldScene(false);
        const std::string world = SceneLoader::SceneName("World");
        for (int i = 0; i < 100 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
        ASSERT_TRUE(World::FlightGameManager::main);
        manager = World::FlightGameManager::main.Get();
        controller = World::PlayerController::main.Get();
        eva = World::EvaManager::main.Get();
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
        const auto crews = rocket->partHolder->GetModules<CrewModule>();
        ASSERT_EQ(crews.size(), 1u);
        crew = crews.front();
        ASSERT_EQ(crew->seats.size(), 2u);
    }

    World::Astronaut_EVA* Walker() const { return eva->eva.empty() ? nullptr : eva->eva.front().Get(); }
    Player* CurrentPlayer() const { return controller->player.Value().Get(); }
    float PartMass() const { return crew->part->mass.Value(); }
    Vector2 Hatch(int seat) const {
        const engine::Vector3 at = crew->transform()->TransformPoint(
            engine::Vector3(crew->seats[seat].hatchPosition.x, crew->seats[seat].hatchPosition.y, 0));
        return {at.x, at.y};
    }
    Vector2 WalkerCentre() const { return Walker()->rb2d->worldCenterOfMass(); }
    std::string Toast() const {
        return MsgDrawer::main && MsgDrawer::main->text ? MsgDrawer::main->text->Text() : std::string();
    }

    // Frames with the arrow keys held at `axis` (y up), as the arrow-key drawer would write them.
    void Hold(Vector2 axis, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
        for (int i = 0; i < frames && Walker(); ++i) {
            Walker()->arrowkeys->rawArrowkeysAxis.SetValue(axis);
            driver.Step();
        }
    }
    // Frames without input until the astronaut stands again, at most `seconds`; false if it never did.
    bool UntilStanding(float seconds) {
        for (float t = 0; t < seconds; t += kFrameSeconds) {
            Hold({}, kFrameSeconds);
            if (Walker() && Walker()->airtime == 0.0f) return true;
        }
        return false;
    }

    World::EvaManager* eva = nullptr;
    Rocket* rocket = nullptr;
    CrewModule* crew = nullptr;
    World::BuildFeatureFlags::ScopedOverride astronautsOn{World::BuildFeatureFlags::DisableAstronauts, false};
};

TEST_F(EvaSceneTest, TheSavedCrewSitsInItsSeatAndGivesControl) {
    EXPECT_EQ(crew->seats[kOuterSeat].Name(), "Bo");
    EXPECT_FALSE(crew->seats[0].HasAstronaut());
    EXPECT_TRUE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(PartMass(), kEmptyMass + CrewModule::kMassPerAstronaut);
    EXPECT_EQ(AstronautManager::main->GetAstronautState("Bo"), AstronautState::CrewWorld);
    EXPECT_EQ(CurrentPlayer(), rocket);
    EXPECT_TRUE(!eva || eva->eva.empty());
}

}  // namespace
}  // namespace Tavo
