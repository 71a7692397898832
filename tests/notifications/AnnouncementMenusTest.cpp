// The announcement popups: the repeat guard, the video popup's two layouts and its picture, the update
// popup's buttons, the news popup with and without a picture, and pictures that must not open anything.
#include "src/notifications/AnnouncementMenus.h"

#include "src/app/GeneratedAssets.h"
#include "src/notifications/NotificationsFields.h"
#include "src/translations/TranslationFields.h"
#include "src/ui/InterfaceFields.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/TemplateCopy.h"
#include "src/app/services/StoreLink.h"
#include "src/input/BasicMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/notifications/NewsPictures.h"
#include "tests/ui/menus/MenuTestScene.h"
#include "tools/loopback/LoopbackHttpServer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIFields.h"
#include "engine/device/Analytics.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/layout/LayoutProperties.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::LoopbackHttpServer;
using namespace std::chrono_literals;

// The payload runs from "payload=" to the next semicolon, or to the end of the title when there is
// none, so "<quad payload=open_ended" still gives "open_ended". A tag without a payload and a
// title without a tag both give nullopt, not an empty string.
TEST(AnnouncementMenusText, TheLayoutTagGivesItsPayloadUpToTheSemicolon) {
    struct Case {
        const char* title;
        std::optional<std::string> payload;
    };
    const Case cases[] = {
        {"<quad payload=handmade_announce;size=0>New parts", "handmade_announce"},
        {"Big news <quad payload=other;>", "other"},
        {"<quad payload=open_ended", "open_ended"},
        {"<quad size=3>no payload here", std::nullopt},
        {"Plain title", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AnnouncementMenus::LayoutPayload(c.title), c.payload) << c.title;
}

// Only a closed quad tag is cut, and the spaces around it stay, which is why "A  B  C" has double
// spaces. A tag that never closes is shown as it is, although LayoutPayload still reads a payload
// from such a title. Other markup, such as bold, is left alone.
TEST(AnnouncementMenusText, TheShownTitleDropsLayoutTagsAndKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"<quad payload=handmade_announce;size=0>New parts", "New parts"},
        {"A <quad payload=x;> B <quad size=2> C", "A  B  C"},
        {"Open <quad payload=x; never closed", "Open <quad payload=x; never closed"},
        {"<b>Bold</b> stays", "<b>Bold</b> stays"},
    };
    for (const auto& [title, shown] : cases) EXPECT_EQ(AnnouncementMenus::ShownTitle(title), shown) << title;
}

// The width alone decides the scale: 1300x200 is halved to 650x100, while 650x900 sits exactly on
// the limit and keeps its full height. Narrower pictures are not enlarged.
TEST(AnnouncementMenusText, PopupPicturesWiderThan650AreScaledDownKeepingTheirShape) {
    struct Case {
        int width, height;
        float shownWidth, shownHeight;
    };
    const Case cases[] = {
        {1300, 200, 650, 100}, {650, 900, 650, 900}, {320, 180, 320, 180}, {2600, 2600, 650, 650}};
    for (const Case& c : cases) {
        const engine::Vector2 size = AnnouncementMenus::PopupPictureSize(c.width, c.height);
        EXPECT_FLOAT_EQ(size.x, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(size.y, c.shownHeight) << c.width << "x" << c.height;
    }
}

// The popups copied from their template over a screen stack, a main-thread queue for the downloads and a
// loopback server that serves the pictures.
class AnnouncementMenusTest : public testing::MenuTestScene {
protected:
    // A failed ASSERT here skips the test body, so tests may use menus without checking it;
    // TearDown still runs.
    void SetUp() override {
        engine::UIFields::Register();
        TranslationFields::Register();
        InterfaceFields::Register();
        NotificationsFields::Register();
        GeneratedAssets::AddResourceRoot();
        BuildScreens(driver);
        BuildMenus();
        engine::SceneObject::Create("Queue")->AddComponent<MainThreadQueue>();
        engine::SceneObject* copy = TemplateCopy::Make("Announcement Menus", nullptr, "test");
        ASSERT_NE(copy, nullptr);
        menus = copy->GetComponent<AnnouncementMenus>();
        ASSERT_NE(menus, nullptr);
        // The repeat guard reads this clock, so its 15 seconds pass only when a test moves time,
        // however many frames are stepped.
        menus->now = [this] { return time; };
        // The popups open only over the home screen: a home menu that never starts stands for it.
        engine::SceneObject* home = engine::SceneObject::Create("Home");
        // The object is switched off before the component is added, so the frame stepped below
        // cannot start the home menu. HomeMenu::main is then set by hand.
        home->SetActive(false);
        homeMenu = home->AddComponent<HomeMenu>();
        HomeMenu::main = homeMenu;
        driver.Step();
        // Comes after the set-up frame, so Shown counts only what the test itself causes.
        engine::Analytics::ClearRecent();
        server.Serve("/wide.png", testing::SolidPng(1300, 200, kRed));
        server.Serve("/small.png", testing::SolidPng(320, 180, kGreen));
        // This address answers normally, but with bytes that are no picture. /missing.png, used
        // further down, is deliberately not served, so that requests for it fail with 404.
        server.Serve("/broken.png", "not a picture");
        engine::SetOpenURLHook([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        // Records the quit flag of each request in place of opening the store. The function is
        // static and would outlast the test, so TearDown has to put the usual one back.
        StoreLink::OpenStorePage = [this](bool quit) { storeAsked.push_back(quit); };
    }
    // Requests are finished first, while the server and the objects their results may reach still
    // exist. The home menu pointer and both hooks are static, and the hooks hold this fixture's
    // address, so leaving them set would let a later test call into a destroyed object.
    void TearDown() override {
        engine::HttpClient::main().WaitForAll();
        HomeMenu::main = nullptr;
        engine::SetOpenURLHook({});
        StoreLink::OpenStorePage = [](bool quit) { StoreLink::OpenStore(quit); };
        MenuTestScene::TearDown();
    }

    // Steps frames until the picture requests have come back and been handed over.
    void Settle() {
        // Waiting alone is not enough: the finished downloads are handed over through the
        // main-thread queue, which needs frames to run. The popups open, or are dropped, during
        // those frames.
        engine::HttpClient::main().WaitForAll();
        driver.StepFrames(4);
    }
    // Counts shown events whose first parameter equals the given popup type. The count runs over
    // the whole test, so later expectations include earlier openings.
    int Shown(const char* type) const {
        int count = 0;
        for (const engine::Analytics::Event& event : engine::Analytics::Recent())
            if (event.name == "NOTIFS_POPUP_SHOWN" && !event.parameters.empty() &&
                event.parameters[0].value == engine::Analytics::Value(std::string(type)))
                ++count;
        return count;
    }
    // Open means being the current screen of the stack, not merely being active.
    bool IsOpen(const engine::Ref<BasicMenu>& menu) const { return screens->CurrentScreen() == menu.Get(); }
    // The cast is unchecked, so only components may be passed. Asking for the state in the
    // hierarchy makes a button count as hidden when just its parent is switched off.
    static bool Visible(const engine::Object* component) {
        return static_cast<const engine::Component*>(component)->sceneObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<TextAdapter>& label) { return label->Text(); }

    static constexpr engine::Color32 kRed{220, 40, 40, 255};
    static constexpr engine::Color32 kGreen{40, 200, 90, 255};

    testing::LogCounter log;
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    LoopbackHttpServer server;
    testing::LoopbackAllowed loopback;
    AnnouncementMenus* menus = nullptr;
    HomeMenu* homeMenu = nullptr;
    // Starts at the clock's epoch; tests move it forward by hand.
    AnnouncementMenus::Clock::time_point time{};
    std::vector<std::string> opened;
    std::vector<bool> storeAsked;
};

// Id 7 opens at 0 s, is held back at 10 s and opens again at 16 s. That last opening also proves
// that a refused attempt does not renew the entry, since 16 s is only 6 s after the refusal.
TEST_F(AnnouncementMenusTest, OneIdOpensOncePer15SecondsAndOldEntriesAreForgotten) {
    menus->OpenUpdate("Update", "notes", UpdateMode::Play, 7, true);
    time += 10s;
    menus->OpenUpdate("Update", "notes", UpdateMode::Play, 7, false);  // the home list after the push
    EXPECT_EQ(Shown("update"), 1);
    menus->OpenUpdate("Update", "notes", UpdateMode::Play, 8, false);
    EXPECT_EQ(Shown("update"), 2) << "another id is no repeat";
    time += 6s;  // 16 s after the first
    menus->OpenUpdate("Update", "notes", UpdateMode::Play, 7, false);
    EXPECT_EQ(Shown("update"), 3);
    time += 20s;
    // Asking about an id also records it. At 36 s the entries for 7 (from 16 s) and 8 (from 10 s)
    // are both older than 15 s and go, which leaves only the 9 just asked about.
    EXPECT_FALSE(menus->WasJustShown(9));
    EXPECT_EQ(menus->recentlyShown.size(), 1u) << "entries older than 15 s are forgotten";
}

TEST_F(AnnouncementMenusTest, TheUpdatePopupShowsOneButtonByModeAndItsButtonsReportAndActOnce) {
    menus->OpenUpdate("Version 6", "Bigger rockets", UpdateMode::Update, 3, true);
    ASSERT_TRUE(IsOpen(menus->updateMenu));
    EXPECT_EQ(TextOf(menus->updateTitle), "Version 6");
    EXPECT_EQ(TextOf(menus->patchNotes), "Bigger rockets");
    EXPECT_TRUE(Visible(menus->updateButton.Get()));
    EXPECT_FALSE(Visible(menus->playButton.Get()));

    menus->updateButton->onClick.Invoke({});
    // Comparing the whole list checks two things at once: exactly one request was made, and it
    // asked to quit.
    EXPECT_EQ(storeAsked, std::vector<bool>{true}) << "the store page, then quit";
    const std::vector<engine::Analytics::Event> events = engine::Analytics::Recent();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "NOTIFS_POPUP_ACTION");
    EXPECT_EQ(events.back().parameters.at(0).value, engine::Analytics::Value(std::string("update")));

    menus->updateMenu->Close();
    // The same popup is used again, so the button hidden by the first mode has to come back. The
    // id is new because the clock has not moved and id 3 would still be held back.
    menus->OpenUpdate("Version 5", "Same rockets", UpdateMode::Play, 4, false);
    EXPECT_FALSE(Visible(menus->updateButton.Get()));
    EXPECT_TRUE(Visible(menus->playButton.Get()));
    menus->playButton->onClick.Invoke({});
    EXPECT_EQ(storeAsked.size(), 1u) << "play does nothing more";
    EXPECT_EQ(engine::Analytics::Recent().back().parameters.at(0).value,
              engine::Analytics::Value(std::string("play")));
}

TEST_F(AnnouncementMenusTest, TheVideoPopupChoosesItsLayoutByTheTitleAndShowsTheServedPictureScaled) {
    struct Case {
        const char* title;
        bool handmade;
    };
    // The hand-made layout comes first, so the plain title that follows has to switch the shared
    // popup back.
    const Case cases[] = {{"<quad payload=handmade_announce;>Launch day", true}, {"Launch day", false}};
    int id = 20;
    for (const Case& c : cases) {
        menus->OpenVideo(c.title, server.Url("/wide.png"), "https://v.example/x", ++id, false);
        EXPECT_FALSE(IsOpen(menus->videoMenu)) << "opens only once the picture is there";
        Settle();
        ASSERT_TRUE(IsOpen(menus->videoMenu)) << c.title;
        EXPECT_EQ(menus->handmadeAnnounceMenu->activeSelf(), c.handmade) << c.title;
        EXPECT_EQ(menus->defaultVideoMenu->activeSelf(), !c.handmade) << c.title;
        EXPECT_EQ(TextOf(menus->videoTitle), "Launch day");
        const auto* layout = menus->videoThumbnail->GetComponent<engine::LayoutProperties>();
        ASSERT_NE(layout, nullptr);
        // /wide.png is 1300x200, so it is laid out at half size, 650x100. The video popup also
        // takes the shown height as its least height, unlike the news popup.
        EXPECT_FLOAT_EQ(layout->preferredWidth(), 650);
        EXPECT_FLOAT_EQ(layout->preferredHeight(), 100);
        EXPECT_FLOAT_EQ(layout->minHeight(), 100);
        const auto& texture = menus->videoThumbnail->texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetPixel(10, 10), kRed);
        menus->videoMenu->Close();
    }
    EXPECT_EQ(Shown("video"), 2);

    menus->OpenVideo("Tagged <quad payload=something_else;>", server.Url("/small.png"), "https://v.example/y",
                     30, true);
    Settle();
    EXPECT_FALSE(menus->handmadeAnnounceMenu->activeSelf()) << "another payload changes nothing";
    menus->viewVideoButton->onClick.Invoke({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://v.example/y"});

    menus->videoMenu->Close();
    menus->OpenVideo("Launch day", server.Url("/small.png"), "http://v.example/plain", 31, false);
    Settle();
    // Taken after the popup has settled, so only lines logged by the click count. The link is
    // judged when the button is pressed.
    const int before = log.lines();
    menus->viewVideoButton->onClick.Invoke({});
    EXPECT_EQ(opened.size(), 1u) << "a link that is not https is not opened";
    EXPECT_GT(log.lines(), before) << "and the refusal is logged";
}

// Both openings share one popup, so the layout has to travel with each request. If it were applied
// when OpenVideo is called, the second call would overwrite the first one's choice; the two cases
// check this in both directions.
TEST_F(AnnouncementMenusTest, OverlappingVideoOpeningsShowTheLayoutOfThePopupThatOpens) {
    // The later opening's picture fails, so only the earlier one opens; its layout must be its own.
    struct Case {
        const char* shownTitle;
        const char* failingTitle;
        bool handmade;
    };
    const Case cases[] = {
        {"<quad payload=handmade_announce;>Launch day", "Plain one", true},
        {"Launch day", "<quad payload=handmade_announce;>Hand-made one", false},
    };
    int id = 60;
    for (const Case& c : cases) {
        menus->OpenVideo(c.shownTitle, server.Url("/small.png"), "https://v.example/a", ++id, false);
        menus->OpenVideo(c.failingTitle, server.Url("/missing.png"), "https://v.example/b", ++id, false);
        Settle();
        ASSERT_TRUE(IsOpen(menus->videoMenu)) << c.shownTitle;
        EXPECT_EQ(TextOf(menus->videoTitle), "Launch day");
        EXPECT_EQ(menus->handmadeAnnounceMenu->activeSelf(), c.handmade) << c.shownTitle;
        EXPECT_EQ(menus->defaultVideoMenu->activeSelf(), !c.handmade) << c.shownTitle;
        menus->videoMenu->Close();
    }
}

TEST_F(AnnouncementMenusTest, APictureThatArrivesAfterThePlayerLeftHomeOpensNoPopup) {
    struct Case {
        const char* type;
        std::function<void(int id)> open;
        engine::Ref<BasicMenu> popup;
    };
    const Case cases[] = {
        {"video",
         [this](int id) {
             menus->OpenVideo("Video", server.Url("/small.png"), "https://v.example/x", id, false);
         },
         menus->videoMenu},
        {"peak", [this](int id) { menus->OpenPeak("News", "text", server.Url("/small.png"), id, true); },
         menus->peakMenu},
    };
    int id = 70;
    for (const Case& c : cases) {
        c.open(++id);
        // The request is already under way here, so checking for the home screen only at the call
        // would not be enough; it must be checked again when the picture arrives.
        HomeMenu::main = nullptr;  // off to the build scene while the picture loads
        Settle();
        EXPECT_EQ(screens->CurrentScreen(), base) << c.type;
        EXPECT_EQ(Shown(c.type), 0) << c.type;
        // The id in the message ties it to this attempt: 71 for the video and 73 for the news
        // popup.
        EXPECT_NE(log.text().find(std::to_string(id) + " is dropped"), std::string::npos) << c.type;

        HomeMenu::main = homeMenu;
        // A new id keeps the repeat guard from holding back the second attempt.
        c.open(++id);
        Settle();
        EXPECT_TRUE(IsOpen(c.popup)) << c.type << ": with the home screen up it opens";
        c.popup->Close();
    }
}

// The cases fail at different stages: an address that is not accepted, an answer without a file,
// and a file that cannot be read as a picture. None may open a popup or count as shown.
TEST_F(AnnouncementMenusTest, PicturesThatAreNotSecureMissingOrNoPictureOpenNoPopupAndAreLogged) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"plain http elsewhere", "http://pictures.example/a.png"},
        {"answered 404", server.Url("/missing.png")},
        {"no picture", server.Url("/broken.png")},
    };
    int id = 40;
    for (const Case& c : cases) {
        const int before = log.lines();
        menus->OpenVideo("Video", c.url, "https://v.example/x", ++id, false);
        menus->OpenPeak("News", "text", c.url, ++id, false);
        Settle();
        EXPECT_EQ(screens->CurrentScreen(), base) << c.name;
        // Asks for at least one new line for the pair of openings, not one for each.
        EXPECT_GT(log.lines(), before) << c.name << ": the failure is logged";
    }
    // One request from each popup: a failed picture is not retried.
    EXPECT_EQ(server.Requests("/missing.png"), 2);
    EXPECT_EQ(Shown("video") + Shown("peak"), 0);
}

// An empty picture address opens the popup within the call and hides the image. The second opening
// reuses that popup, so it has to show the image again.
TEST_F(AnnouncementMenusTest, TheNewsPopupOpensAtOnceWithoutAPictureAndAfterItWithOne) {
    menus->OpenPeak("Docking", "Soon", "", 50, false);
    ASSERT_TRUE(IsOpen(menus->peakMenu));
    EXPECT_EQ(TextOf(menus->peakTitle), "Docking");
    EXPECT_EQ(TextOf(menus->peakText), "Soon");
    EXPECT_FALSE(Visible(menus->peakImage.Get()));
    menus->peakMenu->Close();

    menus->OpenPeak("Docking", "Now with a picture", server.Url("/wide.png"), 51, true);
    EXPECT_FALSE(IsOpen(menus->peakMenu));
    Settle();
    ASSERT_TRUE(IsOpen(menus->peakMenu));
    EXPECT_TRUE(Visible(menus->peakImage.Get()));
    const auto* layout = menus->peakImage->GetComponent<engine::LayoutProperties>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->preferredWidth(), 650);
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 100);
    // A negative least height means that none is set.
    EXPECT_LT(layout->minHeight(), 0) << "the news picture keeps no least height";
    EXPECT_EQ(Shown("peak"), 2);
}

}  // namespace
}  // namespace Tavo
