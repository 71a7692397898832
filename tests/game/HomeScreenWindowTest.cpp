// The home scene in a 540 x 960 window on the app's first launch: the first-play question over the title
// screen, the title screen once it is answered, and the community menu its button opens.
#include "src/app/GameStartup.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/ScreenManager.h"
#include "src/menus/HomeMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::Box;
using testing::Near;
using testing::ScreenBox;
using testing::SystemEvents;

// Pixels in the box noticeably brighter than `floor` (the sum of the three channels).
int BrightPixelsIn(const engine::Texture& shot, const Box& box, int floor) {
    // Both limits are cut to whole pixels and held inside the shot. A box from y 10.7 to 20.2
    // covers rows 10 to 19, and one wholly off the shot counts 0.
    int count = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // The channels are summed, so a floor of 600 asks for a mean above 200 a channel:
            // near-white text passes it, a strong but coloured fill does not.
            if (p.r + p.g + p.b > floor) ++count;
        }
    return count;
}

// Same walk and clamping as BrightPixelsIn, but each pixel is held against one colour within a
// tolerance. It suits flat fills of a known colour, where the other suits light text of no exact
// shade.
int PixelsNearIn(const engine::Texture& shot, const Box& box, engine::Color32 colour, int tolerance) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x)
            if (Near(shot.GetPixel(x, y), colour, tolerance)) ++count;
    return count;
}

// Looks the menu up afresh on each call and gives an empty list while there is no menu or no
// content. It does not ask whether the menu is the current screen, so the tests check that first.
std::vector<Button*> OptionButtons() {
    OptionsMenu* options = Menu::options.Get();
    if (!options || !options->content) return {};
    return options->content->sceneObject()->GetComponentsInChildren<Button>();
}

// The first text found under the button counts as its label. The button needs one, since the
// result is used without a null check.
std::string LabelOf(const Button* button) {
    return button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text();
}

TEST(HomeScreenWindow, TheFirstPlayQuestionTheTitleScreenAndTheCommunityMenu) {
    engine::testing::WindowedEngine app;
    // The second argument is true here, where the first-play question is awaited, and false in the
    // shape test, which reaches the title screen without answering one. Declared after the engine,
    // the scope is also destroyed before it.
    testing::GameLayersScope layers(false, true);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    // Every box below is held against a window of 540 x 960, so another size would make those
    // checks meaningless.
    ASSERT_EQ(engine::Display::width(), 540);
    ASSERT_EQ(engine::Display::height(), 960);
    // Addresses for the web site and two community pages, which this build leaves empty.
    FileLocations::GetSettingsFile("CommunityLinks").WriteText(R"({"website": "https://kestrel.example",
        "community": [{"address": "https://video.example", "label": "Videos"},
                      {"address": "https://chat.example", "label": "Chat"}]})");
    // The links file has to be on disk before the game starts, because the column's buttons and
    // the community menu checked below depend on it.
    GameStartup::Start(app.engine);
    SystemEvents system(*app.window);
    ASSERT_NO_FATAL_FAILURE(testing::RunIntoHome(app));
    ScreenManager* screens = ScreenManager::main.Get();
    HomeMenu* home = HomeMenu::main.Get();
    ASSERT_TRUE(screens && home);
    const Box window{{0, 0}, {540, 960}};

    // The question over the title screen, with its two answers on the window.
    for (int i = 0; i < 60 && screens->CurrentScreen() != Menu::options.Get(); ++i) app.Frame();
    // The wait gives up after 60 frames, so this tells a question that came from a loop that ran
    // out.
    ASSERT_EQ(screens->CurrentScreen(), Menu::options.Get()) << "no first-play question";
    // Being the current screen does not yet mean being drawn: a few frames pass before the shot.
    app.Frames(3);
    auto shot = app.Shot("home-first-play-question");
    ASSERT_TRUE(shot);
    const std::vector<Button*> answers = OptionButtons();
    ASSERT_EQ(answers.size(), 2u);
    // The answer is picked by its label, so the test does not depend on the order of the two
    // buttons.
    Button* playedBefore = nullptr;
    for (Button* answer : answers) {
        const Box box = ScreenBox(answer->sceneObject());
        EXPECT_TRUE(window.Contains(box)) << LabelOf(answer);
        EXPECT_GT(BrightPixelsIn(*shot, box, 600), 30) << "no text on " << LabelOf(answer);
        if (LabelOf(answer) == "Played Before") playedBefore = answer;
    }
    ASSERT_NE(playedBefore, nullptr);
    // The click goes to the middle of the button's box on the screen, so the box, the input path
    // and the button have to agree for the question to close.
    Click(app, system, ScreenBox(playedBefore->sceneObject()).centre());
    app.Frames(5);
    ASSERT_EQ(screens->CurrentScreen(), home) << "the question stayed";

    // The title screen: the version in its label, the banner hidden, the buttons in one column.
    shot = app.Shot("home-title-screen");
    // A new shot is needed: the pixel counts of the title screen must not read the picture with
    // the question over it.
    ASSERT_TRUE(shot);
    ASSERT_TRUE(home->version);
    EXPECT_EQ(home->version->Text().substr(0, 1), "v");
    const Box version = ScreenBox(home->version->sceneObject());
    EXPECT_TRUE(window.Contains(version));
    // The same box on the other side of the window holds only sky.
    const Box sky{{window.max.x - version.max.x, version.min.y},
                  {window.max.x - version.min.x, version.max.y}};
    // A floor of 300 is low enough for the sky itself to pass in places, so the mirrored box is
    // subtracted. A version box from x 10 to 110 is set against 430 to 530; with 200 bright pixels
    // here and 150 there, the difference of 50 would fail.
    EXPECT_GT(BrightPixelsIn(*shot, version, 300) - BrightPixelsIn(*shot, sky, 300), 60)
        << "no version text in its label";
    ASSERT_TRUE(home->homeBanner);
    EXPECT_FALSE(home->homeBanner->activeInHierarchy());
    // The hidden object still has a box, and no pixel in it may have the colour that fills more
    // than half of a shown banner in the shape test below.
    EXPECT_EQ(PixelsNearIn(*shot, ScreenBox(home->homeBanner.Get()), {0x5B, 0x3F, 0xA8, 255}, 8), 0)
        << "banner pixels on the screen";

    SceneObject* column = home->sceneObject()->Find("Canvas/Safe Area/Home/Buttons");
    ASSERT_NE(column, nullptr);
    // Hidden children are left out and the order of the children is kept, which the loop below
    // relies on to compare neighbours.
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < column->transform()->childCount(); ++i)
        if (SceneObject* child = column->transform()->GetChild(i)->sceneObject(); child->activeSelf())
            boxes.push_back(ScreenBox(child));
    ASSERT_EQ(boxes.size(), 6u) << "Play, Community, Video Tutorials, Credits, Website and Exit";
    // Screen y grows upwards, so a button lower in the column has the smaller values: its top must
    // lie under the bottom of the one before.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(window.Contains(boxes[i]));
        EXPECT_NEAR(boxes[i].centre().x, window.centre().x, 1.0f) << "off the middle";
        if (i > 0) {
            EXPECT_LT(boxes[i].max.y, boxes[i - 1].min.y) << "not below the one before";
        }
        // Text in the button's middle third, on the button's own colour around it.
        const Box middle{{boxes[i].min.x + boxes[i].width() / 3, boxes[i].min.y},
                         {boxes[i].max.x - boxes[i].width() / 3, boxes[i].max.y}};
        // A button from x 120 to 420 is searched from 220 to 320. Play's own fill sums to 61 + 139
        // + 255 = 455, under the floor of 600, so only its label can count.
        EXPECT_GT(BrightPixelsIn(*shot, middle, 600), 20) << "no label";
    }
    // Half the area is enough because the label covers part of the fill: a button of 300 x 60
    // needs more than 9000 matching pixels.
    EXPECT_GT(PixelsNearIn(*shot, boxes.front(), {0x3D, 0x8B, 0xFF, 255}, 8),
              boxes.front().width() * boxes.front().height() / 2)
        << "Play is not drawn in the accent colour";
    // An unset reference becomes null here, so the next line reports it instead of the test
    // crashing on it.
    SceneObject* settings = home->settingsButton ? home->settingsButton->sceneObject() : nullptr;
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(window.Contains(ScreenBox(settings)));
    // The loop above has checked that the first box is the highest, so being above it means being
    // above the whole column.
    EXPECT_GT(ScreenBox(settings).min.y, boxes.front().max.y) << "the gear is not above the buttons";

    // The community menu over it.
    SceneObject* community = column->Find("Community Button");
    ASSERT_NE(community, nullptr);
    Click(app, system, ScreenBox(community).centre());
    app.Frames(5);
    EXPECT_EQ(screens->CurrentScreen(), Menu::options.Get()) << "no community menu";
    shot = app.Shot("home-community-menu");
    ASSERT_TRUE(shot);
    std::vector<std::string> labels;
    for (Button* entry : OptionButtons()) {
        labels.push_back(LabelOf(entry));
        const Box box = ScreenBox(entry->sceneObject());
        EXPECT_TRUE(window.Contains(box)) << labels.back();
        EXPECT_GT(BrightPixelsIn(*shot, box, 600), 30) << "no text on " << labels.back();
        // Each width is compared with that of the first entry, so the first one passes against
        // itself.
        EXPECT_NEAR(box.width(), ScreenBox(OptionButtons().front()->sceneObject()).width(), 1.0f)
            << labels.back() << ": the column is not of one width";
    }
    // Labels and order both come from the links file written at the top of the test.
    EXPECT_EQ(labels, (std::vector<std::string>{"Videos", "Chat"}));
    app.engine.Quit();
}

// One window to try. The name goes into the name of the shot and, with its dashes replaced, into
// the name of the test.
struct ScreenShape {
    const char* name;
    int width, height;
};
// GoogleTest finds this by the argument's namespace and prints the shape's name in its messages
// instead of the bytes of the struct.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.name;
}

class HomeScreenShapeWindow : public ::testing::TestWithParam<ScreenShape> {};

// A landscape or near-square window with the news button and the banner shown: the title drawn where it
// stands, the banner and the news button drawn, and no piece over another or off the window. The layout
// follows the screen's shape alone, so half of 2340 x 1080 stands for that phone on a test screen.
TEST_P(HomeScreenShapeWindow, TheTitleStaysBesideTheNewsAndTheBanner) {
    const ScreenShape shape = GetParam();
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers(false, false);
    engine::Window::Settings settings;
    settings.width = shape.width;
    settings.height = shape.height;
    // The minimum has to stay below the lowest window in the list, which is 480 high.
    settings.minHeight = 200;
    ASSERT_NO_FATAL_FAILURE(app.Open(settings));
    ASSERT_EQ(engine::Display::width(), shape.width) << "the screen is too small for the window";
    ASSERT_EQ(engine::Display::height(), shape.height) << "the screen is too small for the window";
    // Links for every button of the column, as a release has them.
    FileLocations::GetSettingsFile("CommunityLinks").WriteText(R"({"website": "https://kestrel.example",
        "community": [{"address": "https://video.example", "label": "Videos"}]})");
    GameStartup::Start(app.engine);
    ASSERT_NO_FATAL_FAILURE(testing::RunIntoHome(app));
    HomeMenu* home = HomeMenu::main.Get();
    ASSERT_TRUE(home && home->homeBanner);
    SceneObject* screen = home->sceneObject()->Find("Canvas/Safe Area/Home");
    ASSERT_NE(screen, nullptr);
    SceneObject* news = screen->Find("News Button");
    ASSERT_NE(news, nullptr);
    // The remote switches are off in a test: both are shown by hand.
    home->homeBanner->SetActive(true);
    // Both are switched on only after the home scene is up, since the objects belong to it. The
    // frames that follow let the layout take them in before anything is measured.
    news->SetActive(true);
    app.Frames(5);
    const std::string name = std::string("home-news-and-banner-") + shape.name;
    const auto shot = app.Shot(name.c_str());
    ASSERT_TRUE(shot);

    // The title and the banner must stay the first two entries: the checks at the end read them by
    // index.
    std::vector<std::pair<std::string, SceneObject*>> pieces;
    for (const char* piece : {"Title", "Banner", "News Button", "Settings Button", "Version"})
        pieces.emplace_back(piece, screen->Find(piece));
    SceneObject* column = screen->Find("Buttons");
    ASSERT_NE(column, nullptr);
    for (std::size_t i = 0; i < column->transform()->childCount(); ++i)
        if (SceneObject* button = column->transform()->GetChild(i)->sceneObject(); button->activeSelf())
            pieces.emplace_back(button->name(), button);
    ASSERT_EQ(pieces.size(), 11u) << "the five pieces and six buttons: Play to Exit, with both links";
    const Box window{{0, 0}, {float(shape.width), float(shape.height)}};
    // Each piece is compared with those before it, so every pair is met once: 11 pieces make 55
    // pairs. The null check comes first, and earlier pieces have already passed it.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_NE(pieces[i].second, nullptr) << pieces[i].first;
        ASSERT_TRUE(pieces[i].second->activeInHierarchy()) << pieces[i].first;
        const Box box = ScreenBox(pieces[i].second);
        EXPECT_TRUE(window.Contains(box)) << pieces[i].first;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(box.Overlaps(ScreenBox(pieces[j].second)))
                << pieces[i].first << " over " << pieces[j].first;
    }
    const Box title = ScreenBox(pieces[0].second);
    // Letters fill little of their box, so a twentieth is enough: 600 x 100 needs more than 3000
    // bright pixels.
    EXPECT_GT(BrightPixelsIn(*shot, title, 600), title.width() * title.height() / 20) << "no title drawn";
    const Box banner = ScreenBox(pieces[1].second);
    // The banner's fill sums to 91 + 63 + 168 = 322, too dark for the brightness count, so it is
    // looked for by its colour.
    EXPECT_GT(PixelsNearIn(*shot, banner, {0x5B, 0x3F, 0xA8, 255}, 8), banner.width() * banner.height() / 2)
        << "no banner drawn";
    app.engine.Quit();
}

INSTANTIATE_TEST_SUITE_P(WideScreens, HomeScreenShapeWindow,
                         ::testing::Values(ScreenShape{"1280x720", 1280, 720},
                                           ScreenShape{"2340x1080-shape", 1170, 540},
                                           ScreenShape{"1280x480", 1280, 480},
                                           ScreenShape{"1024x960", 1024, 960}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each must be unique: "2340x1080-shape" becomes
                             // "2340x1080_shape".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace Tavo
