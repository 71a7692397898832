// The whole game from its own start, headless, driven as a player drives it: the home screen, a new
// Sandbox world, the example "Staged Rocket" launched, flown to orbit by a small pilot through the key
// bindings and the HUD, a full period on rails, a transfer planned to the Moon and warped to, the deorbit,
// the capsule's re-entry and landing, and the recovery. A Career world then flies a suborbital hop.
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/WorldMode.h"
#include "tests/game/EndToEndFlight.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace Tavo {
namespace {

using GameEndToEndTest = testing::EndToEndFlight;

TEST_F(GameEndToEndTest, ASandboxFlightToOrbitTowardsTheMoonAndBack) {
    ASSERT_NO_FATAL_FAILURE(OpenNewWorld("Sandbox", "Normal"));
    ASSERT_EQ(Base::worldBase->settings->mode.mode, WorldMode::Mode::Sandbox);
    ASSERT_EQ(Base::worldBase->settings->difficulty.difficulty, DifficultyLevel::Normal);
    ASSERT_NO_FATAL_FAILURE(LaunchExample(TranslationState::current().Stages().ToText()));
    ASSERT_EQ(designParts, 9u);
    ASSERT_NO_FATAL_FAILURE(FlyToOrbit());
    ASSERT_NO_FATAL_FAILURE(CheckOrbit());
    ASSERT_NO_FATAL_FAILURE(FullPeriodOnRails());
    ASSERT_NO_FATAL_FAILURE(TransferToTheMoon());
    ASSERT_NO_FATAL_FAILURE(DeorbitAndLand());
    ASSERT_NO_FATAL_FAILURE(EndMissionAndRecover());
    // Each once: the difficulty's height milestones, the Karman line, a low orbit, the landing.
    std::set<LogId> reached{{LogType::Atmosphere, 3, "Earth"}, {LogType::Orbit, 0, "Earth"},
                            {LogType::Landed, 0, "Earth"}};
    for (const int milestone : Base::worldBase->settings->difficulty.AltitudeMilestones())
        reached.insert({LogType::Height, milestone, std::nullopt});
    ExpectWorldLogs(reached);
    FinishWithFinalState();
}

}  // namespace
}  // namespace Tavo
