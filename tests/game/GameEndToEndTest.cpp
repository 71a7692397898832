// The whole game from its own start, headless, driven as a player drives it: the home screen, a new
// Sandbox world, the example "Staged Rocket" launched, flown to orbit by a small pilot through the key
// bindings and the HUD, a full period on rails, a transfer planned to the Moon and warped to, the deorbit,
// the capsule's re-entry and landing, and the recovery. A Career world then flies a suborbital hop.
#include "src/builds/BuildGridSize.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/WorldMode.h"
#include "tests/game/EndToEndFlight.h"

#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace Tavo {
namespace {

using GameEndToEndTest = testing::EndToEndFlight;

TEST_F(GameEndToEndTest, ASandboxFlightToOrbitTowardsTheMoonAndBack) {
    ASSERT_NO_FATAL_FAILURE(FlyTheSandboxMission());
    // Each once: the difficulty's height milestones, the Karman line, a low orbit, the landing.
    std::set<LogId> reached{{LogType::Atmosphere, 3, "Earth"}, {LogType::Orbit, 0, "Earth"},
                            {LogType::Landed, 0, "Earth"}};
    for (const int milestone : Base::worldBase->settings->difficulty.AltitudeMilestones())
        reached.insert({LogType::Height, milestone, std::nullopt});
    ExpectWorldLogs(reached);
    EXPECT_TRUE(std::ranges::all_of(missionRewards, [](const std::string& reward) { return reward.empty(); }))
        << "a sandbox shows no rewards";
    FinishWithFinalState();
}

// What a height milestone pays, whatever the difficulty's milestones are.
double HeightReward(int milestone) {
    return milestone == 15000 ? 20.0 : milestone == 10000 ? 15.0 : 10.0;
}

TEST_F(GameEndToEndTest, ACareerHopOnTheStartingPartsIsPaidForWhatItReachedAndTheHubShowsIt) {
    Tavo_Translation& texts = TranslationState::current();
    const auto fundsText = [&texts](double funds) {
        return std::string(texts.Funds_Text().InjectText(Units::FormatMoney(funds), "funds"));
    };
    ASSERT_NO_FATAL_FAILURE(OpenNewCareer("Normal"));
    ASSERT_EQ(Base::worldBase->settings->mode.mode, WorldMode::Mode::Career);
    ASSERT_NE(HubSceneManager::main, nullptr);
    ASSERT_FALSE(HubSceneManager::main->fundsTexts.empty());
    const double startFunds = CareerManager::main->state->funds;
    EXPECT_EQ(startFunds, 0.0) << "a new career starts with nothing";
    EXPECT_EQ(HubSceneManager::main->fundsTexts.front()->Text(), fundsText(startFunds));
    Reached("career hub");

    // The starting parts, bottom to top, each dragged from the picker.
    ASSERT_NO_FATAL_FAILURE(EnterBuildFromHub());
    const float x = manager->buildGridSize->centerX;
    float bottom = 2;
    for (const char* part : {"Engine Hawk", "Fuel Tank", "Capsule", "Parachute"}) {
        ASSERT_NO_FATAL_FAILURE(DragFromPicker(part, {x, bottom}));
        engine::Rect bounds;
        ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, ActiveParts()));
        bottom = bounds.yMax();
    }
    ASSERT_EQ(ActiveParts().size(), 4u) << "a part did not join the rocket";
    Reached("career build");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Launch Button"));
    EXPECT_EQ(manager->warnings(), "");
    ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
    driver.StepFrames(5);
    ASSERT_NE(Player(), nullptr);
    Reached("career pad");
    earth = &PlanetNamed("Earth");
    atmosphere = earth->AtmosphereHeightPhysics();

    ASSERT_NO_FATAL_FAILURE(HopAndLand());
    EXPECT_GE(landedParts, 2u) << "the capsule and its chute came down";
    const double lowerAir = atmosphere * earth->data.atmospherePhysics->upperAtmosphere;
    ASSERT_GT(peakHeight, lowerAir) << "the hop stayed in the lower air";
    ASSERT_NO_FATAL_FAILURE(EndMissionAndRecover());

    // Paid for each first: the milestones passed, the Karman line if crossed, the landing at home. There
    // is no launch cost, and the recovery itself pays nothing.
    double earned = 50.0 * earth->RewardMultiplier();
    std::set<LogId> reached{{LogType::Landed, 0, "Earth"}};
    for (const int milestone : Base::worldBase->settings->difficulty.AltitudeMilestones())
        if (peakHeight > milestone) {
            earned += HeightReward(milestone);
            reached.insert({LogType::Height, milestone, std::nullopt});
        }
    if (peakHeight > atmosphere) {
        earned += 50.0;
        reached.insert({LogType::Atmosphere, 3, "Earth"});
    }
    // A part broken on touchdown is a crash, which pays nothing; a part lost to the heat of the fall is not.
    const LogId crash{LogType::Crash, 0, "Earth"};
    if (landedParts < 4 && worldAfterMission.completeLogs.contains(crash)) reached.insert(crash);
    EXPECT_EQ(worldAfterMission.career->funds - startFunds, earned) << "peak " << peakHeight;
    ASSERT_FALSE(missionRewards.empty());
    EXPECT_EQ(missionRewards.back(), "\nTotal funds:\n" + Units::FormatMoney(earned)) << "shown is paid";
    EXPECT_EQ(CareerManager::main->state->funds, worldAfterMission.career->funds);
    EXPECT_EQ(HubSceneManager::main->fundsTexts.front()->Text(), fundsText(startFunds + earned));
    std::set<LogId> logs = worldAfterMission.completeLogs;
    std::erase_if(logs, [](const LogId& id) { return id.type == LogType::Reentry; });  // pays nothing
    EXPECT_EQ(logs, reached);
    Reached("career hub with the new funds");
    FinishWithFinalState();
}

}  // namespace
}  // namespace Tavo
