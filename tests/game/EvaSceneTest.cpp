// A space walk from the pad in the flight scene as the scene loader loads it, astronauts switched on: the
// astronaut of a capsule's outer seat gets out, walks, jumps, flies the jet pack, plants a flag, walks back
// and climbs in again; the flag outlives a save and a load of the world.
#include "tests/game/CrewCapsuleWorld.h"
#include "tests/game/FlightManagerScene.h"

#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/app/services/CameraManager.h"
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
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class EvaSceneTest : public testing::FlightManagerScene {
protected:
    static constexpr int kOuterSeat = testing::CrewCapsuleWorld::kOuterSeat;
    static constexpr float kEmptyMass = testing::CrewCapsuleWorld::kEmptyMass;

    void SetUp() override {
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
        ASSERT_TRUE(World::EvaManager::main) << "the flight scene holds the EVA manager";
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

    // The branch a recorder records on, in the flight scene's history.
    static const Branch& BranchOf(const StatsRecorder& stats) {
        return BranchManager::main->branches.at(stats.branch);
    }
    static std::pair<int, int> ParentsOf(const StatsRecorder& stats) {
        return {BranchOf(stats).parentA, BranchOf(stats).parentB};
    }
    // The newest event of `type` in the recorder's branch; empty when there is none.
    static std::vector<std::string> LastEvent(const StatsRecorder& stats, std::string_view type) {
        const auto& events = BranchOf(stats).logEvents;
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (!it->empty() && (*it)[0] == type) return *it;
        return {};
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

    // Frames with the arrow keys held at `axis` (y up), as the arrow-key drawer writes them: the raw axes,
    // and up turned with the camera.
    void Hold(Vector2 axis, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
        for (int i = 0; i < frames && Walker(); ++i) {
            const float turn = WorldView::main->worldCamera->CameraRotationRadians();
            Walker()->arrowkeys->rawArrowkeysAxis.SetValue(axis);
            Walker()->arrowkeys->verticalAxis.SetValue({-std::sin(turn) * axis.y, std::cos(turn) * axis.y});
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

    const testing::CrewCapsuleWorld::PartsFolder crewParts;
    World::EvaManager* eva = nullptr;
    Rocket* rocket = nullptr;
    CrewModule* crew = nullptr;
    World::BuildFeatureFlags::ScopedOverride astronautsOn{World::BuildFeatureFlags::DisableAstronauts, false};
};

TEST_F(EvaSceneTest, AWalkFromThePadWithAFlagAndBack) {
    ASSERT_TRUE(rocket->stats && BranchManager::main);
    Seat& seat = crew->seats[kOuterSeat];
    ASSERT_TRUE(seat.resources);
    const Vector2 hatch = Hatch(kOuterSeat);

    // Loaded from the save: Bo in the outer seat, the capsule controlled and the player.
    EXPECT_EQ(seat.Name(), "Bo");
    EXPECT_TRUE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(PartMass(), kEmptyMass + CrewModule::kMassPerAstronaut);
    EXPECT_EQ(AstronautManager::main->GetAstronautState("Bo"), AstronautState::CrewWorld);
    EXPECT_EQ(CurrentPlayer(), rocket);

    // Out: the capsule loses its crew, control and the astronaut's mass; the astronaut is the player.
    const int rocketBranch = rocket->stats->branch;
    crew->ExitSeat(seat);
    ASSERT_EQ(eva->eva.size(), 1u);
    World::Astronaut_EVA* walker = Walker();
    ASSERT_TRUE(walker->astronaut);
    EXPECT_EQ(walker->astronaut->astronautName, "Bo");
    EXPECT_EQ(walker->astronaut.get(), AstronautManager::main->GetAstronautByName("Bo").get())
        << "the roster's own entry";
    EXPECT_EQ(CurrentPlayer(), walker);
    EXPECT_FALSE(seat.HasAstronaut());
    EXPECT_FALSE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(PartMass(), kEmptyMass);
    EXPECT_EQ(AstronautManager::main->GetAstronautState("Bo"), AstronautState::EVA);
    ASSERT_TRUE(walker->stats);
    EXPECT_EQ(ParentsOf(*walker->stats), std::pair(rocketBranch, -1)) << "the rocket's history splits";
    EXPECT_EQ(ParentsOf(*rocket->stats), std::pair(rocketBranch, -1));
    const std::vector<std::string> left = LastEvent(*walker->stats, "LeftCapsule");
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[2], "Bo");
    EXPECT_DOUBLE_EQ(walker->resources->fuelPercent.Value(), 1.0) << "the outer seat's full jet pack";

    // On Earth it steps down to the ground 3 m beside the hatch, away from the capsule, and stands.
    ASSERT_TRUE(UntilStanding(2.0f));
    EXPECT_NEAR((WalkerCentre() - hatch).Magnitude(), 3.0f, 1.5f);
    EXPECT_LT(WalkerCentre().x, hatch.x) << "the outer hatch is on the capsule's left";
    EXPECT_FALSE(walker->ragdoll);

    // Walk left for 2 s: it moves at walking speed, faces left and stays on the ground.
    const Vector2 before = WalkerCentre();
    Hold({-1, 0}, 2.0f);
    EXPECT_LT(WalkerCentre().x, before.x - 2.0f);
    EXPECT_EQ(walker->facingDirection, -1);
    EXPECT_EQ(walker->airtime, 0.0f);

    // A jump: up in the air, the jet pack silent for its first moments, then firing while up is held.
    Hold({0, 1}, 0.3f);
    EXPECT_GT(walker->airtime, 0.0f) << "up pressed on the ground jumps";
    EXPECT_EQ(walker->MaxThrusterLevel(), 0.0f);
    Hold({0, 1}, 0.4f);
    EXPECT_GT(walker->MaxThrusterLevel(), 0.0f) << "after 0.6 s in the air the jet pack works";
    Hold({0, 1}, 0.5f);
    const double fuelAfterFlight = walker->resources->fuelPercent.Value();
    EXPECT_LT(fuelAfterFlight, 1.0) << "the jet pack burns fuel";

    // Down again, gently enough to stay on its feet.
    ASSERT_TRUE(UntilStanding(20.0f));
    EXPECT_FALSE(walker->ragdoll);
    EXPECT_TRUE(walker->astronaut->alive);
    Hold({}, 0.5f);

    // A flag 1.1 m of arc from it, on the ground; a second one here is refused.
    eva->PlantFlag();
    ASSERT_EQ(eva->flags.size(), 1u);
    const World::PlantedFlag* flag = eva->flags[0].Get();
    const Double2 flagAt = flag->location->position.Value();
    EXPECT_EQ(flag->location->planet.Value(), walker->location->planet.Value());
    EXPECT_NEAR((flagAt - walker->location->position.Value()).magnitude(), 1.1, 0.6);
    EXPECT_EQ(flag->direction, walker->facingDirection);
    const std::vector<std::string> planted = LastEvent(*walker->stats, "Flag");
    ASSERT_EQ(planted.size(), 3u);
    EXPECT_NEAR(StatsRecorder::ReadDouble(planted, 2).value_or(0.0),
                std::atan2(flagAt.y, flagAt.x) * 180.0 / std::numbers::pi, 1e-3);
    eva->PlantFlag();
    EXPECT_EQ(eva->flags.size(), 1u);
    EXPECT_EQ(Toast(), "Cannot plant flag near another one");

    // Back to the capsule and in: control, mass and the jet pack's fuel go back to the seat.
    for (int i = 0; i < 20 * 60 && (WalkerCentre() - hatch).Magnitude() > 2.0f; ++i) {
        Hold({WalkerCentre().x < hatch.x ? 1.0f : -1.0f, 0}, kFrameSeconds);
        ASSERT_TRUE(Walker());
    }
    ASSERT_LE((WalkerCentre() - hatch).Magnitude(), 2.0f) << "it walks back to the hatch";
    const double fuelAtBoarding = walker->resources->fuelPercent.Value();
    const std::pair<int, int> joined{rocket->stats->branch, walker->stats->branch};
    crew->BoardSeat(seat);
    driver.Step();
    EXPECT_TRUE(eva->eva.empty());
    EXPECT_EQ(seat.Name(), "Bo");
    EXPECT_TRUE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(PartMass(), kEmptyMass + CrewModule::kMassPerAstronaut);
    EXPECT_EQ(CurrentPlayer(), rocket);
    EXPECT_EQ(ParentsOf(*rocket->stats), joined) << "the walker's history joins the rocket's";
    EXPECT_DOUBLE_EQ(seat.resources->fuelPercent.Value(), fuelAtBoarding);
    EXPECT_TRUE(AstronautManager::main->GetAstronautByName("Bo")->alive);
    EXPECT_EQ(AstronautManager::main->GetAstronautState("Bo"), AstronautState::CrewWorld);

    // Home and back: the flag stands where it was planted.
    ASSERT_NO_FATAL_FAILURE(GoHomeAndReenterWorld());
    ASSERT_NO_FATAL_FAILURE(EnterFlight());
    ASSERT_EQ(eva->flags.size(), 1u);
    EXPECT_NEAR((eva->flags[0]->location->position.Value() - flagAt).magnitude(), 0.0, 1e-3);
    EXPECT_EQ(eva->flags[0]->location->planet.Value()->codeName, "Earth");
    EXPECT_EQ(crew->seats[kOuterSeat].Name(), "Bo") << "and Bo is back in the seat";
    EXPECT_NEAR(crew->seats[kOuterSeat].resources->fuelPercent.Value(), fuelAtBoarding, 1e-9)
        << "with the jet pack as it was";
}

}  // namespace
}  // namespace Tavo
