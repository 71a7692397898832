// The build scene's sharing against the sharing service's stand-in, in the game put together as
// `kestrel` runs it over a data folder whose "OnlineServices" settings name the stand-in: uploads,
// downloads with their failures and undo, and a link the game is started through.
#include "src/app/services/RemoteConfig.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/sharing/RocketData.h"
#include "src/sharing/SharingMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/translations/LanguageTestHelpers.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/Scenes.h"
#include "engine/device/AppLinks.h"
#include "engine/device/OpenURL.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::SharingStandIn;
using Endpoint = SharingStandIn::Endpoint;

Tavo_Translation& Texts() {
    return TranslationState::current();
}

const std::vector<std::string> kRocket{"Fuel Tank_0_0", "Probe_0_0"};
// Four parts against the two of kRocket, so the part count alone tells which design is in the
// build.
const std::vector<std::string> kOther{"Engine Hawk_0_0", "Fuel Tank_0_0", "Fuel Tank_0_0", "Capsule_0_0"};
constexpr const char* kAgent = "stand-in-agent-of-thirty-chars";

class SharingServiceSceneTest : public testing::BuildSceneGame {
protected:
    void SetUp() override {
        engine::SetLoopbackAllowedForTesting(true);
        PointAtStandIn();
        ForgetLinks();
    }
    // One test also calls this by hand to end its first game, so it has to bear running twice. The
    // loopback permission is global and is withdrawn last.
    void TearDown() override {
        ForgetLinks();
        BuildSceneGame::TearDown();
        engine::SetLoopbackAllowedForTesting(false);
    }
    static void ForgetLinks() {
        engine::AppLinks::SetLaunchUrl("");
        DeepLinkHandler::deeplinkUrl_Loaded = DeepLinkHandler::kNone;
        DeepLinkHandler::deeplinkUrl_Moved = DeepLinkHandler::kNone;
    }
    // Written into the data folder of the moment, read by the game as it starts.
    void PointAtStandIn() {
        // The address and agent are pasted into the JSON without escaping, so neither may hold a
        // quote or a backslash.
        FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
            .WriteText("{\"sharingDomain\":\"" + standIn.BaseUrl() + "\",\"sharingUserAgent\":\"" + kAgent +
                       "\"}");
    }

    // Success also needs a manager, because Sharing() goes through that pointer.
    bool ReachBuild() {
        const std::string name = SceneLoader::SceneName("Build");
        for (int i = 0; i < 300 && (!IsActive(name) || Base::sceneLoader->isLoading); ++i) driver.Step();
        driver.Step();
        manager = BuildSceneManager::main.Get();
        return IsActive(name) && manager;
    }
    // Frames until the sharing's loading screen has come and gone.
    bool Settle() {
        // This returns at once when no loading screen is up, so it must follow a call that has
        // already opened one.
        return testing::StepUntil(driver, [] { return !LoadingShown(); });
    }
    SharingMenu* Sharing() const { return manager->downloadMenu.Get(); }
    static bool LoadingShown() { return Menu::loading && Menu::loading->menuHolder->activeInHierarchy(); }
    // Unlike a null-checked read, this needs the message drawer to exist, so a scene must have
    // been opened first.
    static std::string Toast() { return MsgDrawer::main->text->Text(); }
    static void ClearToast() { MsgDrawer::main->text->SetText(""); }
    // Comparing the whole design as text catches a changed part or position that a part count
    // would miss.
    static std::string BuildJson() { return JsonFiles::ToJson(BuildState::main->GetBlueprint(false)); }
    std::vector<std::string> Buttons() {
        std::vector<std::string> labels;
        for (Button* button : OptionButtons())
            if (button->sceneObject()->activeInHierarchy()) labels.push_back(LabelOf(button));
        return labels;
    }
    // A rocket in the stand-in as the game would have uploaded it.
    std::string StoreRocket(const std::vector<std::string>& variants) {
        Blueprint design;
        // The design takes the same path as an upload, from JSON through RocketData::Encode, so a
        // download can decode it.
        design.parts = testing::StackedPartSaves(variants, 10);
        design.center = 10;
        return standIn.AddRocket({RocketData::Encode(JsonFiles::ToJson(design)), "1.0", ""});
    }

    SharingStandIn standIn{kAgent};
};

TEST_F(SharingServiceSceneTest, AnUploadedBuildComesBackThroughItsLinkIntoAFreshGame) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    // Fitted into the build area as a download places it, so the round trip gives back every byte.
    Blueprint centred = BuildState::main->GetBlueprint(false);
    BuildState::main->LoadBlueprint(centred, log, true, false, {0, 0}, nullptr);
    driver.Step();
    // The text is taken after the design was loaded again, so it describes the centred build that
    // is about to be uploaded.
    const std::string uploadedFrom = BuildJson();
    ClearToast();
    Sharing()->UploadRocket();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(standIn.RocketIds().size(), 1u) << Toast();
    const std::string id = standIn.RocketIds().front();
    const std::string link = standIn.LinkFor(id);
    // This build has no share sheet: the link goes to the clipboard.
    EXPECT_EQ(engine::Clipboard::GetText(), link);
    EXPECT_EQ(Toast(), Texts().Copied_URL_To_Clipboard().ToText());
    const std::optional<std::string> uploaded = RocketData::Decode(standIn.FindRocket(id)->data);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(*uploaded, uploadedFrom);

    // A fresh data folder holding one world, and a game started through the link.
    TearDown();
    // The first game's scenes must be gone before the second starts, or its build could be
    // mistaken for the downloaded one.
    driver.engine().scenes().UnloadAllNow();
    engine::testing::ScopedDataFolder fresh;
    // The call to TearDown withdrew this permission, and the settings file stayed in the former
    // data folder. Both have to be set up again before the game starts.
    engine::SetLoopbackAllowedForTesting(true);
    PointAtStandIn();
    // With exactly one world the link needs no choice and leads straight into its build scene.
    ASSERT_EQ(CreateWorldMenu::CreateWorld("Only", "", std::nullopt, std::nullopt, true), "Only");
    // The link is set before the start, as when the game is opened through it; Activate further
    // down stands for a link that reaches a running game.
    engine::AppLinks::SetLaunchUrl(link);
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    ASSERT_TRUE(ReachBuild());
    EXPECT_EQ(Base::worldBase->paths->worldName, "Only");
    // The parts are awaited first, because the loading screen may not be up yet when the scene is
    // reached, and Settle would then return too early.
    ASSERT_TRUE(testing::StepUntil(
        driver, [] { return !PartGrid::PartsOf(BuildManager::main->buildGrid->activeGrid).empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BuildJson(), *uploaded) << "the build holds the uploaded design";
    EXPECT_EQ(standIn.Requests(Endpoint::Download), 1);

    // A second link does not replace the build without asking.
    engine::AppLinks::Activate(link);
    driver.StepFrames(3);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{Texts().Confirm_Download_Button().ToText(),
                                                   Texts().Cancel().ToText()}));
    // The count is still 1, so nothing is requested before the player agrees; confirming raises it
    // to 2.
    EXPECT_EQ(standIn.Requests(Endpoint::Download), 1);
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Confirm_Download_Button().ToText()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(standIn.Requests(Endpoint::Download), 2);
    EXPECT_EQ(BuildJson(), *uploaded);
}

// One login and no upload show the order: the service is contacted first, and the check for an
// empty build stops the upload afterwards.
TEST_F(SharingServiceSceneTest, AnEmptyBuildIsRefusedAfterTheLogin) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    ClearToast();
    Sharing()->UploadRocket();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Toast(), Texts().Empty_Upload().ToText());
    EXPECT_EQ(standIn.Requests(Endpoint::Login), 1);
    EXPECT_EQ(standIn.Requests(Endpoint::Upload), 0);
}

TEST_F(SharingServiceSceneTest, AFailedLoginOrUploadEndsInItsMessage) {
    struct Case {
        const char* name;
        Endpoint endpoint;
        SharingStandIn::Answer answer;
        // A function instead of a string, so the text is looked up when it is compared and not
        // while the table is built, before the game has started.
        std::string (*toast)();
    };
    const Case cases[] = {
        {"login refused", Endpoint::Login, SharingStandIn::Answer::ServerError500,
         [] { return Texts().Sharing_Connect_Fail().ToText(); }},
        {"upload refused", Endpoint::Upload, SharingStandIn::Answer::ServerError500,
         [] { return Texts().Upload_Fail().ToText(); }},
        {"upload answered without a link", Endpoint::Upload, SharingStandIn::Answer::UndecodableData,
         [] { return Texts().Upload_Fail().ToText(); }},
    };
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both endpoints are reset before the case sets its own answer. Without this the refused
        // login of the first case would last into the second, which would then end in the
        // connection message instead of the upload one.
        standIn.SetAnswer(Endpoint::Login, SharingStandIn::Answer::AsUsual);
        standIn.SetAnswer(Endpoint::Upload, SharingStandIn::Answer::AsUsual);
        standIn.SetAnswer(c.endpoint, c.answer);
        // An emptied clipboard shows that a failed upload copies nothing, as a link left from
        // before would look the same as a new one.
        engine::Clipboard::SetText("");
        ClearToast();
        Sharing()->UploadRocket();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Toast(), c.toast());
        EXPECT_EQ(engine::Clipboard::GetText(), "");
    }
}

TEST_F(SharingServiceSceneTest, AFailedDownloadLeavesTheBuildAndAGoodOneIsUndoneInOneStep) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, kRocket));
    const std::string before = BuildJson();
    const std::string stored = StoreRocket(kOther);
    struct Case {
        const char* name;
        std::string id;
        SharingStandIn::Answer answer;
    };
    // The first case fails through its id while the service answers as usual. The other two use a
    // stored id, so their failure comes from the answer alone.
    for (const Case& c :
         {Case{"unknown id", "nothing-here", SharingStandIn::Answer::AsUsual},
          Case{"service failing", stored, SharingStandIn::Answer::ServerError500},
          Case{"data that does not decode", stored, SharingStandIn::Answer::UndecodableData}}) {
        SCOPED_TRACE(c.name);
        standIn.SetAnswer(Endpoint::Download, c.answer);
        ClearToast();
        Sharing()->DownloadRocket(c.id);
        EXPECT_TRUE(LoadingShown());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Toast(), Texts().Download_Fail().ToText());
        // The JSON is compared after each failure, so a download that cleared the build before
        // failing would be noticed.
        EXPECT_EQ(BuildJson(), before);
    }

    // The last case left the endpoint sending data that does not decode, so the usual answer has
    // to be restored.
    standIn.SetAnswer(Endpoint::Download, SharingStandIn::Answer::AsUsual);
    ClearToast();
    Sharing()->DownloadRocket(stored);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(ActiveParts().size(), kOther.size());
    // The four new parts replaced two old ones, yet a single step must undo it all; if removal and
    // placing were recorded apart, the build would come back incomplete.
    UndoManager::main->UndoStep();
    driver.Step();
    EXPECT_EQ(BuildJson(), before) << "one undo brings the old build back";
}

TEST_F(SharingServiceSceneTest, TheLinkDialogDownloadsALinkOfTheSharingSite) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    const std::string stored = StoreRocket(kOther);
    Sharing()->AskForLink();
    driver.Step();
    TextInputMenu* input = Menu::textInput.Get();
    ASSERT_NE(input, nullptr);
    // One field is expected, which matches the single string given to onConfirm below.
    ASSERT_EQ(input->elements.size(), 1u);
    // The site of the link is the sharing setting's, here the stand-in's loopback address.
    const std::string site = standIn.BaseUrl().substr(std::string("http://").size());
    // The entry has spaces around it, no scheme and a query at the end. The id must still come out
    // as the stored one, or the part count below would not be 4.
    input->onConfirm({" " + site + "/r/" + stored + "?from=test "});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ActiveParts().size(), kOther.size());
    EXPECT_EQ(standIn.Requests(Endpoint::Download), 1);
}

}  // namespace
}  // namespace Tavo
