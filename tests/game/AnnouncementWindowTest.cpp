// The development news and the announcement popups in a 540 x 960 window: the news button with its count,
// the news menu with a text, a spacer, a picture and a video thumbnail served by the stand-ins, then each
// popup (both video layouts, the update popup, the news popup with its picture).
#include "src/app/GameStartup.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/BasicMenu.h"
#include "src/input/ScreenManager.h"
#include "src/menus/HomeMenu.h"
#include "src/notifications/AnnouncementMenus.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"
#include "tests/notifications/NewsPictures.h"
#include "tools/loopback/LoopbackHttpServer.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/HttpClient.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::Box;
using testing::Near;
using testing::ScreenBox;

// Each served picture is one flat colour of its own, so a high share of that colour in a box tells
// both that the picture arrived and that it is the right one.
constexpr engine::Color32 kBlue{30, 90, 230, 255};
constexpr engine::Color32 kYellow{240, 210, 40, 255};
constexpr engine::Color32 kRed{220, 40, 40, 255};
constexpr engine::Color32 kGreen{40, 200, 90, 255};
constexpr const char* kAgent = "kestrel-window-agent-0123456789";

// The share of the box's pixels (inset by a few, for the edges' blending) near `colour`.
float ShareNear(const engine::Texture& shot, Box box, engine::Color32 colour, int tolerance = 12) {
    // `box` is a copy, so the inset does not reach the caller. A box six pixels wide or less keeps
    // no pixels.
    box.min.x += 3, box.min.y += 3, box.max.x -= 3, box.max.y -= 3;
    int near = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x) {
            ++all;
            near += Near(shot.GetPixel(x, y), colour, tolerance);
        }
    // The cast comes before the division, so 95 of 100 gives 0.95 and not 0. A box outside the
    // shot or emptied by the inset counts nothing and returns 0.
    return all ? static_cast<float>(near) / all : 0;
}

// The rightmost column of the box holding a light pixel, or the box's left edge.
int RightmostLight(const engine::Texture& shot, const Box& box) {
    // Columns run from right to left, so the first light pixel met is the rightmost. Light means
    // channels adding up to more than 600 of 765: grey 201 gives 603 and counts, grey 200 does
    // not.
    for (int x = std::min(shot.width(), static_cast<int>(box.max.x)) - 1; x >= static_cast<int>(box.min.x);
         --x)
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            if (const engine::Color32 p = shot.GetPixel(x, y); p.r + p.g + p.b > 600) return x;
    return static_cast<int>(box.min.x);
}

// Types 0, 1 and 2 are text, picture and video; a text of "*" becomes the spacer. Picture and
// video data start with width and height, then the addresses, split by commas.
std::string NewsPacket(const std::string& pictureUrl, const std::string& thumbnailUrl) {
    const nlohmann::json elements = nlohmann::json::array({
        {{"type", 0}, {"data", "Docking ports are coming: line up two rockets and join them in orbit."}},
        {{"type", 0}, {"data", "*"}},
        {{"type", 1}, {"data", "600,225," + pictureUrl}},
        {{"type", 2}, {"data", "560,315," + thumbnailUrl + ",https://video.example/docking"}},
    });
    const nlohmann::json data = {{"messages", nlohmann::json::array({{{"elements", elements}}})}};
    // `peakData` is JSON dumped to a string inside the outer JSON, so the reader has to parse
    // twice.
    return nlohmann::json{{"version", "15"}, {"peakData", data.dump()}}.dump();
}

class AnnouncementWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures.Serve("/picture.png", testing::SolidPng(600, 225, kBlue));
        pictures.Serve("/thumbnail.png", testing::SolidPng(560, 315, kYellow));
        pictures.Serve("/video.png", testing::SolidPng(800, 450, kRed));
        pictures.Serve("/peak.png", testing::SolidPng(600, 300, kGreen));
        sharing.SetNewsPacket(NewsPacket(pictures.Url("/picture.png"), pictures.Url("/thumbnail.png")));
    }
    // Runs before the fixture's members are destroyed, so no request is still under way when the
    // loopback servers go.
    void TearDown() override { engine::HttpClient::main().WaitForAll(); }

    // Frames until `done`, at most `frames`.
    bool RunUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app.Frame();
        }
        return done();
    }

    // Members are destroyed in reverse order: the windowed engine goes first and the servers it
    // talks to after it. Keep the servers declared above `app`.
    engine::testing::LoopbackHttpServer pictures;
    engine::testing::SharingStandIn sharing{kAgent};
    testing::LoopbackAllowed loopback;
    engine::testing::WindowedEngine app;
};

TEST_F(AnnouncementWindowTest, TheNewsButtonAndMenuThenEachPopupWithTheServedPictures) {
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    ASSERT_EQ(engine::Display::width(), 540);
    ASSERT_EQ(engine::Display::height(), 960);
    // The addresses and markers are written after the window opens and before GameStartup::Start,
    // so the game finds them when it starts.
    nlohmann::json online = {{"sharingDomain", sharing.BaseUrl()}, {"sharingUserAgent", kAgent}};
    FileLocations::GetSettingsFile("OnlineServices").WriteText(online.dump());
    // The packet says version 15 and this marker 12; the difference is the 3 the button must show.
    FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).WriteText("12");
    FileLocations::SetMarker(DevelopmentMenu::kFirstOpenMarker);  // no explanation over the menu
    GameStartup::Start(app.engine);
    testing::SystemEvents system(*app.window);
    ASSERT_NO_FATAL_FAILURE(testing::RunIntoHome(app));
    ScreenManager* screens = ScreenManager::main.Get();
    HomeMenu* home = HomeMenu::main.Get();
    ASSERT_TRUE(screens && home);
    DevelopmentMenu* news = home->developmentMenu.Get();
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(news->openButtonText);
    TextAdapter* label = news->openButtonText.Get();
    SceneObject* button = label->transform()->parent()->sceneObject();
    // The remote switch is off in this build: shown here as an activated switch shows it.
    button->SetActive(true);

    // The button with its count.
    ASSERT_TRUE(RunUntil([&] { return label->Text() == "Development Preview (3)"; })) << label->Text();
    app.Frames(3);
    auto counted = app.Shot("news-button-count");
    ASSERT_TRUE(counted);
    // Measured while the count is shown and used again on the later shot, so both searches cover
    // the same pixels.
    const Box labelBox = ScreenBox(label->sceneObject());

    // The menu: every element, with the served picture and thumbnail inside their rectangles.
    Click(app, system, ScreenBox(button).centre());
    // Two waits in one: first the four elements, whose count also keeps the indexes 2 and 3 valid,
    // then the textures of the picture and the thumbnail.
    ASSERT_TRUE(RunUntil([&] {
        if (news->builtElements.size() != 4) return false;
        for (int i : {2, 3})
            if (!news->builtElements[i]->GetComponent<engine::RawImage>()->texture()) return false;
        return true;
    })) << "the menu did not fill";
    app.Frames(5);
    auto menu = app.Shot("news-menu");
    ASSERT_TRUE(menu);
    const Box window{{0, 0}, {540, 960}};
    const Box text = ScreenBox(news->builtElements[0].Get());
    const Box spacer = ScreenBox(news->builtElements[1].Get());
    const Box picture = ScreenBox(news->builtElements[2].Get());
    const Box video = ScreenBox(news->builtElements[3].Get());
    for (const Box& box : {text, spacer, picture, video}) EXPECT_TRUE(window.Contains(box));
    EXPECT_GT(testing::LightPixels(*menu, text, 600), 100) << "no news text";
    // Screen y grows upwards, so the text's lower edge must lie at or above the spacer's upper
    // edge, give or take a pixel.
    EXPECT_GT(text.min.y, spacer.max.y - 1) << "the spacer below the text";
    EXPECT_GT(spacer.height(), 10);
    EXPECT_NEAR(picture.width() / picture.height(), 600.0f / 225, 0.05f);
    EXPECT_GT(ShareNear(*menu, picture, kBlue), 0.95f) << "the served picture";
    // The thumbnail's play mark sits in its middle: its left third holds only the picture.
    const Box thumbnailLeft{video.min, {video.min.x + video.width() / 3, video.max.y}};
    EXPECT_GT(ShareNear(*menu, thumbnailLeft, kYellow), 0.95f) << "the served thumbnail";
    EXPECT_EQ(label->Text(), "Development Preview") << "opening marks the news seen";
    news->menu->Close();
    app.Frames(5);
    auto plain = app.Shot("news-button-seen");
    ASSERT_TRUE(plain);
    // " (3)" reaches past where the plain label ends, with light text there.
    const int plainEnd = RightmostLight(*plain, labelBox);
    // Starts four pixels past the plain text to skip its blended edge. If the plain label ends at
    // column 300, this box begins at 304 and the counted label must reach at least 321.
    const Box countBox{{static_cast<float>(plainEnd + 4), labelBox.min.y}, labelBox.max};
    EXPECT_GT(RightmostLight(*counted, labelBox), plainEnd + 20) << "no count after the label";
    EXPECT_GT(testing::LightPixels(*counted, countBox, 600), 20) << "no \"(3)\" text";
    // Shows that the light pixels counted above came from the count and not from something lying
    // behind it.
    EXPECT_EQ(testing::LightPixels(*plain, countBox, 600), 0);

    // The popups.
    AnnouncementMenus* popups = AnnouncementMenus::main.Get();
    ASSERT_NE(popups, nullptr);
    struct Video {
        const char* shot;
        const char* title;
        bool handmade;
    };
    // Raised before each popup, so the four get 101 to 104 and none repeats an id.
    int id = 100;
    // The payload tag in the second title picks the handmade layout; the title without it gets the
    // default one.
    for (const Video& v :
         {Video{"announcement-video", "New video: docking", false},
          Video{"announcement-video-handmade", "<quad payload=handmade_announce;>Made by hand", true}}) {
        SCOPED_TRACE(v.shot);
        popups->OpenVideo(v.title, pictures.Url("/video.png"), "https://video.example/x", ++id, false);
        ASSERT_TRUE(RunUntil([&] { return screens->CurrentScreen() == popups->videoMenu.Get(); }));
        app.Frames(5);
        auto shot = app.Shot(v.shot);
        ASSERT_TRUE(shot);
        const Box thumbnail = ScreenBox(popups->videoThumbnail->sceneObject());
        EXPECT_TRUE(window.Contains(thumbnail));
        EXPECT_NEAR(thumbnail.width() / thumbnail.height(), 800.0f / 450, 0.05f);
        const Box left{thumbnail.min, {thumbnail.min.x + thumbnail.width() / 3, thumbnail.max.y}};
        EXPECT_GT(ShareNear(*shot, left, kRed), 0.95f) << "the served picture";
        SceneObject* strip = (v.handmade ? popups->handmadeAnnounceMenu : popups->defaultVideoMenu).Get();
        EXPECT_TRUE(strip->activeInHierarchy());
        // Each layout's strip has its own colour, so showing the other one fails here even though
        // half the box is enough.
        EXPECT_GT(ShareNear(*shot, ScreenBox(strip),
                            v.handmade ? engine::Color32{0xE0, 0xA0, 0x30, 255}
                                       : engine::Color32{0xC8, 0x32, 0x4B, 255}),
                  0.5f)
            << "the layout's strip";
        EXPECT_GT(testing::LightPixels(*shot, ScreenBox(popups->videoTitle->sceneObject()), 600), 50)
            << "no title";
        // Both rounds use `videoMenu`. Left open, it would satisfy the next round's wait at once,
        // before the second popup had come up.
        popups->videoMenu->Close();
        app.Frames(3);
    }

    popups->OpenUpdate("Version 6 is out", "New parts\nDocking\nFaster maps", UpdateMode::Update, ++id,
                       false);
    // No wait here: unlike the video and peak popups, this one takes no picture address and must
    // be the current screen as soon as the call returns.
    ASSERT_EQ(screens->CurrentScreen(), popups->updateMenu.Get());
    app.Frames(5);
    auto update = app.Shot("announcement-update");
    ASSERT_TRUE(update);
    const Box updateButton = ScreenBox(popups->updateButton->sceneObject());
    EXPECT_TRUE(window.Contains(updateButton));
    EXPECT_GT(ShareNear(*update, updateButton, {0x3D, 0x8B, 0xFF, 255}), 0.3f) << "the update button";
    EXPECT_GT(testing::LightPixels(*update, updateButton, 600), 20) << "its label";
    // In UpdateMode::Update the popup offers the update button alone, so the play button must be
    // hidden.
    EXPECT_FALSE(popups->playButton->sceneObject()->activeInHierarchy());
    // The threshold is 450 here and for the peak text, against 600 for titles and labels, so
    // dimmer text counts as well.
    EXPECT_GT(testing::LightPixels(*update, ScreenBox(popups->patchNotes->sceneObject()), 450), 50)
        << "no patch notes";
    popups->updateMenu->Close();
    app.Frames(3);

    popups->OpenPeak("Coming soon: docking", "Two rockets, one station.", pictures.Url("/peak.png"), ++id,
                     false);
    ASSERT_TRUE(RunUntil([&] { return screens->CurrentScreen() == popups->peakMenu.Get(); }));
    app.Frames(5);
    auto peak = app.Shot("announcement-peak");
    ASSERT_TRUE(peak);
    const Box peakPicture = ScreenBox(popups->peakImage->sceneObject());
    EXPECT_TRUE(window.Contains(peakPicture));
    // The served picture is 600 by 300, so its box must keep a ratio of 2.
    EXPECT_NEAR(peakPicture.width() / peakPicture.height(), 2.0f, 0.05f);
    EXPECT_GT(ShareNear(*peak, peakPicture, kGreen), 0.95f) << "the served picture";
    EXPECT_GT(testing::LightPixels(*peak, ScreenBox(popups->peakText->sceneObject()), 450), 30) << "no text";
}

}  // namespace
}  // namespace Tavo
