// The first-build tutorial in the real build scene, headless: who gets it, its hints while parts are
// dragged from the picker, where the hints stand, and the infinite-area hint.
#include "src/builds/HoldGrid.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartsLoader.h"
#include "src/tutorials/BuildTutorial.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/game/TutorialGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Tavo {
namespace {

// Every test here calls Open first, then works through the picker and the holding helpers
// inherited from TutorialGame. The tutorial belongs to the build scene that is open, so a test
// that loads the scene again has to look it up again.
class BuildTutorialSceneTest : public testing::TutorialGame {
protected:
    // StartSession comes before OpenBuild, so the player's first-time state and earlier starts are
    // set when the scene opens. An ASSERT in a helper leaves only the helper, which is why callers
    // wrap this in ASSERT_NO_FATAL_FAILURE.
    void Open(bool firstTime, int appStarts = 0) {
        StartSession(firstTime, appStarts);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
        tutorial = FindBuildTutorial();
        ASSERT_NE(tutorial, nullptr);
        driver.Step();
    }
    // Onto the top of the design.
    void Drop() { DropAt(Top()); }
    // A failed Take returns before Drop, so nothing is dropped unless the part was picked up.
    void Place(const std::string& variant) {
        ASSERT_NO_FATAL_FAILURE(Take(variant));
        Drop();
    }
    // The index is a position in the picker's own category list; the tests rely on 0 being the
    // basic parts. The cast turns a negative index into a huge one, so the bound check catches
    // that too.
    void OpenCategory(int index) {
        PickGrid& picker = *manager->pickGrid;
        ASSERT_LT(static_cast<std::size_t>(index), picker.categories.size());
        picker.OpenCategory(*picker.categories[index]);
        driver.Step();
    }

    // Null until Open has found it; not owned by the fixture.
    BuildTutorial* tutorial = nullptr;
};

// One row holds a player's history and what opening the build scene must lead to: whether the
// tutorial runs, and whether the done marker exists afterwards.
struct Audience {
    const char* name;
    bool firstTime;
    int appStarts;  // before this one
    bool runs;
    bool markerWritten;
};

class BuildTutorialAudience : public BuildTutorialSceneTest,
                              public ::testing::WithParamInterface<Audience> {};

// The two refusals differ: a player who is not new gets the done marker written, while a new
// player in a fourth session is turned away without it.
TEST_P(BuildTutorialAudience, StartsOnlyForANewPlayerInTheFirstThreeSessions) {
    const Audience& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.firstTime, c.appStarts));
    EXPECT_EQ(Shown(tutorial->capsulePopup), c.runs);
    EXPECT_EQ(FileLocations::HasMarker(BuildTutorial::kDoneMarker), c.markerWritten);
    // These stay hidden even when the tutorial runs, because the capsule hint comes first.
    for (const auto* popup : {&tutorial->enginePopup, &tutorial->fuelTankPopup, &tutorial->separatorPopup,
                              &tutorial->parachutePopup, &tutorial->descriptionPopup})
        EXPECT_FALSE(Shown(*popup));
    driver.Step();
    EXPECT_EQ(tutorial->enabled(), c.runs) << "an empty queue leaves the tutorial off";
}

// The rows sit on both sides of the limit: two earlier starts make this the third session and the
// tutorial runs, three make it the fourth and it does not. The row's name becomes part of the
// test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sessions, BuildTutorialAudience,
                         ::testing::Values(Audience{"NotAFirstTimePlayer", false, 0, false, true},
                                           Audience{"FourthSession", true, 3, false, false},
                                           Audience{"FirstSession", true, 0, true, false},
                                           Audience{"ThirdSession", true, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One continuous session in which each stage builds on the parts placed before it, so the steps
// cannot be reordered or run apart.
TEST_F(BuildTutorialSceneTest, HintsFollowTheDraggedPartsToTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_TRUE(Shown(tutorial->capsulePopup));

    // Held: the hint shows only while the basic parts are open.
    ASSERT_NO_FATAL_FAILURE(Take("Capsule_0_0"));
    Settle();
    EXPECT_TRUE(Shown(tutorial->capsulePopup)) << "held, basic open";
    ASSERT_NO_FATAL_FAILURE(OpenCategory(1));
    EXPECT_FALSE(Shown(tutorial->capsulePopup)) << "held, another category";
    ASSERT_NO_FATAL_FAILURE(OpenCategory(0));
    EXPECT_TRUE(Shown(tutorial->capsulePopup));
    // This drops the capsule held since the first Take; changing category in between did not
    // release it.
    Drop();
    Settle();
    EXPECT_FALSE(Shown(tutorial->capsulePopup)) << "placed: gone";
    EXPECT_TRUE(Shown(tutorial->enginePopup));
    EXPECT_TRUE(Shown(tutorial->fuelTankPopup));

    // The engine popup goes for good once an engine was held, even when it is thrown away.
    ASSERT_NO_FATAL_FAILURE(Take("Engine Hawk_0_0"));
    // No engine is in the design after this, so the engine popup can only have gone because one
    // was held. The fuel tank popup must outlast it.
    ThrowAway();
    Settle();
    EXPECT_FALSE(Shown(tutorial->enginePopup));
    EXPECT_TRUE(Shown(tutorial->fuelTankPopup));
    // Returning to the basic parts brought the capsule hint back earlier, so the same round trip
    // shows that the engine hint stays away.
    ASSERT_NO_FATAL_FAILURE(OpenCategory(1));
    ASSERT_NO_FATAL_FAILURE(OpenCategory(0));
    EXPECT_FALSE(Shown(tutorial->enginePopup)) << "not back with the category";

    // The separator hint is checked only once both tank and engine are placed, so the test does
    // not fix which of the two brings it.
    ASSERT_NO_FATAL_FAILURE(Place("Fuel Tank_0_1"));
    ASSERT_NO_FATAL_FAILURE(Place("Engine Hawk_0_0"));
    Settle();
    EXPECT_FALSE(Shown(tutorial->fuelTankPopup));
    EXPECT_TRUE(Shown(tutorial->separatorPopup));
    ASSERT_NO_FATAL_FAILURE(Place("Separator_0_0"));
    Settle();
    EXPECT_FALSE(Shown(tutorial->separatorPopup));
    EXPECT_TRUE(Shown(tutorial->parachutePopup));
    // Checked just before the last part, so the marker found below must come from placing the
    // parachute.
    EXPECT_FALSE(FileLocations::HasMarker(BuildTutorial::kDoneMarker));
    ASSERT_NO_FATAL_FAILURE(Place("Parachute_0_0"));
    Settle();
    EXPECT_FALSE(Shown(tutorial->parachutePopup));
    EXPECT_TRUE(FileLocations::HasMarker(BuildTutorial::kDoneMarker));
    EXPECT_FALSE(tutorial->enabled());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildTutorialSceneTest, EachHintStandsLevelWithItsPartsIcon) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const PickGrid& picker = *manager->pickGrid;
    ASSERT_EQ(picker.current, tutorial->basicCategory);
    struct Case {
        const char* part;
        // Several icons can share a part name, so this picks among them, counting from 0 in the
        // picker's order.
        int occurrence;
        // A pointer to member lets the table name a popup without an instance; it is read below
        // through tutorial->*c.popup.
        engine::Ref<engine::SceneObject> BuildTutorial::*popup;
    };
    const Case cases[] = {{"Capsule", 0, &BuildTutorial::capsulePopup},
                          {"Engine Hawk", 0, &BuildTutorial::enginePopup},
                          {"Fuel Tank", 1, &BuildTutorial::fuelTankPopup},
                          {"Separator", 0, &BuildTutorial::separatorPopup},
                          {"Parachute", 0, &BuildTutorial::parachutePopup}};
    driver.Step();
    // Higher than any icon, so the first comparison passes.
    float previous = 1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const engine::RawImage* icon = nullptr;
        int seen = 0;
        // The counter moves only on a matching name, because && stops before it otherwise. For the
        // fuel tank with occurrence 1, the first match compares 0 with 1 and goes on, and the
        // second compares 1 with 1 and is taken.
        for (const auto& [part, image] : picker.icons)
            if (part && part->sceneObject()->name() == c.part && seen++ == c.occurrence) {
                icon = image.Get();
                break;
            }
        ASSERT_NE(icon, nullptr);
        const auto corners = engine::RectTransform::Of(*icon->sceneObject())->GetWorldCorners();
        const float y = (corners[0].y + corners[2].y) * 0.5f;  // the icon's middle row
        EXPECT_FLOAT_EQ((tutorial->*c.popup)->transform()->position().y, y);
        EXPECT_LT(y, previous) << "the icons run down the picker in this order";
        previous = y;
    }
    // Another category leaves them where they are.
    const float capsuleY = tutorial->capsulePopup->transform()->position().y;
    ASSERT_NO_FATAL_FAILURE(OpenCategory(1));
    // One more step gives the hints a chance to move before their height is read again.
    driver.Step();
    EXPECT_FLOAT_EQ(tutorial->capsulePopup->transform()->position().y, capsuleY);
}

// Opens the scene three times: with no marker, with the marker left by the first visit, and with
// the marker removed but the cheat on.
TEST_F(BuildTutorialSceneTest, TheInfiniteAreaHintComesOnceAndNotWithTheCheatOn) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    EXPECT_TRUE(Shown(tutorial->infiniteArea)) << "first time, cheat off";
    ASSERT_NO_FATAL_FAILURE(GoToBuild(false));
    tutorial = FindBuildTutorial();
    EXPECT_FALSE(Shown(tutorial->infiniteArea)) << "second time";

    // Without the marker this counts as a first time again, so only the cheat can keep the hint
    // hidden in the next visit.
    std::filesystem::remove(FileLocations::GetMarkerFile(BuildTutorial::kInfiniteAreaMarker).ToString());
    ASSERT_TRUE(World::CheatsMenu::main);
    // Set before the scene loads, so the cheat is already on when the tutorial starts.
    World::CheatsMenu::main->settings.infiniteBuildArea = true;
    ASSERT_NO_FATAL_FAILURE(GoToBuild(false));
    tutorial = FindBuildTutorial();
    EXPECT_FALSE(Shown(tutorial->infiniteArea)) << "cheat on";
    // The file was removed above, so this visit wrote it again although no hint was shown.
    EXPECT_TRUE(FileLocations::HasMarker(BuildTutorial::kInfiniteAreaMarker));
}

}  // namespace
}  // namespace Tavo
