// Shared rockets in the game put together as `kestrel` runs it: app links routed from each scene into a
// world's build scene, the question before a link replaces a build, and the link dialog.
#include "src/app/services/SpaceCenterHub.h"
#include "src/builds/UndoManager.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/WorldsMenu.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/sharing/SharingMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/scene/FlightGameManager.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/core/SceneObject.h"
#include "engine/device/AppLinks.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// Both entries become parts of the opened build, so tests compare the part count with the size of
// this list, here 2.
const std::vector<std::string> kRocket{"Fuel Tank_0_0", "Probe_0_0"};
constexpr const char* kLink = "https://share.kestrel.test/r/Rocket_1";

// Each test opens a scene, hands over a link with AppLinks::Activate and then steps frames,
// because the game reacts to a link while it runs. The outcome is read from the static menus, the
// scene loader and the two link slots of DeepLinkHandler. Those slots are static and outlive a
// test, so they are cleared on both sides of each one.
class SharingFlowSceneTest : public testing::BuildSceneGame {
protected:
    void SetUp() override { ForgetLinks(); }
    // The links go first, so that none is still waiting while the base takes the game apart.
    void TearDown() override {
        ForgetLinks();
        BuildSceneGame::TearDown();
    }
    // A link can sit in three places: the launch URL and the two slots. Leaving one of them set
    // would let the next test start with a link it never sent.
    static void ForgetLinks() {
        engine::AppLinks::SetLaunchUrl("");
        DeepLinkHandler::deeplinkUrl_Loaded = DeepLinkHandler::kNone;
        DeepLinkHandler::deeplinkUrl_Moved = DeepLinkHandler::kNone;
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    // Frames until the scene is the active one and loaded, and one more.
    bool ReachScene(const char* scene) {
        // The loop below asks for the loader's own name of the scene, while the check for "Build"
        // further down uses the plain argument.
        const std::string name = SceneLoader::SceneName(scene);
        // The wait is capped at 300 frames, so a scene that never comes gives a failed test
        // instead of a hang.
        for (int i = 0; i < 300 && (!IsActive(name) || Base::sceneLoader->isLoading); ++i) driver.Step();
        driver.Step();
        // Each load of the build scene brings its own manager, so the fixture's pointer is taken
        // again; one kept from an earlier scene would be stale.
        if (std::string_view(scene) == "Build") manager = BuildSceneManager::main.Get();
        return IsActive(name);
    }
    // The options menu's own cancel button.
    void PressCancel() {
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Menu::options && Menu::options->closeButton);
        // The same button can carry another label, so the text is checked before it is pressed.
        ASSERT_EQ(Menu::options->closeButtonText->Text(), Texts().Cancel().ToText());
        Menu::options->closeButton->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
        driver.Step();
    }
    // Without an open world there are no paths, and the empty string makes a name comparison fail
    // rather than crash.
    static std::string OpenWorldName() {
        return Base::worldBase->paths ? Base::worldBase->paths->worldName : std::string();
    }
    // A waiting link may be in either slot, so both must be empty before it counts as taken or
    // dropped.
    static bool NoLinkWaits() {
        return !DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Loaded) &&
               !DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Moved);
    }
    static std::string Toast() { return MsgDrawer::main ? MsgDrawer::main->text->Text() : std::string(); }
    static void ClearToast() {
        if (MsgDrawer::main) MsgDrawer::main->text->SetText("");
    }
    static bool LoadingShown() { return Menu::loading && Menu::loading->menuHolder->activeInHierarchy(); }
    static bool MessageShown() { return Menu::read && Menu::read->holder->activeInHierarchy(); }
    std::vector<std::string> Buttons() {
        std::vector<std::string> labels;
        for (Button* button : OptionButtons())
            if (button->sceneObject()->activeInHierarchy()) labels.push_back(LabelOf(button));
        // The entry goes by its text, wherever it stands, so that what remains are the choices of
        // the question itself.
        std::erase(labels, Texts().Close().ToText());
        return labels;
    }
    // The order counts: the tests compare whole vectors, so the confirm button must come before
    // the cancel button.
    std::vector<std::string> DownloadQuestion() {
        return {Texts().Confirm_Download_Button().ToText(), Texts().Cancel().ToText()};
    }
    std::size_t PartCount() const { return ActiveParts().size(); }
};

TEST_F(SharingFlowSceneTest, LinksWithoutARocketIdAreDroppedWhereverTheyArrive) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
    // With a world present, a valid link would go straight into its build scene. That nothing
    // happens is therefore due to the link and not to a lack of worlds.
    ASSERT_NE(CreateWorldMenu::CreateWorld("Alpha", "", std::nullopt, std::nullopt, true), "");
    // The three ids are empty, an escaped slash followed by two dots, and 65 letters long.
    for (const std::string& link :
         {std::string("https://share.kestrel.test/r/"), std::string("https://share.kestrel.test/r/a%2F.."),
          "https://share.kestrel.test/r/" + std::string(65, 'a')}) {
        SCOPED_TRACE(link);
        engine::AppLinks::Activate(link);
        // This is checked before any frame runs, so the link has to be refused on arrival and not
        // by a later update.
        EXPECT_TRUE(NoLinkWaits());
        // A few frames give a link that was wrongly kept the time to start a load or open a menu.
        Steps(3);
        EXPECT_FALSE(Base::sceneLoader->isLoading) << "no world is entered";
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(MessageShown());
    }
    EXPECT_TRUE(HomeMenu::main);
}

TEST_F(SharingFlowSceneTest, OnTheHomeScreenWithoutAWorldTheLinkEndsInAMessage) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
    engine::AppLinks::Activate(kLink);
    Steps(2);
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Menu::read->text->text(), "You must create a world to download blueprints");
    EXPECT_TRUE(NoLinkWaits()) << "the link is dropped";
    EXPECT_FALSE(Base::sceneLoader->isLoading);
}

// With a single world there is nothing to choose, so the link leads into it without a question.
TEST_F(SharingFlowSceneTest, OnTheHomeScreenWithOneWorldTheLinkGoesIntoItsBuildScene) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
    ASSERT_NE(CreateWorldMenu::CreateWorld("Alpha", "", std::nullopt, std::nullopt, true), "");
    engine::AppLinks::Activate(kLink);
    ASSERT_TRUE(ReachScene("Build"));
    EXPECT_EQ(OpenWorldName(), "Alpha");
    EXPECT_TRUE(NoLinkWaits()) << "the build scene took the link";
    EXPECT_TRUE(Buttons().empty()) << "an empty build asks nothing";
}

TEST_F(SharingFlowSceneTest, OnTheHomeScreenWithSeveralWorldsThePlayerChoosesOne) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        ASSERT_NE(CreateWorldMenu::CreateWorld(name, "", std::nullopt, std::nullopt, true), "");
    // The expected order comes from the worlds menu and not from the order of creation, as the two
    // may differ.
    const std::optional<DisplayOrder> order = WorldsMenu::GetOrdered();
    ASSERT_TRUE(order);
    const std::vector<std::string> names = order->GetOrderedNames();
    ASSERT_EQ(names.size(), 3u);

    engine::AppLinks::Activate(kLink);
    Steps(2);
    EXPECT_EQ(MenuTexts().front(), Texts().Sharing_Enter_Prompt().ToText());
    EXPECT_EQ(Buttons(), names) << "one button per world, in display order";
    ASSERT_NO_FATAL_FAILURE(PressCancel());
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(NoLinkWaits()) << "cancelling drops the link";
    // The extra frames would reveal a load that starts late, after the menu has closed.
    Steps(2);
    EXPECT_FALSE(Base::sceneLoader->isLoading);

    // The same link is sent again to show that a cancelled choice does not block the next one.
    engine::AppLinks::Activate(kLink);
    Steps(2);
    // The middle world is picked, so a game that simply entered the first or the last one would
    // fail the name check below.
    ASSERT_NO_FATAL_FAILURE(Press(names[1], false));
    ASSERT_TRUE(ReachScene("Build"));
    EXPECT_EQ(OpenWorldName(), names[1]);
    EXPECT_TRUE(NoLinkWaits());
}

TEST_F(SharingFlowSceneTest, ALinkInFlightSavesTheFlightAndAsksInTheBuildScene) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    Base::sceneLoader->LoadWorldScene(false);
    ASSERT_TRUE(ReachScene("World"));
    ASSERT_TRUE(World::FlightGameManager::main);
    // What the flight writes on the way out shows that it saved.
    SavingCache::WaitForSaves();
    // The path is copied while the flight's world is open, and the folder is deleted after pending
    // saves are done. Otherwise a late write could bring it back and pass for the save made on
    // leaving.
    const FolderPath persistent = Base::worldBase->paths->worldPersistentPath;
    persistent.DeleteFolder();

    engine::AppLinks::Activate(kLink);
    ASSERT_TRUE(ReachScene("Build"));
    // Writing may still be going on when the build scene is ready, so the folder is checked after
    // the wait.
    SavingCache::WaitForSaves();
    EXPECT_TRUE(persistent.FolderExists()) << "the flight was saved";
    Steps(1);
    EXPECT_EQ(Buttons(), DownloadQuestion()) << "the kept design is not replaced without asking";
    EXPECT_EQ(PartCount(), kRocket.size());
}

TEST_F(SharingFlowSceneTest, ALinkInTheHubEntersTheBuildScene) {
    // The build is left empty, so the link can be taken at the end without the question that parts
    // would cause.
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, 1, [](WorldEntryManager& world) {
        world.settings->mode.mode = WorldMode::Mode::Sandbox;
    }));
    Base::sceneLoader->LoadHubScene();
    ASSERT_TRUE(ReachScene("Hub"));
    ASSERT_TRUE(SpaceCenterHub::main);
    engine::AppLinks::Activate(kLink);
    ASSERT_TRUE(ReachScene("Build"));
    EXPECT_TRUE(NoLinkWaits()) << "the empty build took the link without asking";
}

TEST_F(SharingFlowSceneTest, ALinkInABuildWithPartsAsksAndCancelKeepsTheBuild) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    engine::AppLinks::Activate(kLink);
    Steps(2);
    ASSERT_EQ(Buttons(), DownloadQuestion());
    // Here the cancel button is one of the listed options and is pressed by its label, unlike in
    // the choice of worlds, where it is the menu's own close button.
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Cancel().ToText()));
    Steps(2);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FALSE(LoadingShown()) << "no download starts";
    EXPECT_EQ(PartCount(), kRocket.size());
    EXPECT_TRUE(NoLinkWaits());
}

// A link that comes while a download (or a world entry) holds the loading screen waits for it to close:
// a second download started over the first would replace its rocket without the question.
TEST_F(SharingFlowSceneTest, ALinkWaitsWhileTheLoadingScreenIsUp) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    ASSERT_TRUE(Menu::loading);
    // The callback keeps answering false, and the test itself closes the screen, so it decides how
    // long the link has to wait.
    Menu::loading->Open("Downloading...", [] { return false; });
    engine::AppLinks::Activate(kLink);
    Steps(3);
    // Either slot will do: the test demands that the link is kept, not where.
    EXPECT_TRUE(DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Loaded) ||
                DeepLinkHandler::HasLink(DeepLinkHandler::deeplinkUrl_Moved))
        << "the link waits";
    Menu::loading->Close();
    Steps(3);
    // The build is empty, so once the screen is gone the link is taken without a question.
    EXPECT_TRUE(NoLinkWaits()) << "taken once the screen closed";
}

TEST_F(SharingFlowSceneTest, TheLinkDialogTakesOnlyLinksOfTheSharingSite) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    SharingMenu* sharing = manager->downloadMenu.Get();
    ASSERT_NE(sharing, nullptr);
    sharing->OpenSharingMenu_PC();
    driver.Step();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{Texts().Upload_Blueprint_PC().ToText(),
                                                   Texts().Download_Blueprint_PC().ToText(),
                                                   Texts().Cancel().ToText()}));
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Download_Blueprint_PC().ToText()));
    TextInputMenu* input = Menu::textInput.Get();
    // The dialog must be the current screen, since the menu object may exist without being open.
    ASSERT_TRUE(input && ScreenManager::main->CurrentScreen() == input);
    ClearToast();
    // The path and id are well formed and just the host differs, so the refusal comes from the
    // site check. The handler is called directly, without typing into the field.
    sharing->OnLinkEntered("https://another.test/r/abc");
    EXPECT_EQ(Toast(), Texts().URL_Invalid().ToText());
    EXPECT_FALSE(LoadingShown()) << "no request";
    EXPECT_EQ(PartCount(), kRocket.size());
}

}  // namespace
}  // namespace Tavo
