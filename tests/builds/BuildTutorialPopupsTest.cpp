/*
 * Opens a build scene on a prepared marker file and play time, then checks which feature tip
 * stands shown and how many uses are counted. Open() makes the scene with its popups and steps the
 * driver so that they start; Close() destroys it. The counts pass from one opening to the next
 * through the marker file, so a test can close, open again and see what was kept. The file, the
 * play time and the remote values are read for the choice of tip, so tests set them before the
 * scene starts.
 */
#include "src/builds/BuildTutorialPopups.h"

#include "src/app/services/PlaytimeTracker.h"
#include "src/app/services/RemoteConfig.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildSceneManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace Tavo {
namespace {

// A build scene with its manager and one tip per feature, on a fresh data folder, with the play time each
// test sets.
class BuildTutorialPopupsTest : public ::testing::Test {
protected:
    // Comes before any component is created, as a test creates its scene in its own body.
    BuildTutorialPopupsTest() { BuildFields::Register(); }

    // The scene opens: the tips start with it, and the manager, asking no start question of an empty
    // build, initialises them.
    BuildTutorialPopups* Open() {
        scene = engine::SceneObject::Create("Build Scene");
        manager = scene->AddComponent<BuildSceneManager>();
        tips = scene->AddComponent<BuildTutorialPopups>();
        // One popup for each feature, in the order of the feature numbers 0 to 3 that Shown()
        // prints.
        for (BuildFeature feature : {BuildFeature::Symmetry, BuildFeature::Stages, BuildFeature::AreaSelect,
                                     BuildFeature::DoubleClickSelect}) {
            auto* popup =
                engine::SceneObject::Create("Tip", scene->transform())->AddComponent<PopupAnimation>();
            tips->popups.push_back({feature, popup});
        }
        // Runs the start of the components, so the list of popups has to be complete by now.
        driver.Step();
        return tips;
    }
    // The scene unloads.
    void Close() {
        // Takes the manager and the tips with it. Their pointers are not reset and may not be used
        // until Open() sets them again.
        engine::DestroyImmediate(scene);
        scene = nullptr;
    }
    // The features whose tips stand shown, as their numbers.
    std::string Shown() const {
        // A popup that is closing can still be active while it animates, so it is left out.
        // Numbers are joined without a separator: "0" is one tip, and two at once would give
        // something like "01", which no test expects.
        std::string shown;
        for (const BuildTutorialPopups::Popup& entry : tips->popups)
            if (entry.popup->sceneObject()->activeSelf() && !entry.popup->closing)
                shown += std::to_string(static_cast<int>(entry.type));
        return shown;
    }

    // The player's play time so far, as the tracker keeps it.
    static void SetPlayedHours(double hours) {
        // The tracker counts whole seconds, so the fraction is cut off: 2.5 hours become 9000.
        PlaytimeTracker::Modify([hours](PlaytimeTracker::Data& played) {
            played.gameTimeSeconds = static_cast<std::int32_t>(hours * 3600.0);
        });
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    testing::RemoteValues remote;
    engine::SceneObject* scene = nullptr;
    BuildSceneManager* manager = nullptr;
    BuildTutorialPopups* tips = nullptr;
};

TEST_F(BuildTutorialPopupsTest, TheFirstUnusedFeatureWhoseTimeHasComeGetsTheOneTip) {
    struct Case {
        const char* name;
        double hours;
        std::map<int, int> usedBefore;  // feature -> uses
        std::string shown;
    };
    // The first feature without a use gets the tip if its time has come. At 3 h with symmetry and
    // stages used that is number 2. With three used, number 3 is still waiting at 2 h and is shown
    // at 2.5 h.
    const Case cases[] = {
        {"no time played", 0.0, {}, ""},
        {"just under half an hour", 0.49, {}, ""},
        {"1 h, no entries", 1.0, {}, "0"},
        {"3 h, symmetry used", 3.0, {{0, 1}}, "1"},
        {"3 h, an entry of no uses is no use", 3.0, {{0, 0}}, "0"},
        {"3 h, symmetry and stages used", 3.0, {{0, 2}, {1, 1}}, "2"},
        {"2 h, only double tap left: not yet", 2.0, {{0, 1}, {1, 1}, {2, 1}}, ""},
        {"2.5 h, only double tap left", 2.5, {{0, 1}, {1, 1}, {2, 1}}, "3"},
        {"all used", 9.0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = R"({"features": {)";
        // The text ends in an opening brace just before the first entry and in a closing one after
        // it, so the comma goes between entries and not before the first.
        for (const auto& [feature, uses] : c.usedBefore)
            file += (file.back() == '{' ? "" : ",") +
                    ("\"" + std::to_string(feature) + "\": {\"timesUsed\": ") + std::to_string(uses) + "}";
        // Written afresh for every case, or the use counted for a tip shown in one case would
        // carry over into the next.
        FileLocations::GetMarkerFile(BuildTutorialPopups::kFileName).WriteText(file + "}}");
        SetPlayedHours(c.hours);
        Open();
        EXPECT_EQ(Shown(), c.shown);
        Close();
    }
}

TEST_F(BuildTutorialPopupsTest, AShownTipCountsAsAUseSoItNeverComesAgain) {
    SetPlayedHours(1.0);
    Open();
    ASSERT_EQ(Shown(), "0");
    // The player has done nothing yet; showing the tip made this use.
    EXPECT_EQ(tips->TimesUsed(BuildFeature::Symmetry), 1);
    Close();

    // Still before the stages tip's time: nothing, although symmetry was never used.
    Open();
    // The count of 1 was read back from the file, so symmetry is passed over, and 1 h is too early
    // for stages.
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(tips->TimesUsed(BuildFeature::Symmetry), 1);
    Close();
    const std::string written = FileLocations::GetMarkerFile(BuildTutorialPopups::kFileName).ReadText();
    EXPECT_NE(written.find("\"0\": {"), std::string::npos) << "features keyed by their numbers: " << written;
    EXPECT_NE(written.find('\n'), std::string::npos) << "indented";
}

TEST_F(BuildTutorialPopupsTest, UsingTheFeatureClosesItsTipAndOnlyThatOne) {
    SetPlayedHours(1.0);
    Open();
    ASSERT_EQ(Shown(), "0");
    BuildTutorialPopups::MarkUsed(BuildFeature::Stages, true);
    EXPECT_EQ(Shown(), "0") << "another feature's use leaves the tip";
    // The second argument decides whether the tip closes; the use is counted either way.
    BuildTutorialPopups::MarkUsed(BuildFeature::Symmetry, false);
    EXPECT_EQ(Shown(), "0") << "a count without closing";
    BuildTutorialPopups::MarkUsed(BuildFeature::Symmetry, true);
    EXPECT_EQ(Shown(), "");
    // One for being shown and one for each of the two MarkUsed calls, with and without closing.
    EXPECT_EQ(tips->TimesUsed(BuildFeature::Symmetry), 3) << "shown once, used twice";
    EXPECT_EQ(tips->TimesUsed(BuildFeature::Stages), 1);
}

TEST_F(BuildTutorialPopupsTest, WithTheRemoteSwitchOffNoTipShowsButUsesAreCounted) {
    // The switch is given as text, and has to be set before the scene opens, when the tip is
    // chosen.
    remote.Set({{BuildTutorialPopups::kRemoteSwitch, "false"}});
    SetPlayedHours(5.0);
    Open();
    EXPECT_EQ(Shown(), "");
    BuildTutorialPopups::MarkUsed(BuildFeature::AreaSelect, true);
    Close();

    // With no remote value the tips are on, as the one shown below proves.
    remote.Set({});
    Open();
    EXPECT_EQ(tips->TimesUsed(BuildFeature::AreaSelect), 1);
    // Area select was the feature used, so symmetry is still the first one without a use. The
    // opening with the switch off showed no tip and so counted none.
    EXPECT_EQ(Shown(), "0");
}

TEST_F(BuildTutorialPopupsTest, ADamagedOrMissingFileStartsAtZeroAndIsRewrittenOnClose) {
    const FilePath file = FileLocations::GetMarkerFile(BuildTutorialPopups::kFileName);
    // Text cut off in the middle, valid JSON of the wrong shape, and null for no file at all. Each
    // round replaces what the round before wrote on closing.
    for (const char* content :
         std::initializer_list<const char*>{"{\"features\": {\"0\": {\"timesUsed\": ", "[1, 2]", nullptr}) {
        SCOPED_TRACE(content ? content : "missing");
        if (content)
            file.WriteText(content);
        else
            file.DeleteFile();
        // With no time played no tip is shown, so no use is added for one and the file below holds
        // the marked feature alone.
        SetPlayedHours(0.0);
        Open();
        for (BuildFeature feature : {BuildFeature::Symmetry, BuildFeature::DoubleClickSelect})
            EXPECT_EQ(tips->TimesUsed(feature), 0);
        BuildTutorialPopups::MarkUsed(BuildFeature::DoubleClickSelect, true);
        Close();
        // The exact text: features without a use get no entry, and the file is indented by two
        // spaces with no line break at its end.
        EXPECT_EQ(file.ReadText(),
                  "{\n  \"features\": {\n    \"3\": {\n      \"timesUsed\": 1\n    }\n  }\n}");
    }
}

TEST_F(BuildTutorialPopupsTest, WithoutABuildSceneManagerTheTipsStartButShowNothing) {
    // Long enough for the symmetry tip to be due, so it is the missing manager that keeps it
    // hidden.
    SetPlayedHours(5.0);
    scene = engine::SceneObject::Create("Elsewhere");
    tips = scene->AddComponent<BuildTutorialPopups>();
    auto* popup = engine::SceneObject::Create("Tip", scene->transform())->AddComponent<PopupAnimation>();
    tips->popups.push_back({BuildFeature::Symmetry, popup});
    driver.Step();
    EXPECT_TRUE(tips->started);
    EXPECT_FALSE(popup->sceneObject()->activeSelf()) << "hidden at start, no tip without the build scene";
}

}  // namespace
}  // namespace Tavo
