// Menus of the build scene as a player opens them, on a phone held upright, a narrow window, a wide one
// and a tall phone, headless: every button and text lies inside its panel, none under another.
#include "src/app/services/PlaytimeTracker.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/PickGrid.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/tutorials/TutorialPopup.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/MenuScreens.h"
#include "tests/game/TutorialGame.h"

#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::MenuScreen;

class MenuFitSceneTest : public testing::TutorialGame, public ::testing::WithParamInterface<MenuScreen> {
protected:
    void OpenBuildAtSize() { OpenBuildOnScreen(GetParam().width, GetParam().height, false, 3); }
};

// As in a session, another dialog of the shared menu came first (here the same menu, closed again): its
// frame measures the new buttons in the frame of the tap, and must do so with their synced width already,
// or the rows show cut for that frame.
TEST_P(MenuFitSceneTest, TheBuildMenusPairedRowsLieInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    ASSERT_TRUE(manager->menuButton);
    for (const char* time : {"first", "again"}) {
        SCOPED_TRACE(time);
        ClickOn(manager->menuButton->sceneObject());
        {
            SCOPED_TRACE("in the frame the menu first draws");
            testing::ExpectOptionsButtonsAcrossTheFrame();
        }
        driver.StepFrames(3);
        testing::ExpectOptionsButtonsAcrossTheFrame();
        ScreenManager::main->CloseStack();
        driver.StepFrames(2);
    }
}

// The build menu's panel, as wide as its paired rows, keeps clear of the window's sides on the narrow window
// too, where it once ran from edge to edge.
TEST_P(MenuFitSceneTest, TheBuildMenusPanelKeepsClearOfTheWindowSides) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    ClickOn(manager->menuButton->sceneObject());
    driver.StepFrames(3);
    const testing::Box panel =
        testing::ScreenBox(Menu::options->contentHolder->transform()->parent()->parent()->sceneObject());
    const float margin = 0.015f * GetParam().width;
    EXPECT_GE(panel.min.x, margin);
    EXPECT_LE(panel.max.x, GetParam().width - margin);
}

// A window resized or a phone turned while the build menu is open.
class MenuResizeSceneTest : public testing::TutorialGame {};

TEST_F(MenuResizeSceneTest, TheOpenBuildMenuRefitsWhenTheScreenChangesSize) {
    const MenuScreen wide = testing::kMenuScreens[2];
    ASSERT_NO_FATAL_FAILURE(OpenBuildOnScreen(wide.width, wide.height, false, 3));
    testing::ExpectOpenOptionsMenuRefitsOnResize([this] { ClickOn(manager->menuButton->sceneObject()); },
                                                 [this](int frames) { driver.StepFrames(frames); });
}

// The plate that opens the picker's category list names the open category, whichever it is, in one line
// inside the plate.
TEST_P(MenuFitSceneTest, ThePickersCategoryPlateNamesTheOpenCategory) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    PickCategoryMenu* categories = manager->pickGrid->categoriesMenu.Get();
    ASSERT_TRUE(categories && categories->plateText);
    ASSERT_FALSE(categories->buttons.empty());
    const engine::SceneObject* plate = categories->transform()->parent()->sceneObject();
    const engine::TextLabel* label = categories->plateText->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    for (const auto& [category, button] : categories->buttons) {
        const std::string title = button->text->Text();
        SCOPED_TRACE(title);
        categories->SelectCategory(category);
        driver.StepFrames(2);
        EXPECT_EQ(categories->plateText->Text(), title);
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(label->sceneObject()->activeInHierarchy());
        EXPECT_TRUE(testing::ScreenBox(plate).Contains(testing::ScreenBox(label->sceneObject())));
        EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width + 0.5f) << "cut at the sides";
    }
}

// The tips also meet a near-square screen, where the bottom row between the columns only just takes them.
class BuildTipFitSceneTest : public MenuFitSceneTest {};

inline constexpr MenuScreen kTipScreens[] = {
    testing::kMenuScreens[0], testing::kMenuScreens[1], testing::kMenuScreens[2], testing::kMenuScreens[3],
    {"NearSquare", 950, 1000},
};

// A player with an hour behind them gets the symmetry tip. It stays on the screen and clear of the
// buttons at the bottom, the selection's column, the skin menus and the picker, with a part selected.
TEST_P(BuildTipFitSceneTest, TheSymmetryTipLeavesTheBuildButtonsFree) {
    PlaytimeTracker::Modify([](PlaytimeTracker::Data& played) { played.gameTimeSeconds = 3600; });
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    BuildTutorialPopups* tips = BuildTutorialPopups::main.Get();
    ASSERT_NE(tips, nullptr);
    const engine::SceneObject* tip = nullptr;
    for (const BuildTutorialPopups::Popup& entry : tips->popups)
        if (entry.type == BuildFeature::Symmetry && entry.popup->sceneObject()->activeSelf())
            tip = entry.popup->sceneObject();
    ASSERT_NE(tip, nullptr) << "the symmetry tip is shown";
    Design({"Fuel Tank_0_0", "Capsule_0_0"});
    BuildMenus* menus = BuildState::main->buildMenus.Get();
    menus->selector->Select({ActiveParts().back()});
    driver.StepFrames(3);
    ASSERT_TRUE(menus->selectMenu->activeInHierarchy());
    const engine::SceneObject* ui = tip->parent();
    // Then the left column's labels grow longer (another language): the buttons widen with them after the
    // tip was first placed.
    for (const char* labels : {"as built", "longer"}) {
        SCOPED_TRACE(labels);
        if (std::string(labels) == "longer") {
            for (const char* name : {"Undo Button", "Symmetry Button"})
                if (const engine::SceneObject* found = ui->Find(name))
                    found->GetComponentInChildren<TextAdapter>(true)->SetText("Symmetrie des Bauteils");
            driver.StepFrames(3);
        }
        const testing::Box box = testing::ScreenBox(tip);
        const testing::Box screen{{0, 0}, {float(GetParam().width), float(GetParam().height)}};
        EXPECT_TRUE(screen.Contains(box));
        std::vector<const engine::SceneObject*> others{
            menus->selectMenu.Get(), manager->menuButton->sceneObject(), manager->launchButton->sceneObject(),
            manager->pickGrid->sceneObject()};
        for (const char* name :
             {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button", "Color Skins", "Shape Skins"})
            if (const engine::SceneObject* found = ui->Find(name)) others.push_back(found);
        for (const engine::SceneObject* other : others) {
            if (!other->activeInHierarchy()) continue;
            EXPECT_FALSE(box.Overlaps(testing::ScreenBox(other))) << other->name();
        }
        // The text wraps inside the tip (its fitted height rounds each line to whole units).
        const engine::TextLabel* text = tip->GetComponentInChildren<engine::TextLabel>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(box.Contains(testing::ScreenBox(text->sceneObject())));
        EXPECT_LE(text->preferredHeight(), text->rectTransform()->rect().height * 1.02f);
    }
}

// A first visit to the build scene: the part hints beside the picker and the hint about more room show.
class FirstBuildHintsSceneTest : public BuildTipFitSceneTest {
protected:
    void OpenFirstBuildAtSize() {
        ASSERT_NO_FATAL_FAILURE(OpenBuildOnScreen(GetParam().width, GetParam().height, true, 0));
        driver.StepFrames(28);  // the hints grow in
    }
    static testing::Box BoxOf(const engine::SceneObject& hint) {
        return testing::ScreenBox(TutorialPopup::Box(hint)->sceneObject());
    }
    testing::Box Statistics() const {
        return testing::DrawnBox(*BuildState::main->buildMenus->statsDrawer->stats.Get());
    }
};

// The capsule hint stands level with its icon at the top of the picker, beside the statistics: it leaves
// their text readable and its own text inside its box.
TEST_P(FirstBuildHintsSceneTest, ThePartHintLeavesTheStatisticsReadable) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstBuildAtSize());
    BuildTutorial* tutorial = FindBuildTutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(Shown(tutorial->capsulePopup));
    const testing::Box hint = BoxOf(*tutorial->capsulePopup);
    EXPECT_FALSE(hint.Overlaps(Statistics())) << hint.min.x << "," << hint.min.y << " " << hint.max.x << ","
                                              << hint.max.y << " statistics to " << Statistics().max.x << ","
                                              << Statistics().min.y;
    const engine::TextLabel* text =
        tutorial->capsulePopup->Find("Menu/Title/Text")->GetComponent<engine::TextLabel>();
    EXPECT_LE(text->preferredHeight(), text->rectTransform()->rect().height + 0.5f) << "cut at the bottom";
    EXPECT_TRUE(hint.Contains(testing::ScreenBox(text->sceneObject())));
    // A narrowed box keeps its arrow at its edge, pointing at the icon.
    const engine::Vector3 arrow = tutorial->capsulePopup->Find("Menu/Arrow")->transform()->position();
    EXPECT_NEAR(arrow.x, hint.max.x, 1.0f);
}

// Each part hint stays whole on the screen, clear of the column of commands beside the picker, of the
// hint about more room and of the other part hints: before the capsule is placed and after, when the
// engine and fuel tank hints follow their icons lower down the picker.
TEST_P(FirstBuildHintsSceneTest, ThePartHintsStayWholeAndApart) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstBuildAtSize());
    BuildTutorial* tutorial = FindBuildTutorial();
    ASSERT_NE(tutorial, nullptr);
    const testing::Box screen{{0, 0}, {float(GetParam().width), float(GetParam().height)}};
    BuildMenus* menus = BuildState::main->buildMenus.Get();
    for (const char* stage : {"nothing placed", "capsule placed"}) {
        SCOPED_TRACE(stage);
        if (std::string(stage) == "capsule placed") {
            ASSERT_NO_FATAL_FAILURE(Take("Capsule_0_0"));
            DropAt(Top());
            Settle();
            ASSERT_TRUE(Shown(tutorial->fuelTankPopup));
        }
        std::vector<std::pair<std::string, testing::Box>> hints;
        for (const engine::Ref<engine::SceneObject>* hint :
             {&tutorial->capsulePopup, &tutorial->enginePopup, &tutorial->fuelTankPopup,
              &tutorial->separatorPopup, &tutorial->parachutePopup, &tutorial->descriptionPopup,
              &tutorial->infiniteArea})
            if (Shown(*hint)) hints.emplace_back((*hint)->name(), BoxOf(**hint));
        ASSERT_FALSE(hints.empty());
        for (std::size_t i = 0; i < hints.size(); ++i) {
            const auto& [name, box] = hints[i];
            SCOPED_TRACE(name);
            EXPECT_TRUE(screen.Contains(box))
                << box.min.x << "," << box.min.y << " " << box.max.x << "," << box.max.y;
            for (const engine::SceneObject* column : {menus->selectMenu.Get(), menus->unselectMenu.Get()})
                if (column->activeInHierarchy()) {
                    EXPECT_FALSE(box.Overlaps(testing::ScreenBox(column))) << column->name();
                }
            for (std::size_t j = i + 1; j < hints.size(); ++j)
                EXPECT_FALSE(box.Overlaps(hints[j].second))
                    << hints[j].first << " " << box.min.x << "," << box.min.y << " " << box.max.x << ","
                    << box.max.y << " and " << hints[j].second.min.x << "," << hints[j].second.min.y << " "
                    << hints[j].second.max.x << "," << hints[j].second.max.y;
        }
    }
}

// The symmetry tip comes on the first visit too, to a player with an hour in a world: it keeps clear of the
// hints and the statistics, also once the left column's labels grow (at 950x1000 the tip then leaves the
// bottom row).
TEST_P(FirstBuildHintsSceneTest, TheSymmetryTipLeavesTheHintsAndStatisticsFree) {
    PlaytimeTracker::Modify([](PlaytimeTracker::Data& played) { played.gameTimeSeconds = 3600; });
    ASSERT_NO_FATAL_FAILURE(OpenFirstBuildAtSize());
    BuildTutorial* tutorial = FindBuildTutorial();
    ASSERT_NE(tutorial, nullptr);
    const engine::SceneObject* tip = nullptr;
    for (const BuildTutorialPopups::Popup& entry : BuildTutorialPopups::main->popups)
        if (entry.type == BuildFeature::Symmetry && entry.popup->sceneObject()->activeSelf())
            tip = entry.popup->sceneObject();
    ASSERT_NE(tip, nullptr) << "the symmetry tip is shown";
    ASSERT_TRUE(Shown(tutorial->infiniteArea));
    for (const char* labels : {"as built", "longer"}) {
        SCOPED_TRACE(labels);
        if (std::string(labels) == "longer") {
            for (const char* name : {"Undo Button", "Symmetry Button"})
                tip->parent()->Find(name)->GetComponentInChildren<TextAdapter>(true)->SetText(
                    "Symmetrie des Bauteils");
            driver.StepFrames(3);
        }
        const testing::Box box = testing::ScreenBox(tip);
        EXPECT_FALSE(box.Overlaps(Statistics()));
        for (const engine::Ref<engine::SceneObject>* hint :
             {&tutorial->infiniteArea, &tutorial->capsulePopup, &tutorial->descriptionPopup})
            if (Shown(*hint)) {
                EXPECT_FALSE(box.Overlaps(BoxOf(**hint))) << (*hint)->name();
            }
        for (const char* name : {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button"})
            if (const engine::SceneObject* found = tip->parent()->Find(name); found && found->activeInHierarchy()) {
                EXPECT_FALSE(box.Overlaps(testing::ScreenBox(found))) << name;
            }
        // A narrowed tip still holds its text.
        const engine::TextLabel* text = tip->GetComponentInChildren<engine::TextLabel>();
        EXPECT_TRUE(box.Contains(testing::ScreenBox(text->sceneObject())));
        EXPECT_LE(text->preferredHeight(), text->rectTransform()->rect().height * 1.02f);
    }
}

// Menus whose panels have room for their labels: the build menu, the first-play question and the launch
// warning's choice keep every label on one line inside its button, the paired rows too.
class MenuLabelSceneTest : public MenuFitSceneTest {};

TEST_P(MenuLabelSceneTest, ButtonLabelsStandOnOneLine) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    using Open = std::function<void()>;
    const auto text = [](auto key) { return TranslationState::TextOf(key); };
    const std::pair<const char*, Open> menus[] = {
        {"build menu", [this] { ClickOn(manager->menuButton->sceneObject()); }},
        {"first-play question",
         [&] {
             MenuGenerator::OpenButtonList(
                 text(&Tavo_Translation::First_Time_Playing_Question),
                 {ButtonBuilder::Create(nullptr, text(&Tavo_Translation::First_Time_Playing_Yes), nullptr,
                                        CloseMode::Current)
                      ->SetMinSize(300, 60),
                  ButtonBuilder::Create(nullptr, text(&Tavo_Translation::First_Time_Playing_No), nullptr,
                                        CloseMode::Current)
                      ->SetMinSize(300, 60)},
                 CloseMode::None);
         }},
        {"launch anyway",
         [&] {
             MenuGenerator::OpenConfirmation(CloseMode::Stack, text(&Tavo_Translation::Launch_Anyway_Button),
                                             text(&Tavo_Translation::Launch_Anyway_Button), [] {});
         }},
    };
    for (const auto& [name, open] : menus) {
        SCOPED_TRACE(name);
        open();
        driver.StepFrames(3);
        testing::ExpectOptionsLabelsOnOneLine();
        testing::ExpectOptionsButtonsAcrossTheFrame();
        ScreenManager::main->CloseStack();
        driver.StepFrames(2);
    }
}

// The undo, redo, symmetry and staging buttons stand in one column of one width, the widest label's, also
// once a label grows (another language).
TEST_P(MenuLabelSceneTest, TheLeftColumnsButtonsShareOneWidth) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    const engine::SceneObject* ui = manager->menuButton->sceneObject()->parent();
    for (const char* labels : {"as built", "longer"}) {
        SCOPED_TRACE(labels);
        if (std::string(labels) == "longer") {
            ui->Find("Staging Button")->GetComponentInChildren<TextAdapter>(true)->SetText("Stufenbau");
            driver.StepFrames(3);
        }
        std::vector<testing::Box> boxes;
        for (const char* name : {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button"}) {
            SCOPED_TRACE(name);
            const engine::SceneObject* button = ui->Find(name);
            ASSERT_NE(button, nullptr);
            if (!button->activeInHierarchy()) continue;  // redo shows once there is something to redo
            const engine::TextLabel* label = button->GetComponentInChildren<engine::TextLabel>(true);
            // The measured width rounds up to whole units.
            EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width + 2.5f)
                << "cut at the sides";
            boxes.push_back(testing::ScreenBox(button));
            EXPECT_NEAR(boxes.back().min.x, boxes.front().min.x, 0.5f);
            EXPECT_NEAR(boxes.back().max.x, boxes.front().max.x, 0.5f);
        }
        // No wider than the widest label needs: it has as much room beside it as the menu button's label.
        const auto room = [](const engine::SceneObject& button) {
            const engine::TextLabel* label = button.GetComponentInChildren<engine::TextLabel>(true);
            return engine::RectTransform::Of(button.transform())->rect().width - label->preferredWidth();
        };
        float least = 1e9f;
        for (const char* name : {"Undo Button", "Redo Button", "Symmetry Button", "Staging Button"})
            if (ui->Find(name)->activeInHierarchy()) least = std::min(least, room(*ui->Find(name)));
        EXPECT_NEAR(least, room(*manager->menuButton->sceneObject()), 2.0f);
    }
}

// A label too long for any button on the screen wraps, onto two lines at most, and never parts a number
// from its unit.
TEST_P(MenuLabelSceneTest, ALabelTooLongForTheScreenWrapsWithNumbersBesideTheirUnits) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    // About one and a half lines of the widest button the screen takes, shrunk as far as labels shrink.
    std::string longLabel = "Revert";
    for (int i = 0; i < (GetParam().width > 1000 ? 10 : 5); ++i) longLabel += " 30 Sec, 3 Min";
    MenuGenerator::OpenButtonList(
        nullptr, {ButtonBuilder::Create(nullptr, [&] { return longLabel; }, nullptr, CloseMode::Current)},
        CloseMode::None);
    driver.StepFrames(3);
    std::vector<Button*> buttons = OptionButtons();
    ASSERT_EQ(buttons.size(), 1u);
    const engine::TextLabel* label = buttons[0]->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wrap());
    const float width = label->rectTransform()->rect().width;
    const float line = engine::TextLayout::Measure("A", label->settings()).y;
    EXPECT_LE(engine::TextLayout::Measure(label->text(), label->settings(), width).y, 2 * line * 1.01f);
    // And at the largest size that keeps it to two lines: one size up it would take a third.
    engine::TextSettings larger = label->settings();
    larger.fontSize += 1;
    const float largerLine = engine::TextLayout::Measure("A", larger).y;
    EXPECT_GT(engine::TextLayout::Measure(label->text(), larger, width).y, 2 * largerLine * 1.01f)
        << "shrunk to " << label->fontSize() << " though it fits two lines larger";
    const std::string shown = label->text();
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i] == ' ' && std::isdigit(static_cast<unsigned char>(shown[i - 1])))
            << "a line may break after \"" << shown.substr(0, i) << "\"";
    // A line too narrow for "Revert 30" breaks before the number when it is joined to its unit.
    const float narrow = engine::TextLayout::Measure("Revert 30", label->settings()).x + 1;
    EXPECT_LT(engine::TextLayout::Measure("Revert 30\u00A0Sec", label->settings(), narrow).x, narrow - 2);
    testing::ExpectOptionsButtonsAcrossTheFrame();
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLabelSceneTest, ::testing::ValuesIn(testing::kLabelScreens),
                         testing::MenuScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, MenuFitSceneTest, ::testing::ValuesIn(testing::kMenuScreens),
                         testing::MenuScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, BuildTipFitSceneTest, ::testing::ValuesIn(kTipScreens), testing::MenuScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, FirstBuildHintsSceneTest, ::testing::ValuesIn(kTipScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
