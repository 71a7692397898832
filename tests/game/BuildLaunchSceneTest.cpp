// The launch checks of the build scene over the game's own parts, in the scene loaded from its template.
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/parts/Units.h"
#include "src/parts/modules/ControlModule.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/career/CareerManager.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/game/CrewCapsuleWorld.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using Flags = World::BuildFeatureFlags;

// Expected texts come from the translation loaded at the moment of the call, so most comparisons
// follow the current language instead of fixed English.
Tavo_Translation& Texts() {
    return TranslationState::current();
}

constexpr const char* kCapsule = "Capsule_0_0";
constexpr const char* kParachute = "Parachute_0_0";
constexpr const char* kTank = "Fuel Tank_0_0";
constexpr const char* kEngine = "Engine Hawk_0_0";
constexpr const char* kShield = "Heat Shield_0_0";

// A rocket that passes every check: an engine under a tank, a capsule with a parachute on top.
const std::vector<std::string> kGoodRocket{kEngine, kTank, kCapsule, kParachute};

// Shared readers for the launch checks. A test opens the scene with OpenBuild, places parts with
// Design and calls Launch, then looks at what came of it: the fuel popup, the text in warnings(),
// an open dialog, or LaunchAsked() once the scene loader has been told to launch.
class BuildLaunchSceneTest : public testing::BuildSceneGame {
protected:
    std::string LaunchText() const {
        return manager->launchButton->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text();
    }
    bool PopupShown() const { return manager->noFuelSourcePopup->sceneObject()->activeSelf(); }
    // The warnings dialog's text, empty while none is open.
    std::string Dialog() const {
        const std::vector<std::string> texts = MenuTexts();
        // front() on an empty vector is undefined, so a closed dialog reads as an empty string and
        // a comparison with the expected text simply fails.
        return texts.empty() ? std::string() : texts.front();
    }
};

TEST_F(BuildLaunchSceneTest, ASoundRocketLaunchesAtOnceWithTheLaunchFlagAndSavesItsDesign) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kGoodRocket);
    manager->Launch();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(manager->warnings(), "");
    EXPECT_TRUE(LaunchAsked());
    std::optional<Blueprint> saved;
    StringLog log;
    // OpenBuild was given no design in progress, so the four parts found in this save must come
    // from the rocket placed above.
    ASSERT_TRUE(Base::saver->TryLoadBuildPersistent(log, saved, false));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->parts.size(), kGoodRocket.size());
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // at least one entry by then.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildLaunchSceneTest, TheBasicExampleRocketLaunchesWithoutAWarningEvenFromTheSecondStartOn) {
    // One earlier start makes this the second start, from which a missing heat shield can be
    // warned about. The example rocket therefore has to pass that check as well.
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, 1));
    ASSERT_FALSE(manager->exampleRockets.empty());
    ASSERT_EQ(manager->exampleRockets.front().rocketName.TranslatableName, "Basic_Rocket");
    manager->LoadExampleRocket(manager->exampleRockets.front());
    // The frame lets the loaded rocket settle before its parts and statistics are read.
    driver.Step();
    ASSERT_FALSE(ActiveParts().empty());
    manager->Launch();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(manager->warnings(), "");
    EXPECT_TRUE(LaunchAsked());
}

TEST_F(BuildLaunchSceneTest, AnUnfedEnginePointsThePopupAtItOnceThenLetsTheNextPressThroughUntilItHides) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    // The upper engine has nothing above it: it is the one found.
    Design({kEngine, kTank, kEngine, kCapsule, kParachute});
    // Parts are stacked bottom to top, so index 2 is the upper engine. The engine at index 0 has
    // the tank above it and counts as fed.
    Part* unfed = ActiveParts()[2];
    const float distance = manager->buildCamera->CameraDistance();
    manager->Launch();
    ASSERT_TRUE(PopupShown());
    // This must hold before the position is dereferenced in the next check, hence an assertion
    // that ends the test.
    ASSERT_TRUE(manager->noFuelSourcePosition);
    EXPECT_EQ(*manager->noFuelSourcePosition, unfed->transform()->position().XY());
    EXPECT_EQ(LaunchText(), Texts().Launch_Anyway_Button().ToText());
    EXPECT_FALSE(LaunchAsked());
    EXPECT_NE(manager->buildCamera->CameraDistance(), distance) << "the camera frames the engine";

    // Real time: a menu that pauses the game does not hold the popup.
    engine::Time::SetTimeScale(0);
    // The popup is timed by frames: after about 3.9 seconds it must still be up, and 0.3 seconds
    // later, at about 4.2, it must be gone. The casts round down to whole frames.
    for (int i = 0; i < static_cast<int>(3.9f / kFrameSeconds); ++i) driver.Step();
    EXPECT_TRUE(manager->noFuelSourcePosition);
    for (int i = 0; i < static_cast<int>(0.3f / kFrameSeconds); ++i) driver.Step();
    EXPECT_FALSE(manager->noFuelSourcePosition);
    EXPECT_EQ(LaunchText(), Texts().Launch_Button().ToText());
    // The time scale is global state. The checks since it was set to zero are expectations, which
    // do not return early, so this line is reached even when one of them fails.
    engine::Time::SetTimeScale(1);

    // Shown again, a second press skips the fuel check and launches.
    manager->Launch();
    ASSERT_TRUE(manager->noFuelSourcePosition);
    // While the position is set the popup counts as shown, and this press goes past the fuel
    // check. Once it has hidden, as above, the next press starts with the check again.
    manager->Launch();
    EXPECT_TRUE(LaunchAsked());
}

TEST_F(BuildLaunchSceneTest, TheFuelCheckFindsTheFirstUnfedEngineAndSkipsRocketsOfAHundredParts) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    struct Case {
        int tanks;  // between the two unfed engines at the bottom and the fed engine
        bool popup;
    };
    // Two unfed engines on top of each other, then tanks, then a fed engine under the last tank: 99 and
    // 100 parts with the capsule and parachute.
    for (const Case c : {Case{92, true}, Case{93, false}}) {
        SCOPED_TRACE(c.tanks);
        std::vector<std::string> rocket{kEngine, kEngine};
        rocket.insert(rocket.end(), 2, kShield);
        rocket.push_back(kEngine);
        rocket.insert(rocket.end(), c.tanks, kTank);
        rocket.push_back(kCapsule);
        rocket.push_back(kParachute);
        Design(rocket);
        // Seven parts surround the tanks: three engines, two heat shields, the capsule and the
        // parachute. So 92 tanks give 99 parts and 93 give 100.
        ASSERT_EQ(static_cast<int>(ActiveParts().size()), c.tanks + 7);
        // Called directly, the search returns the bottom engine at both sizes. The limit of a
        // hundred parts therefore belongs to Launch, not to the search.
        EXPECT_EQ(BuildSceneManager::FindEngineWithoutFuelSource(ActiveParts()), ActiveParts()[0]);
        manager->Launch();
        EXPECT_EQ(PopupShown(), c.popup);
        if (c.popup) {
            EXPECT_EQ(*manager->noFuelSourcePosition, ActiveParts()[0]->transform()->position().XY());
            // A popup left open from the 99-part case would make PopupShown() true for the
            // 100-part case, which expects none.
            manager->HideNoFuelSourcePopup();
        }
        driver.StepFrames(30);
    }
}

TEST_F(BuildLaunchSceneTest, WarningsComeInOrderUnderTheTitleWithBlankLinesBetween) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, 3));
    // A lone tank has no control, parachute, heat shield or thrust, so it earns all four warnings.
    // It also has no engine, so the fuel popup does not come first.
    Design({kTank});
    const BuildStatsDrawer& stats = *manager->buildMenus->statsDrawer;
    manager->Launch();
    std::string heavy = Texts().Too_Heavy().ToText();
    // The lengths 6 and 8 are those of the placeholders including their percent signs. If a
    // translation lacks one, find returns npos and replace throws, which fails the test. The mass
    // and thrust are current because Design ran a frame.
    heavy.replace(heavy.find("%mass%"), 6, Units::FormatMass(stats.mass, false, 2));
    heavy.replace(heavy.find("%thrust%"), 8, Units::FormatThrust(stats.thrust));
    const std::string expected = "WARNING:\n\n- " + Texts().Missing_Capsule().ToText() + "\n\n- " +
                                 Texts().Missing_Parachute().ToText() + "\n\n- " +
                                 Texts().Missing_Heat_Shield().ToText() + "\n\n- " + heavy;
    EXPECT_EQ(manager->warnings(), expected);
    EXPECT_EQ(Dialog(), expected);
    EXPECT_FALSE(LaunchAsked());
    // Closing the dialog another way cancels; "Launch Anyway" goes on.
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Launch_Anyway_Button().ToText()));
    EXPECT_TRUE(LaunchAsked());
}

// The heat shield is only asked for from the second start of the app on, and only when the career has it.
class Career : public CareerManager {
public:
    bool heatShield = true;
    bool HasFeature(CareerState::FeatureKind kind, std::string_view name) const override {
        // Only the name decides here, the kind is ignored. Other features still get the base
        // class's answer, so switching the heat shield off changes nothing else in the career.
        return name == CareerState::heatShieldFeature.second ? heatShield : CareerManager::HasFeature(kind, name);
    }
};

// One row of the table: zero earlier starts writes no start count at all, a higher number is
// written to the device folder before the game starts.
struct HeatShieldCase {
    int earlierStarts;
    bool feature;
    bool warned;
};

class BuildHeatShieldSceneTest : public BuildLaunchSceneTest,
                                 public ::testing::WithParamInterface<HeatShieldCase> {};

TEST_P(BuildHeatShieldSceneTest, TheHeatShieldWarningWaitsForASecondStartAndTheFeature) {
    const HeatShieldCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, c.earlierStarts));
    auto* career = manager->sceneObject()->AddComponent<Career>();
    career->heatShield = c.feature;
    // The replacement goes in after the scene has opened and before Launch, so that the checks
    // made by Launch ask this career about the feature.
    CareerManager::main = career;
    Design({kEngine, kTank, kCapsule});
    manager->Launch();
    // The rocket has no parachute either, so the warnings are never empty here. The test searches
    // for the one text instead of comparing the whole.
    EXPECT_EQ(manager->warnings().find(Texts().Missing_Heat_Shield().ToText()) != std::string::npos, c.warned)
        << manager->warnings();
}

INSTANTIATE_TEST_SUITE_P(Starts, BuildHeatShieldSceneTest,
                         ::testing::Values(HeatShieldCase{0, true, false}, HeatShieldCase{1, true, true},
                                           HeatShieldCase{1, false, false}));

TEST_F(BuildLaunchSceneTest, AThrustToWeightOfExactlyOneIsNoWarning) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kGoodRocket);
    BuildStatsDrawer& stats = *manager->buildMenus->statsDrawer;
    struct Case {
        float twr;
        bool warned;
    };
    // 0.99999994 is the largest float below one, so the two cases sit directly on either side of
    // the limit.
    for (const Case c : {Case{1.0f, false}, Case{0.99999994f, true}}) {
        SCOPED_TRACE(c.twr);
        // The stand-in keeps the ratio: the pending recomputation has run.
        stats.SetEnabled(false);
        stats.TWR = c.twr;
        Base::sceneLoader->isLoading = true;  // no scene change: only the checks are read
        manager->Launch();
        // The flag is set by hand in this loop, so LaunchAsked() would prove nothing and only the
        // warnings are compared.
        Base::sceneLoader->isLoading = false;
        EXPECT_EQ(manager->warnings().find(Texts().Missing_Parachute().ToText()), std::string::npos);
        EXPECT_EQ(manager->warnings().empty(), !c.warned) << manager->warnings();
    }
}

TEST_F(BuildLaunchSceneTest, APartDroppedThisFrameCountsInTheThrustCheck) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design({kTank, kCapsule, kParachute});
    ASSERT_EQ(manager->buildMenus->statsDrawer->TWR, 0.0f);
    // The engine comes, and the press follows in the same frame.
    Design(kGoodRocket, false);
    // The last computed ratio is the 0 checked above. If Launch used it as it stands, the thrust
    // warning would appear, so the empty warnings below show that the pending recomputation was
    // taken into account.
    ASSERT_TRUE(manager->buildMenus->statsDrawer->enabled()) << "the recomputation is pending";
    manager->Launch();
    EXPECT_EQ(manager->warnings(), "");
    EXPECT_TRUE(LaunchAsked());
}

class BuildCrewSceneTest : public BuildLaunchSceneTest, public ::testing::WithParamInterface<bool> {};

// An empty crew capsule: with astronauts off its seats stay empty, so here it stands for no control.
TEST_P(BuildCrewSceneTest, TheMissingControlTextDependsOnWhetherAstronautsAreOn) {
    const bool astronauts = GetParam();
    const testing::CrewCapsuleWorld::PartsFolder crewParts;
    // The flag disables astronauts, so the parameter is negated: true for astronauts means false
    // for the flag.
    Flags::ScopedOverride flag(Flags::DisableAstronauts, !astronauts);
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design({kEngine, kTank, testing::CrewCapsuleWorld::kPart, kParachute});
    ASSERT_EQ(ActiveParts().size(), 4u) << "the crew capsule was not placed";
    Part* capsule = ActiveParts()[2];
    // Both values are forced to false beforehand. With no control the warning must come, and
    // needsCrewForControl can only be true at the end if something set it after this line.
    for (CrewModule* crew : capsule->GetModules<CrewModule>()) crew->needsCrewForControl.SetValue(false);
    for (ControlModule* control : capsule->GetModules<ControlModule>()) control->hasControl.SetValue(false);
    Base::sceneLoader->isLoading = true;  // only the checks are read
    manager->Launch();
    Base::sceneLoader->isLoading = false;
    const std::string expected =
        astronauts ? Texts().Mission_Crew().ToText() : Texts().Missing_Capsule().ToText();
    // The whole text is compared, so control must be the only complaint. The parachute and thrust
    // are there, and with no earlier starts the heat shield is not asked for.
    EXPECT_EQ(manager->warnings(), "WARNING:\n\n- " + expected);
    for (CrewModule* crew : capsule->GetModules<CrewModule>())
        EXPECT_EQ(crew->needsCrewForControl.Value(), astronauts) << "crew preparation";
}

INSTANTIATE_TEST_SUITE_P(Astronauts, BuildCrewSceneTest, ::testing::Bool());

TEST_F(BuildLaunchSceneTest, ASidewaysBuildAsksAndLaunchingVerticallySavesRotationZeroButKeepsTheScenes) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kGoodRocket);
    BuildOrientation::main->SetOrientation(90, false);
    manager->Launch();
    EXPECT_FALSE(LaunchAsked());
    const std::vector<std::string> question = MenuTexts();
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question.front(), Texts().Launch_Horizontally_Ask().ToText());
    // No frame follows the press, so the checks below see the state exactly as the button's
    // handler left it.
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Launch_Vertically_Confirm().ToText(), false));
    EXPECT_TRUE(LaunchAsked());
    EXPECT_EQ(BuildOrientation::main->rotation, 90.0f) << "the scene keeps its rotation";
    std::optional<Blueprint> saved;
    StringLog log;
    ASSERT_TRUE(Base::saver->TryLoadBuildPersistent(log, saved, false));
    // Only the saved copy is turned upright: the file holds 0 while the open scene still has 90.
    EXPECT_EQ(saved->rotation, 0.0f);
}

}  // namespace
}  // namespace Tavo
