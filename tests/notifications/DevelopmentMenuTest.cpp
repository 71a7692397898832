// The development news: the packet and its elements as read, the sizing of pictures, the count on the news
// button, opening the menu, and what ends the building of its content.
#include "src/notifications/DevelopmentMenu.h"

#include "src/app/GeneratedAssets.h"
#include "src/notifications/NotificationsFields.h"
#include "src/translations/TranslationFields.h"
#include "src/ui/InterfaceFields.h"
#include "src/app/MainThreadQueue.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/BasicMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/notifications/NewsPictures.h"
#include "tests/ui/menus/MenuTestScene.h"
#include "tools/loopback/LoopbackHttpServer.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIFields.h"
#include "engine/core/Transform.h"
#include "engine/device/Analytics.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutProperties.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::LoopbackHttpServer;
using engine::testing::SharingStandIn;

using testing::PacketText;

// PictureSize keeps the proportions and holds the width to 1300 and the area to 1000 x 1000. 2600
// x 1000 is halved to 1300 x 500, which is already within the area. 1300 x 1300 fits the width but
// covers 1,690,000, so both sides are divided by 1.3. Smaller pictures come back unchanged, not
// enlarged.
TEST(DevelopmentMenuSizes, WidePicturesFitTheWidthAndLargeOnesTheArea) {
    struct Case {
        float width, height;
        float shownWidth, shownHeight;
    };
    const Case cases[] = {
        {2600, 1000, 1300, 500},   // narrowed only
        {1300, 1300, 1000, 1000},  // the area only
        {2600, 2600, 1000, 1000},  // both
        {800, 450, 800, 450},     {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const engine::Vector2 size = DevelopmentMenu::PictureSize(c.width, c.height);
        EXPECT_NEAR(size.x, c.shownWidth, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.shownHeight, 1e-3) << c.width << "x" << c.height;
    }
}

// ReadSized is told how many links to expect, and the last link takes the rest of the text, so the
// comma in a,b.png stays part of the one link. Sizes are strict: 0, -3, a letter and a leading
// space each give no result.
TEST(DevelopmentMenuSizes, ElementDataNeedsEveryFieldAndPositiveWholeSizes) {
    struct Case {
        const char* data;
        std::size_t links;
        std::optional<std::vector<std::string>> read;  // the links, when it reads
    };
    const Case cases[] = {
        {"10,5,https://p.example/a.png", 1, std::vector<std::string>{"https://p.example/a.png"}},
        {"10,5,https://p.example/a,b.png", 1, std::vector<std::string>{"https://p.example/a,b.png"}},
        {"10,5,https://t.example/t.png,https://v.example/v", 2,
         std::vector<std::string>{"https://t.example/t.png", "https://v.example/v"}},
        {"0,5,https://p.example/a.png", 1, std::nullopt},
        {"10,x,https://p.example/a.png", 1, std::nullopt},
        {"-3,5,https://p.example/a.png", 1, std::nullopt},
        {" 10,5,https://p.example/a.png", 1, std::nullopt},
        {"10,5", 1, std::nullopt},
        {"10,5,https://t.example/t.png", 2, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DevelopmentMenu::Sized> sized = DevelopmentMenu::ReadSized(c.data, c.links);
        ASSERT_EQ(sized.has_value(), c.read.has_value()) << c.data;
        if (sized) {
            EXPECT_EQ(sized->links, *c.read) << c.data;
        }
    }
}

TEST(DevelopmentMenuPacket, APacketReadsWithItsNestedMessagesAndBadTextGivesNone) {
    // The peak data is JSON text inside the packet's JSON: PacketText writes the messages first
    // and stores that text as a string. Reading therefore takes two steps, Parse for the outer
    // text and ReadPeakData for the inner one. The second message has no elements and must still
    // be counted.
    const std::optional<Packet> packet = Packet::Parse(
        PacketText("15", {{{ElementType::Message, "Hello"}, {ElementType::Image, "1,2,https://p"}}, {}}));
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->Version(), 15);
    const std::optional<PeakData> data = packet->ReadPeakData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->messages.size(), 2u);
    ASSERT_EQ(data->messages[0].elements.size(), 2u);
    EXPECT_EQ(data->messages[0].elements[1].type, ElementType::Image);
    EXPECT_EQ(data->messages[0].elements[1].data, "1,2,https://p");

    testing::LogCounter log;
    for (const char* bad :
         {"", "[]", "{\"version\": 15}", "{\"version\": \"1\", \"peakData\": [1]}", "{", "null"})
        EXPECT_FALSE(Packet::Parse(bad)) << bad;
    // A packet can exist and still hold peak data or a version that doesn't read, so each accessor
    // answers with an empty optional. The extra parentheses keep the comma inside the braces from
    // splitting the macro's argument.
    EXPECT_FALSE((Packet{"1", "{\"messages\": 3}"}.ReadPeakData()));
    EXPECT_FALSE((Packet{"1", "not json"}.ReadPeakData()));
    EXPECT_FALSE((Packet{"1.5", "{}"}.Version()));
    EXPECT_FALSE((Packet{"", "{}"}.Version()));
}

// The news menu copied from its template beside a news button, over a screen stack and a main-thread
// queue, with the sharing stand-in serving the packet and a loopback server the pictures.
class DevelopmentMenuTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        TranslationFields::Register();
        InterfaceFields::Register();
        NotificationsFields::Register();
        GeneratedAssets::AddResourceRoot();
        BuildScreens(driver);
        BuildMenus();
        engine::SceneObject::Create("Queue")->AddComponent<MainThreadQueue>();
        pictures.Serve("/wide.png", testing::SolidPng(2600, 1000, kBlue));
        pictures.Serve("/thumb.png", testing::SolidPng(640, 360, kYellow));
        // Links are recorded in opened and reported as handled. The hook captures this fixture,
        // which is why TearDown has to remove it.
        engine::SetOpenURLHook([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        // The recent events are kept outside the fixture, so without this the counts in Events
        // could include what earlier tests sent.
        engine::Analytics::ClearRecent();
    }
    void TearDown() override {
        // Requests are finished first, while the servers, the hook and the scene still exist; an
        // answer that came later could reach objects that are already gone.
        engine::HttpClient::main().WaitForAll();
        engine::SetOpenURLHook({});
        MenuTestScene::TearDown();
    }

    // A home start: the news button and a fresh copy of the menu, started and initialised.
    void StartHome(std::string baseUrl) {
        engine::SceneObject* home = testing::MakeUI("Home", nullptr, {1080, 1920});
        button = testing::MakeUI("News Button", home);
        button->AddComponent<Button>();
        button->SetActive(false);
        engine::SceneObject* text = testing::MakeUI("Text", button);
        text->AddComponent<engine::TextLabel>();
        label = text->AddComponent<TextAdapter>();
        news = DevelopmentMenu::AddToHome(*home->transform(), button);
        // A fatal assertion leaves only this function, so callers wrap StartHome in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null news.
        ASSERT_NE(news, nullptr);
        // The address and agent are in place before the first step and before Initialize, so the
        // first fetch already uses them. That fetch is settled when StartHome returns, and it
        // counts among the requests the tests compare.
        news->requests.baseUrl = std::move(baseUrl);
        news->requests.userAgent = kAgent;
        news->requests.initialized = true;
        driver.Step();
        news->Initialize();
        Settle();
    }
    void ServePacket(const std::string& version, const std::vector<std::vector<Element>>& messages) {
        sharing.SetNewsPacket(PacketText(version, messages));
    }
    void Settle() {
        // One answer can lead to more work: the packet's elements ask for pictures, and results
        // are handled as frames pass. Waiting and stepping therefore alternate, six rounds of two
        // frames, so that requests started in one round are awaited in the next.
        for (int i = 0; i < 6; ++i) {
            engine::HttpClient::main().WaitForAll();
            driver.StepFrames(2);
        }
    }
    static void WriteSeen(const char* text) {
        FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).WriteText(text);
    }
    static std::string Seen() { return FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).ReadText(); }
    int Events(const char* name) const {
        int count = 0;
        for (const engine::Analytics::Event& event : engine::Analytics::Recent()) count += event.name == name;
        return count;
    }
    bool MenuOpen() const { return news->menu.Get() && news->menu->menuHolder->activeSelf(); }

    static constexpr engine::Color32 kBlue{30, 90, 230, 255};
    static constexpr engine::Color32 kYellow{240, 210, 40, 255};

    testing::LogCounter log;
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    static constexpr const char* kAgent = "kestrel-test-agent-0123456789ab";
    SharingStandIn sharing{kAgent};
    LoopbackHttpServer pictures;
    testing::LoopbackAllowed loopback;
    // These belong to the latest home. They are null until StartHome runs, and a second call
    // replaces them while the earlier home stays in the scene.
    engine::SceneObject* button = nullptr;
    TextAdapter* label = nullptr;
    DevelopmentMenu* news = nullptr;
    std::vector<std::string> opened;
};

TEST_F(DevelopmentMenuTest, TheButtonCountsUnseenVersionsAndOpeningTheMenuMarksThemSeen) {
    // The marker is written before StartHome because the first fetch compares with it: version 15
    // against 12 seen gives 15 - 12 = 3 unseen.
    WriteSeen("12");
    ServePacket("15", {{{ElementType::Message, "Hello"}}});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    EXPECT_EQ(label->Text(), "Development Preview (3)");

    news->Open(true);
    Settle();
    EXPECT_EQ(label->Text(), "Development Preview");
    EXPECT_EQ(Seen(), "15");
    EXPECT_EQ(Events("Open_Development_Menu"), 1);
    ASSERT_EQ(screens->CurrentScreen(), message) << "the first opening explains the menu";
    message->Close();
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), news->menu.Get()) << "over the menu";

    news->menu->Close();
    news->Open(true);
    Settle();
    EXPECT_EQ(screens->CurrentScreen(), news->menu.Get()) << "explained once only";
    EXPECT_EQ(sharing.Requests(SharingStandIn::Endpoint::News), 3) << "every opening downloads anew";
    EXPECT_EQ(sharing.Refused(SharingStandIn::Endpoint::News), 0) << "sent with the service's User-agent";
}

TEST_F(DevelopmentMenuTest, TheFirstFetchMarksTheCurrentVersionSeenAndBadCountsLeaveTheText) {
    // With no marker there is nothing to subtract from, so version 9 is stored as seen and the
    // label stays without a count.
    ServePacket("9", {});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    EXPECT_EQ(Seen(), "9");
    EXPECT_EQ(label->Text(), "Development Preview") << "a new player has nothing unseen";

    struct Case {
        const char* seen;
        const char* version;
    };
    const Case cases[] = {{"x", "12"}, {"3", "twelve"}};
    for (const Case& c : cases) {
        WriteSeen(c.seen);
        ServePacket(c.version, {});
        // Each case spoils one side of the subtraction, first the stored number and then the
        // packet's version. The label starts with a different text, so the plain one found
        // afterwards was written by this refresh.
        label->SetText("before");
        news->RefreshButton();
        Settle();
        EXPECT_EQ(label->Text(), "Development Preview")
            << c.seen << " / " << c.version << ": the count stays";
    }
}

TEST_F(DevelopmentMenuTest, AVersionThatIsNoWholeNumberIsNeverMarkedSeen) {
    ServePacket("beta", {{{ElementType::Message, "Hello"}}});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    EXPECT_FALSE(FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).FileExists())
        << "the first fetch writes nothing the count can't read";
    ServePacket("7", {});
    news->RefreshButton();
    Settle();
    EXPECT_EQ(Seen(), "7") << "the next whole version is marked";

    // A version that isn't whole doesn't keep the menu from opening; only the marker is left
    // alone. Since 7 is kept, version 9 later gives 9 - 7 = 2.
    ServePacket("1.5", {{{ElementType::Message, "Hello"}}});
    news->Open(false);
    Settle();
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(Seen(), "7") << "nor does an opening";
    news->menu->Close();
    ServePacket("9", {});
    news->RefreshButton();
    Settle();
    EXPECT_EQ(label->Text(), "Development Preview (2)") << "the count still shows";
}

TEST_F(DevelopmentMenuTest, TapsBeforeTheAnswerOpenTheMenuOnce) {
    ServePacket("3", {{{ElementType::Message, "Hello"}, {ElementType::Message, "*"}}});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    const int before = sharing.Requests(SharingStandIn::Endpoint::News);
    // No frame passes between the two calls, so the second comes while the first still waits for
    // its answer and must be dropped: one request, one event and one set of elements.
    news->Open(true);
    news->Open(true);
    Settle();
    EXPECT_EQ(sharing.Requests(SharingStandIn::Endpoint::News), before + 1);
    EXPECT_EQ(Events("Open_Development_Menu"), 1);
    EXPECT_EQ(news->builtElements.size(), 2u);
    ASSERT_EQ(screens->CurrentScreen(), message) << "the explanation is on top";
    message->Close();
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), news->menu.Get());

    news->menu->Close();
    news->Open(true);
    Settle();
    EXPECT_EQ(sharing.Requests(SharingStandIn::Endpoint::News), before + 2) << "the answer ends the wait";
}

TEST_F(DevelopmentMenuTest, AFailedDownloadChangesNothingAndNoMenuOpens) {
    WriteSeen("2");
    ServePacket("4", {});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    ASSERT_EQ(label->Text(), "Development Preview (2)");
    struct Case {
        const char* name;
        SharingStandIn::Answer answer;
        std::string packet;
    };
    // The packets carry version 9 against 2 seen, so an answer wrongly accepted would show as a
    // count of 7 or as a new marker. The last text holds 1,100,000 letters, more than the
    // 1,048,576 bytes in 1 MiB.
    const Case cases[] = {
        {"status 500", SharingStandIn::Answer::ServerError500, PacketText("9", {})},
        {"cut off", SharingStandIn::Answer::MalformedJson, PacketText("9", {})},
        {"no packet", SharingStandIn::Answer::AsUsual, "{\"version\": 9}"},
        {"over 1 MiB", SharingStandIn::Answer::AsUsual,
         PacketText("9", {{{ElementType::Message, std::string(1100000, 'a')}}})},
    };
    for (const Case& c : cases) {
        sharing.SetAnswer(SharingStandIn::Endpoint::News, c.answer);
        sharing.SetNewsPacket(c.packet);
        // Counted anew in each round: a case that left the menu waiting would swallow the next
        // case's tap, and that request would be missing.
        const int requested = sharing.Requests(SharingStandIn::Endpoint::News);
        news->Open(true);
        Settle();
        EXPECT_EQ(sharing.Requests(SharingStandIn::Endpoint::News), requested + 1)
            << c.name << ": a failed answer ends the wait as well";
        EXPECT_EQ(label->Text(), "Development Preview (2)") << c.name;
        EXPECT_FALSE(MenuOpen()) << c.name;
        EXPECT_EQ(Seen(), "2") << c.name;
    }
}

TEST_F(DevelopmentMenuTest, WithoutASecureAddressNothingIsFetched) {
    // The fixture lets loopback addresses pass as secure, but news.example is not one, so plain
    // http is still refused. The absent marker shows that no version was taken in.
    for (const char* address : {"", "http://news.example"}) {
        ASSERT_NO_FATAL_FAILURE(StartHome(address));
        news->Open(false);
        Settle();
        EXPECT_EQ(sharing.Requests(SharingStandIn::Endpoint::News), 0) << address;
        EXPECT_FALSE(FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).FileExists()) << address;
    }
}

TEST_F(DevelopmentMenuTest, EveryElementKindIsBuiltSizedAndFilledAndReopeningRebuilds) {
    // The elements of both messages end up in one list in the order sent, so the four indices
    // below run across the message boundary. The text * makes a spacer without a text component. A
    // video carries its thumbnail first and the address to watch second.
    ServePacket(
        "1",
        {{{ElementType::Message, "First line"}, {ElementType::Message, "*"}},
         {{ElementType::Image, "2600,1000," + pictures.Url("/wide.png")},
          {ElementType::Video, "1300,1300," + pictures.Url("/thumb.png") + ",https://v.example/watch"}}});
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    news->Open(false);
    Settle();
    ASSERT_EQ(news->builtElements.size(), 4u);
    engine::SceneObject* text = news->builtElements[0].Get();
    engine::SceneObject* spacer = news->builtElements[1].Get();
    engine::SceneObject* image = news->builtElements[2].Get();
    engine::SceneObject* video = news->builtElements[3].Get();
    EXPECT_EQ(text->GetComponent<TextAdapter>()->Text(), "First line");
    EXPECT_EQ(spacer->GetComponent<TextAdapter>(), nullptr);
    for (engine::SceneObject* element : {text, spacer, image, video}) {
        EXPECT_TRUE(element->activeSelf());
        EXPECT_EQ(element->transform()->parent(), news->holder->transform());
    }
    struct Expect {
        engine::SceneObject* element;
        float width, height;
        engine::Color32 colour;
    };
    // The sizes come from the packet after PictureSize, not from the picture: the thumbnail served
    // is 640 x 360, yet the video is shown at 1000 x 1000. The two colours tell whether each
    // element received its own picture.
    for (const Expect& e : {Expect{image, 1300, 500, kBlue}, Expect{video, 1000, 1000, kYellow}}) {
        EXPECT_NEAR(e.element->GetComponent<engine::RectTransform>()->sizeDelta().x, e.width, 1e-3);
        EXPECT_NEAR(e.element->GetComponent<engine::RectTransform>()->sizeDelta().y, e.height, 1e-3);
        const auto* layout = e.element->GetComponent<engine::LayoutProperties>();
        EXPECT_NEAR(layout->minWidth(), e.width, 1e-3);
        EXPECT_NEAR(layout->minHeight(), e.height, 1e-3);
        const auto& texture = e.element->GetComponent<engine::RawImage>()->texture();
        ASSERT_TRUE(texture) << e.element->name();
        EXPECT_EQ(texture->GetPixel(5, 5), e.colour);
    }
    video->GetComponent<Button>()->onClick.Invoke({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://v.example/watch"});
    std::optional<engine::Analytics::Event> event;
    for (const engine::Analytics::Event& e : engine::Analytics::Recent())
        if (e.name == "Open_Development_Menu") event = e;
    ASSERT_TRUE(event);
    // The event stores the reverse of Open's argument as text: Open(false) is sent as True.
    EXPECT_EQ(event->parameters.at(0).value, engine::Analytics::Value(std::string("True")))
        << "opened from elsewhere than the news button";

    // This opening happens while the menu is still open. It removes the elements built before, so
    // the pointers taken above must not be used from here on. The holder's children are counted
    // too, because a list can be emptied while the objects stay.
    ServePacket("2", {{{ElementType::Message, "Only line"}}});
    news->Open(false);
    Settle();
    ASSERT_EQ(news->builtElements.size(), 1u);
    EXPECT_EQ(news->holder->transform()->childCount(), 1u) << "the old elements are gone";
}

TEST_F(DevelopmentMenuTest, AnElementThatCannotBeBuiltEndsTheBuildAndTheOpening) {
    WriteSeen("1");
    struct Case {
        const char* name;
        Element bad;
    };
    // Each element fails for one reason. The text in the last case would do for an image, which
    // needs one link, but a video needs two.
    const Case cases[] = {
        {"unknown type", {static_cast<ElementType>(7), "x"}},
        {"zero width", {ElementType::Image, "0,5,https://p.example/a.png"}},
        {"height not a number", {ElementType::Video, "10,x,https://t.example/t.png,https://v.example/v"}},
        {"missing link", {ElementType::Video, "10,5,https://t.example/t.png"}},
    };
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    for (const Case& c : cases) {
        // The bad element stands between two good ones: Before remains, and After is missing
        // because the build ends at the failure. Version 5 is offered against 1 seen, so an
        // opening that went on would change the marker.
        ServePacket("5", {{{ElementType::Message, "Before"}, c.bad, {ElementType::Message, "After"}}});
        news->Open(true);
        Settle();
        ASSERT_EQ(news->builtElements.size(), 1u) << c.name;
        EXPECT_EQ(news->builtElements[0]->GetComponent<TextAdapter>()->Text(), "Before") << c.name;
        EXPECT_EQ(Seen(), "1") << c.name << ": the opening stops with the build";
        EXPECT_EQ(Events("Open_Development_Menu"), 0) << c.name;
    }
}

TEST_F(DevelopmentMenuTest, TheNewsButtonShowsOnlyWhenTheRemoteSwitchWasOnAtTheHomeStart) {
    ServePacket("1", {});
    testing::RemoteValues remote(testing::RemoteValues::Values{{"Show_Development_Menu", "true"}});
    remote.remote->valuesLoaded = false;  // not activated yet
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    EXPECT_FALSE(button->activeSelf());
    remote.remote->valuesLoaded = true;
    driver.StepFrames(3);
    EXPECT_FALSE(button->activeSelf()) << "activation alone changes nothing";
    // This builds a second home, and button now means the new one. The switch is read when a home
    // starts, so it takes a start after the values are loaded to show the button.
    ASSERT_NO_FATAL_FAILURE(StartHome(sharing.BaseUrl()));
    EXPECT_TRUE(button->activeSelf()) << "the next home start shows it";
}

}  // namespace
}  // namespace Tavo
