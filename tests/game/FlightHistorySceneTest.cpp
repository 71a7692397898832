// A capsule rocket's flight in the flight scene over the built-in solar system, its locations scripted
// sample by sample: lift-off, the 1 and 10 km marks, staging, a low orbit, re-entry and the landing go
// into the flight history and the challenges; a save and load restore both and drop the lost stage's
// branch; the end of the mission replays the log with its rewards.

#include "tests/game/FlightManagerScene.h"

#include "src/app/services/WorldBaseManager.h"
#include "src/career/challenges/Challenge.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/Part.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/JointGroup.h"
#include "src/world/RocketManager.h"
#include "src/world/WorldLocation.h"
#include "src/logs/LogEventTracker.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/app/services/WorldTime.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/WorldMode.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::EndMissionMenu;

class FlightHistorySceneTest : public testing::FlightManagerScene {
protected:
    // The location `height` m above the launch pad's spot on Earth (above the radius), moving `up` m/s
    // away from the centre and `along` m/s sideways.
    Location Above(double height, double up, double along) const {
        const Planet& earth = *Base::planetLoader->spaceCenter.Planet();
        const Double2 u = pad.position.normalized();
        const Double2 side(-u.y, u.x);
        return Location(WorldTime::main->worldTime, &const_cast<Planet&>(earth),
                        u * (earth.Radius() + height), u * up + side * along);
    }
    // One sample of the rocket's recorder there, a second of world time after the last.
    static void Sample(Rocket& rocket, const Location& at) {
        rocket.location->SetValue(at);
        rocket.stats->Sample();
    }
    void Tick() { WorldTime::main->worldTime += 1.0; }
    static std::string Toast() {
        return MsgDrawer::main && MsgDrawer::main->text ? MsgDrawer::main->text->Text() : std::string();
    }
    static void ClearToast() {
        if (MsgDrawer::main && MsgDrawer::main->text) MsgDrawer::main->text->SetText("");
    }
    // Item 0 and items 2 on of each record of the branch.
    std::vector<std::vector<std::string>> Kinds(int id) const {
        std::vector<std::vector<std::string>> out;
        for (std::vector<std::string> record : BranchManager::main->branches.at(id).logEvents) {
            if (record.size() > 1) record.erase(record.begin() + 1);
            if (record[0] == "Landed" && record.size() > 2) record.resize(2);  // the angle is the pad's
            out.push_back(std::move(record));
        }
        return out;
    }
    struct DroppedLines final : MsgLogger {
        void Log(std::string_view) override {}
    };
    Location pad;
};

TEST_F(FlightHistorySceneTest, AFlightToOrbitAndBackIsRecordedRestoredAndLogged) {
    settings.mode.mode = WorldMode::Mode::Career;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The challenges, as entering a world builds them.
    worldBase->challengesArray = Challenge::CreateChallenges();
    for (const std::shared_ptr<Challenge>& challenge : worldBase->challengesArray)
        worldBase->challenges.insert_or_assign(challenge->id, challenge);
    pad = Base::planetLoader->spaceCenter.LaunchPadLocation();
    WorldSave save = WorldSave::CreateNew("test");
    save.state.playerAddress = "Rocket:0";
    save.rockets = std::make_shared<std::vector<RocketSave>>(std::vector<RocketSave>{
        RocketAt("Kestrel", {0, 0}, {"Fuel Tank_0_0", "Capsule_0_0"}), RocketAt("Other", {40, 0})});
    cache->SaveWorldPersistent(save, false, true, false, false);
    SavingCache::WaitForSaves();
    ASSERT_NO_FATAL_FAILURE(LoadFlightScene(false));
    ASSERT_EQ(GameManager::main->rockets.size(), 2u);
    Rocket& kestrel = *GameManager::main->rockets[0];
    Rocket& other = *GameManager::main->rockets[1];
    ASSERT_TRUE(kestrel.stats && other.stats && kestrel.isPlayer.Value());
    const int launch = kestrel.stats->branch;
    const Double2 standing = kestrel.location->position.Value();
    EXPECT_TRUE(kestrel.stats->tracker.landed) << "a new root on the pad";
    EXPECT_FALSE(kestrel.stats->HasFlown());

    // Lift-off, then the 1 km and 10 km marks: toasts for the player's rocket only.
    Tick();
    Sample(kestrel, Above(400, 60, 5));
    EXPECT_TRUE(kestrel.stats->HasFlown());
    Tick();
    ClearToast();
    Sample(other, Above(1500, 60, 5));
    EXPECT_EQ(Toast(), "") << "not the player's";
    Sample(kestrel, Above(1500, 60, 5));
    EXPECT_EQ(Toast(), "Reached 1000m altitude");
    Tick();
    Sample(kestrel, Above(10500, 300, 5));
    EXPECT_EQ(Toast(), "Reached 10km altitude");
    Tick();
    Sample(kestrel, Above(20000, 300, 5));
    EXPECT_EQ(Kinds(launch), (std::vector<std::vector<std::string>>{{"Landed", "False"},
                                                                    {"Orbit", "Sub"},
                                                                    {"Height", "1000"},
                                                                    {"Height", "5000"},
                                                                    {"Height", "10000"},
                                                                    {"Height", "15000"},
                                                                    {"Atmosphere", "Upper"}}));
    const auto launchProgress = kestrel.stats->challengeRecorder.progress;
    ASSERT_FALSE(launchProgress.empty()) << "Liftoff_0's first step is done";

    // Staging: the tank and the capsule go on as two rockets on two new branches, each from the state
    // and progress of the flight so far.
    Part* top = kestrel.partHolder->parts.back();  // the capsule, stacked on the tank
    bool split = false;
    Rocket* child = nullptr;
    JointGroup::DestroyJoint(kestrel.jointsGroup.joints.front(), kestrel, split, child);
    ASSERT_TRUE(split && child);
    const auto holds = [top](const Rocket& rocket) {
        return std::find(rocket.partHolder->parts.begin(), rocket.partHolder->parts.end(), top) !=
               rocket.partHolder->parts.end();
    };
    ASSERT_NE(holds(kestrel), holds(*child));
    Rocket& capsule = holds(kestrel) ? kestrel : *child;
    Rocket& tank = &capsule == &kestrel ? *child : kestrel;
    for (Rocket* piece : {&capsule, &tank}) {
        ASSERT_TRUE(piece->stats);
        EXPECT_EQ(BranchManager::main->branches.at(piece->stats->branch).parentA, launch);
        EXPECT_EQ(piece->stats->tracker.atmosphere, State_Atmosphere::Upper);
        EXPECT_EQ(piece->stats->tracker.lastHeight, 20000.0);
        EXPECT_EQ(piece->stats->challengeRecorder.progress, launchProgress);
    }
    EXPECT_EQ(child->stats->branch, kestrel.stats->branch + 1);
    World::PlayerController::main->player.SetValue(&capsule);
    const int flight = capsule.stats->branch;

    // A low orbit, out of the air.
    const Planet& earth = *Base::planetLoader->spaceCenter.Planet();
    const double r = earth.OrbitRadius() * 1.2;
    Tick();
    ClearToast();
    Sample(capsule, Above(r - earth.Radius(), 0, std::sqrt(earth.mass / r)));
    EXPECT_EQ(capsule.stats->tracker.orbit, State_Orbit::Low);
    EXPECT_EQ(Toast(), "Passed the Karman line, leaving the atmosphere and reaching space")
        << "the layer's toast comes after the orbit's";

    // Re-entry: heated while falling, peaking at 1200 °C, closed once cool.
    Part* hull = capsule.partHolder->parts.front();
    hull->SetTemperature(900.0f);
    Tick();
    Sample(capsule, Above(20000, -1500, 500));
    hull->SetTemperature(1200.0f);
    Tick();
    Sample(capsule, Above(5000, -300, 10));
    hull->SetTemperature(5.0f);
    Tick();
    Sample(capsule, Above(1000, -100, 10));
    EXPECT_FALSE(capsule.stats->tracker.reentryEvent);

    // The landing, on the pad.
    hull->SetTemperature(-std::numeric_limits<float>::infinity());
    Tick();
    Sample(capsule,
           Location(WorldTime::main->worldTime, pad.planet, standing + pad.position.normalized() * 2.0, {}));
    EXPECT_EQ(Kinds(flight), (std::vector<std::vector<std::string>>{{"Orbit", "Low"},
                                                                    {"Atmosphere", "Outside"},
                                                                    {"Orbit", "Sub"},
                                                                    {"Atmosphere", "Upper"},
                                                                    {"Reentry", "1200"},
                                                                    {"Atmosphere", "Lower"},
                                                                    {"Landed", "True"},
                                                                    {"Orbit", "None"}}));
    const auto flownProgress = capsule.stats->challengeRecorder.progress;
    const auto flownCompleted = capsule.stats->challengeRecorder.completed;
    ASSERT_FALSE(flownCompleted.empty()) << "Liftoff_0: up and back on Earth";

    // The tank is lost; save and load: the capsule's history and progress come back, the tank's go.
    const int lost = tank.stats->branch;
    RocketManager::DestroyRocket(tank, DestructionReason::TerrainCollision);
    driver.Step();
    DroppedLines dropped;
    World::FlightGameManager::main->LoadSave(World::FlightGameManager::main->CreateWorldSave(), false,
                                             dropped);
    driver.Step();
    ASSERT_EQ(GameManager::main->rockets.size(), 2u) << "the capsule and the other rocket";
    Rocket* restored = nullptr;
    for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
        if (rocket && rocket->rocketName == "Kestrel") restored = rocket.Get();
    ASSERT_NE(restored, nullptr);
    const StatsTracker& t = restored->stats->tracker;
    EXPECT_EQ(restored->stats->branch, flight);
    EXPECT_TRUE(t.landed);
    EXPECT_EQ(t.orbit, State_Orbit::None);
    EXPECT_EQ(t.previousOrbit, State_Orbit::Sub);
    EXPECT_EQ(t.atmosphere, State_Atmosphere::Lower);
    EXPECT_EQ(restored->stats->challengeRecorder.progress, flownProgress);
    EXPECT_EQ(restored->stats->challengeRecorder.completed, flownCompleted);
    EXPECT_FALSE(BranchManager::main->branches.contains(lost)) << "lost debris";
    EXPECT_TRUE(BranchManager::main->branches.contains(launch));

    // The end of the mission replays the capsule's history into its log, with the rewards.
    ASSERT_TRUE(EndMissionMenu::main);
    std::vector<std::pair<std::string, double>> log;
    for (const LogEventTracker::Entry& entry :
         EndMissionMenu::main->GetMissionLog(restored->stats->branch, restored->location->Value()))
        log.emplace_back(entry.text, entry.reward);
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>>{
                       {"Reached 1000m altitude", 10},
                       {"Reached 5km altitude", 10},
                       {"Reached 10km altitude", 15},
                       {"Reached 15km altitude", 20},
                       {"Reached low Earth orbit", 60},
                       {"Passed the Karman line, leaving the atmosphere and reaching space", 50},
                       {"Reentered Earth's atmosphere, max temperature 1200\u00B0C", 0},
                       {"Landed on the surface of the Earth", 50},
                       {"Safely returned to the Earth", 0}}))
        << "the tank's branch is gone, and the staging logs nothing";
}

}  // namespace
}  // namespace Tavo
