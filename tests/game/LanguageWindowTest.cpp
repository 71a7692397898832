#include "src/app/GameStartup.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/BasicMenu.h"
#include "src/input/ScreenManager.h"
#include "src/translations/LanguageManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/app/Base.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::testing::WindowedEngine;
using testing::Box;
using testing::Click;
using testing::ScreenBox;
using testing::SystemEvents;

Box WindowBox() {
    return {{0, 0},
            {static_cast<float>(engine::Display::width()), static_cast<float>(engine::Display::height())}};
}

// Where the label's text is drawn: its lines at the label's width, placed in its rectangle by the
// alignment, in screen pixels.
Box TextBox(const engine::TextLabel& label) {
    const engine::TextLayout layout =
        engine::TextLayout::Build(label.text(), label.settings(), label.rectTransform()->rect());
    const Box rect = ScreenBox(label.sceneObject());
    const float scale = rect.width() / label.rectTransform()->rect().width;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const engine::TextLayout::Quad& q : layout.quads()) {
        min.x = std::min(min.x, q.rect.xMin());
        min.y = std::min(min.y, q.rect.yMin());
        max.x = std::max(max.x, q.rect.xMax());
        max.y = std::max(max.y, q.rect.yMax());
    }
    const engine::Rect local = label.rectTransform()->rect();
    return {{rect.min.x + (min.x - local.xMin()) * scale, rect.min.y + (min.y - local.yMin()) * scale},
            {rect.min.x + (max.x - local.xMin()) * scale, rect.min.y + (max.y - local.yMin()) * scale}};
}

std::vector<Button*> LanguageButtons() {
    OptionsMenu* options = Menu::options.Get();
    if (!options || !options->content) return {};
    return options->content->sceneObject()->GetComponentsInChildren<Button>();
}

engine::TextLabel* LabelOf(Button* button) {
    return button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
}

// Sixty-one custom languages on a first start online, two of them with long names: the language menu
// stays inside the window and scrolls by drag and by wheel to its last language, every name inside its
// button. That language lacks nearly every text: its out-of-date report opens in a panel inside the
// window, its first line in view, and its text scrolls there too.
TEST(LanguageWindow, ManyLanguagesScrollAndTheLongReportScrollsInsideItsPanel) {
    WindowedEngine app;
    testing::GameLayersScope layers(true);
    const FolderPath custom = FileLocations::GetCustomTranslationsFolder();
    const std::vector<std::string> longNames = {"Português do Brasil (longo)", "Lëtzebuergeschvariant"};
    std::vector<std::string> names = longNames;
    for (int i = 1; i <= 59; ++i) names.push_back("Language " + std::to_string(100 + i));
    for (const std::string& name : names) custom.GetFile(name + ".txt").WriteText("[General]\nCancel=x\n");
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    SystemEvents system(*app.window);
    ASSERT_NO_FATAL_FAILURE(testing::RunIntoHome(app));
    ScreenManager* screens = ScreenManager::main.Get();
    ASSERT_EQ(screens->CurrentScreen(), Menu::options.Get()) << "no language menu on the first start";
    app.Frames(5);

    SceneObject* menu = Menu::options->sceneObject();
    SceneObject* panel = menu->Find("Holder/Panel");
    SceneObject* frame = menu->Find("Holder/Panel/Frame");
    SceneObject* content = menu->Find("Holder/Panel/Frame/Content");
    ASSERT_TRUE(panel && frame && content);
    auto shot = app.Shot("language-menu");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(WindowBox().Contains(ScreenBox(panel))) << "the language menu runs past the window";
    const std::vector<Button*> buttons = LanguageButtons();
    ASSERT_EQ(buttons.size(), names.size() + 1) << "English and every custom language";
    // Every name inside its button, the long ones too.
    for (Button* button : buttons) {
        engine::TextLabel* label = LabelOf(button);
        SCOPED_TRACE(label->text());
        EXPECT_TRUE(ScreenBox(button->sceneObject()).Contains(TextBox(*label), 1.5f))
            << "the name spills out of its button";
    }
    EXPECT_FALSE(ScreenBox(frame).Contains(ScreenBox(buttons.back()->sceneObject())))
        << "the last language is in view already: nothing to scroll";

    // A drag over the buttons scrolls the list and picks no language.
    const float start = content->transform()->localPosition().y;
    const Vector2 from = ScreenBox(buttons[2]->sceneObject()).centre();
    system.MoveTo(from);
    system.Button(from, true);
    app.Frame();
    for (int step = 1; step <= 10; ++step) {
        system.MoveTo({from.x, from.y + 20.0f * static_cast<float>(step)});
        app.Frame();
    }
    system.Button({from.x, from.y + 200}, false);
    app.Frames(3);
    EXPECT_EQ(screens->CurrentScreen(), Menu::options.Get()) << "a drag picked a language";
    EXPECT_GT(content->transform()->localPosition().y - start, 100.0f) << "the drag did not scroll the list";
    shot = app.Shot("language-menu-dragged");
    ASSERT_TRUE(shot);

    // The wheel takes it on to the last language.
    Button* last = buttons.back();
    for (int i = 0; i < 300 && !ScreenBox(frame).Contains(ScreenBox(last->sceneObject())); ++i) {
        system.MoveTo(ScreenBox(frame).centre());
        system.WheelDown();
        app.Frame();
    }
    app.Frames(30);  // the rubber band settles
    ASSERT_TRUE(ScreenBox(frame).Contains(ScreenBox(last->sceneObject()))) << "the wheel never reached it";
    EXPECT_TRUE(WindowBox().Contains(ScreenBox(panel)));
    shot = app.Shot("language-menu-end");
    ASSERT_TRUE(shot);

    Click(app, system, ScreenBox(last->sceneObject()).centre());
    app.Frames(5);
    MessageMenu* report = Menu::read.Get();
    ASSERT_EQ(screens->CurrentScreen(), report) << "no out-of-date report";
    SceneObject* reportPanel = report->sceneObject()->Find("Holder/Panel");
    SceneObject* reportFrame = report->sceneObject()->Find("Holder/Panel/Frame");
    SceneObject* reportContent = report->sceneObject()->Find("Holder/Panel/Frame/Content");
    ASSERT_TRUE(reportPanel && reportFrame && reportContent);
    shot = app.Shot("out-of-date-report");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(WindowBox().Contains(ScreenBox(reportPanel))) << "the report's panel runs past the window";
    const Box text = TextBox(*report->text);
    EXPECT_GT(text.height(), ScreenBox(reportFrame).height() * 3) << "the report is short: nothing to scroll";
    EXPECT_NEAR(text.max.y, ScreenBox(reportFrame).max.y, 40.0f)
        << "the report does not open at its first line";
    EXPECT_EQ(report->text->text().rfind("Your custom translation is out of date\n", 0), 0u);

    const float top = reportContent->transform()->localPosition().y;
    for (int i = 0; i < 5; ++i) {
        system.MoveTo(ScreenBox(reportFrame).centre());
        system.WheelDown();
        app.Frame();
    }
    app.Frames(5);
    EXPECT_GT(reportContent->transform()->localPosition().y - top, 200.0f) << "the report does not scroll";
    EXPECT_TRUE(WindowBox().Contains(ScreenBox(reportPanel)));
    shot = app.Shot("out-of-date-report-scrolled");
    ASSERT_TRUE(shot);
    app.engine.Quit();
}

// A custom translation in Latin, Greek, Cyrillic, Chinese and Japanese letters, with an emoji: the settings
// title draws every one of them from the game's fonts, none as the missing-glyph box.
TEST(LanguageWindow, TextInEveryScriptComesFromTheFonts) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    const std::string title = "Ke Κέ Пу 红隼 チョ 😀";
    FileLocations::GetCustomTranslationsFolder()
        .GetFile("Scripts.txt")
        .WriteText("[General]\nOpen_Settings_Button=" + title + "\n");
    FileLocations::GetSettingsFile("LanguageSettings_2")
        .WriteText(R"json({"name":"Scripts","displayName":"Scripts (Custom)","custom":true})json");
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    SystemEvents system(*app.window);
    ASSERT_NO_FATAL_FAILURE(testing::RunIntoHome(app));
    ScreenManager* screens = ScreenManager::main.Get();
    // The file lacks most texts: its report comes first.
    if (screens->CurrentScreen() == Menu::read.Get()) Menu::read->Close();
    app.Frames(2);
    SceneObject* gear = screens->sceneObject()->Find("Canvas/Safe Area/Home/Settings Button");
    ASSERT_NE(gear, nullptr);
    Click(app, system, ScreenBox(gear).centre());
    app.Frames(5);
    ASSERT_EQ(screens->CurrentScreen(), Menu::settings.Get());
    auto* label =
        Menu::settings->sceneObject()->Find("Holder/Panel/Title")->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), title);
    auto shot = app.Shot("every-script");
    ASSERT_TRUE(shot);

    // The translation's font ("normal", the default of its `Font` entry) is the manager's.
    ASSERT_TRUE(label->font());
    EXPECT_EQ(label->font()->name(), "normal");
    const int raster = static_cast<int>(std::lround(label->fontSize() * label->settings().pixelScale));
    int drawn = 0;
    for (std::size_t i = 0; i < title.size();) {
        const char32_t code = engine::Utf8::Decode(title, i);
        if (code == U' ') continue;
        const engine::Font::Glyph& glyph = label->font()->GetGlyph(code, raster);
        EXPECT_FALSE(glyph.missing) << "U+" << std::hex << static_cast<unsigned>(code) << " has no glyph";
        if (glyph.drawn) ++drawn;
    }
    EXPECT_EQ(drawn, 11);
    // And it is on the screen: light pixels across the title's width.
    const Box box = ScreenBox(label->sceneObject());
    const int light =
        engine::testing::LightPixelsIn(*shot, static_cast<int>(box.min.x), static_cast<int>(box.min.y),
                                       static_cast<int>(box.max.x), static_cast<int>(box.max.y));
    EXPECT_GT(light, 400) << "the title is not drawn";
    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
