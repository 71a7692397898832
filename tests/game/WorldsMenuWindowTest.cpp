/*
 * Runs the home screen's world list in a rendered window and checks it both by the menus' own
 * state and by counting pixels of expected colours inside widgets' screen boxes. Worlds are
 * created before the engine starts, and the menus are then looked up in the active scene. Most
 * clicks go straight to a button's onClick, while wheel input and one row click travel as window
 * events. Frames run after each action before a shot or a box is read, so a new step needs its own
 * frames too.
 */
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/input/ScreenManager.h"
#include "src/input/InputEndData.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world_base/WorldMode.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;
using testing::ScreenBox;

// Expected fill of the resume and create buttons, the selection strip, the switch when on and the
// outline of the chosen mode. A low count of it therefore means that nothing in a box is selected.
constexpr engine::Color32 kAccent{0x3D, 0x8B, 0xFF, 255};
constexpr engine::Color32 kPlain{0x2A, 0x32, 0x48, 255};

// Compares channel by channel with the limit included and leaves alpha out. With the default
// tolerance, the accent's red of 61 accepts 51 to 71.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels inside the box that pass `test`.
template <class Test>
int Count(const engine::Texture& shot, const Box& box, Test test) {
    // The outermost pixels are left out, so neighbours and blended edges don't count: a box from
    // 10 to 20 is read from 11 to 18. That gives at most 64 hits where Area says 100, which is why
    // thresholds are loose fractions of the area.
    int count = 0;
    for (int y = static_cast<int>(box.min.y) + 1; y < static_cast<int>(box.max.y) - 1; ++y)
        for (int x = static_cast<int>(box.min.x) + 1; x < static_cast<int>(box.max.x) - 1; ++x)
            if (test(shot.GetPixel(x, y))) ++count;
    return count;
}
// A sum above 450 means the three channels average above 150, whatever the hue.
int Light(const engine::Texture& shot, const Box& box) {
    return Count(shot, box, [](engine::Color32 p) { return p.r + p.g + p.b > 450; });
}
int Coloured(const engine::Texture& shot, const Box& box, engine::Color32 colour) {
    return Count(shot, box, [colour](engine::Color32 p) { return Near(p, colour); });
}
float Area(const Box& box) {
    return box.width() * box.height();
}
Box Of(const engine::Component* component) {
    return ScreenBox(component->sceneObject());
}

// Invokes the callback itself, without hit testing or any look at isEnabled. The assertion only
// returns from this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void Click(Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
}

// Three worlds in the home screen's list, one selected, then the create dialog switched to Challenge.
TEST(WorldsMenuWindow, RowsSelectionWorldButtonsAndTheChallengeDialog) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    WorldMode challenge;
    challenge.mode = WorldMode::Mode::Challenge;
    // Only Borealis gets a mode; the other two pass nullopt.
    CreateWorldMenu::CreateWorld("Apollo", "", DifficultyLevel::Normal, std::nullopt, true);
    CreateWorldMenu::CreateWorld("Borealis", "", DifficultyLevel::Hard, challenge, false);
    CreateWorldMenu::CreateWorld("Cassini", "", DifficultyLevel::Realistic, std::nullopt, true);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));

    WorldsMenu* worlds = nullptr;
    CreateWorldMenu* dialog = nullptr;
    Button* play = nullptr;
    // The menus may still be inactive at this point, hence the true arguments that include
    // inactive children. The first menu of each type is kept, but the last button with the
    // matching name.
    for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects()) {
        if (!worlds) worlds = root->GetComponentInChildren<WorldsMenu>(true);
        if (!dialog) dialog = root->GetComponentInChildren<CreateWorldMenu>(true);
        for (Button* button : root->GetComponentsInChildren<Button>(true))
            if (button->sceneObject()->name() == "Play Button") play = button;
    }
    ASSERT_TRUE(worlds && dialog);
    ASSERT_NO_FATAL_FAILURE(Click(play));
    ASSERT_NO_FATAL_FAILURE(app.Frames(4));
    ASSERT_EQ(worlds->rows.size(), 3u);

    // Nothing selected: no row shows its buttons, the world buttons' labels are dimmed.
    auto shot = app.Shot("worlds_unselected");
    ASSERT_TRUE(shot);
    for (const engine::Ref<WorldElement>& row : worlds->rows) {
        SCOPED_TRACE(row->Name());
        const Box box = Of(row.Get());
        // A row of 300 by 60 has an area of 18000, so more than 6000 of its pixels must show the
        // background; text and icons may cover the rest.
        EXPECT_GT(Coloured(*shot, box, {0x1B, 0x22, 0x36, 255}), Area(box) / 3) << "no row background";
        EXPECT_GT(Light(*shot, Of(row->worldNameText.Get())), 30) << "no name";
        // The info lines are drawn dimmer than the name, so the limit is 300 here instead of the
        // 450 in Light.
        EXPECT_GT(
            Count(*shot, Of(row->infoText.Get()), [](engine::Color32 p) { return p.r + p.g + p.b > 300; }),
            100)
            << "no info lines";
        // The resume button and the strip are both accent coloured, so one low count rules out
        // both. A few stray pixels are tolerated.
        EXPECT_LT(Coloured(*shot, box, kAccent), 20) << "buttons or selection shown";
    }
    for (const engine::Ref<Button>& button : worlds->worldButtons) {
        SCOPED_TRACE(button->sceneObject()->name());
        EXPECT_FALSE(button->isEnabled);
        EXPECT_EQ(Light(*shot, Of(button.Get())), 0) << "the label is not dimmed";
    }

    // The second row selected: its buttons and the accent strip show; the world buttons read clearly.
    ASSERT_NO_FATAL_FAILURE(Click(worlds->rows[1]->button.Get()));
    ASSERT_NO_FATAL_FAILURE(app.Frames(3));
    ASSERT_TRUE(worlds->selected);
    EXPECT_EQ(worlds->selected->Name(), "Borealis");
    shot = app.Shot("worlds_selected");
    ASSERT_TRUE(shot);
    WorldElement* chosen = worlds->rows[1].Get();
    const Box resume = Of(chosen->resumeGameButton.Get());
    EXPECT_GT(Coloured(*shot, resume, kAccent), Area(resume) / 3) << "no resume button";
    EXPECT_GT(Light(*shot, resume), 20) << "no resume label";
    const Box rename = Of(chosen->renameButton.Get());
    EXPECT_GT(Coloured(*shot, rename, kPlain), Area(rename) / 3) << "no rename button";
    const Box strip = ScreenBox(chosen->radioButton->selectedIndicator.Get());
    EXPECT_GT(Coloured(*shot, strip, kAccent), Area(strip) / 3) << "no selection strip";
    // Selecting one row must leave the rows above and below it without accent colour.
    for (const size_t other : {size_t{0}, size_t{2}})
        EXPECT_LT(Coloured(*shot, Of(worlds->rows[other].Get()), kAccent), 20) << worlds->rows[other]->Name();
    for (const engine::Ref<Button>& button : worlds->worldButtons) {
        SCOPED_TRACE(button->sceneObject()->name());
        EXPECT_TRUE(button->isEnabled);
        EXPECT_GT(Light(*shot, Of(button.Get())), 20) << "the label stays dim";
    }

    // The dialog on Challenge: the quicksaves switch shows, on; Challenge carries the outline.
    engine::SceneObject* create = worlds->sceneObject()->Find("Panel/Bottom/Create World Button");
    ASSERT_NE(create, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(create->GetComponent<Button>()));
    ASSERT_NO_FATAL_FAILURE(app.Frames(2));
    // Index 0 of the group is Sandbox and index 1 is Challenge.
    ASSERT_NO_FATAL_FAILURE(Click(dialog->modeGroup->buttons[1].Get()));
    ASSERT_NO_FATAL_FAILURE(app.Frames(3));
    ASSERT_TRUE(dialog->togglesHolder->activeInHierarchy());
    shot = app.Shot("create_world_challenge");
    ASSERT_TRUE(shot);
    const Box toggle = Of(dialog->quicksavesToggle.Get());
    // A quarter is enough here, because the knob covers part of the switch.
    EXPECT_GT(Coloured(*shot, toggle, kAccent), Area(toggle) / 4) << "the switch is not on";
    EXPECT_GT(Light(*shot, toggle), 100) << "no knob";
    const Box challengeButton = Of(dialog->modeGroup->buttons[1].Get());
    const Box sandboxButton = Of(dialog->modeGroup->buttons[0].Get());
    // Only an outline is coloured, so the limit is a fixed number of pixels and not a share of the
    // area.
    EXPECT_GT(Coloured(*shot, challengeButton, kAccent), 30) << "Challenge is not marked";
    EXPECT_LT(Coloured(*shot, sandboxButton, kAccent), 5) << "Sandbox is still marked";
    EXPECT_GT(Light(*shot, sandboxButton), 20) << "no mode label";
    const Box createButton = Of(dialog->createWorldButton.Get());
    EXPECT_GT(Coloured(*shot, createButton, kAccent), Area(createButton) / 3) << "no create button";
    // The test types nothing, so any light pixels come from text the dialog shows by itself.
    const Box name = Of(dialog->worldNameField.Get());
    EXPECT_GT(Light(*shot, name), 50) << "no name in the field";

    app.engine.Quit();
}

// More worlds than the list's frame holds, the home screen's list of them open.
void OpenLongList(WindowedEngine& app, WorldsMenu*& worlds) {
    // The caller must pass worlds in as null, because the search below keeps a pointer that is
    // already set. Failures return early from here, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE.
    constexpr int kWorlds = 10;
    for (int i = 0; i < kWorlds; ++i)
        CreateWorldMenu::CreateWorld("World " + std::to_string(i), "", DifficultyLevel::Normal, std::nullopt,
                                     true);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    Button* play = nullptr;
    for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects()) {
        if (!worlds) worlds = root->GetComponentInChildren<WorldsMenu>(true);
        for (Button* button : root->GetComponentsInChildren<Button>(true))
            if (button->sceneObject()->name() == "Play Button") play = button;
    }
    ASSERT_TRUE(worlds);
    ASSERT_NO_FATAL_FAILURE(Click(play));
    ASSERT_NO_FATAL_FAILURE(app.Frames(4));
    ASSERT_EQ(worlds->rows.size(), static_cast<std::size_t>(kWorlds));
}

// More worlds than the list's frame holds: the wheel over the list brings the last one into view.
TEST(WorldsMenuWindow, TheWheelScrollsALongListToItsLastWorld) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    WorldsMenu* worlds = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLongList(app, worlds));
    testing::SystemEvents events(*app.window);
    // Two levels up from a row: its parent holds the rows, and the parent of that is the frame
    // they scroll in.
    const Box frame = ScreenBox(worlds->rows.front()->transform()->parent()->parent()->sceneObject());
    // Measures the rows afresh on each call, as scrolling moves them. Y grows upwards, so the
    // lowest edge is the smallest min.y.
    const auto bottom = [&] {
        float lowest = frame.max.y;
        for (const engine::Ref<WorldElement>& row : worlds->rows) lowest = std::min(lowest, Of(row.Get()).min.y);
        return lowest;
    };
    // Without this overflow the wheel check below would pass with no scrolling at all.
    ASSERT_LT(bottom(), frame.min.y) << "the list runs on below its frame";

    // One pixel of slack absorbs rounding: with the frame's bottom at 100, a lowest edge of 99 is
    // enough.
    testing::WheelUntil(app, events, frame.centre(), [&] { return bottom() >= frame.min.y - 1; });
    app.Shot("worlds_wheeled");
    EXPECT_GE(bottom(), frame.min.y - 1) << "the last world shows whole";
}

// A question drawn over the list owns the wheel there: the list hidden behind it stays where it was, and
// takes the wheel again once the question is answered.
TEST(WorldsMenuWindow, TheWheelOverTheDeleteQuestionLeavesTheListBehindIt) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    WorldsMenu* worlds = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLongList(app, worlds));
    testing::SystemEvents events(*app.window);
    const Box frame = ScreenBox(worlds->rows.front()->transform()->parent()->parent()->sceneObject());
    // The first row's upper edge stands for the scroll position; it changes as soon as the list
    // moves.
    const auto top = [&] { return Of(worlds->rows.front().Get()).max.y; };
    testing::Click(app, events, Of(worlds->rows.front().Get()).centre());
    ASSERT_TRUE(worlds->selected) << "a world to delete";
    worlds->DeleteWorld();
    app.Frames(10);
    app.Shot("worlds_delete_question");

    const float before = top();
    // The centre and two points 20 inside the lower and upper edges, so the wheel is also tried
    // away from the middle of the question.
    const engine::Vector2 points[] = {
        frame.centre(), {frame.centre().x, frame.min.y + 20}, {frame.centre().x, frame.max.y - 20}};
    // The condition never holds, so each point gets the full allowance of wheel input.
    for (const engine::Vector2 at : points)
        testing::WheelUntil(app, events, at, [] { return false; }, 6);
    // Exact equality is intended: a list that was not scrolled reports the same number again.
    EXPECT_EQ(top(), before) << "the list behind the question moved";

    ASSERT_TRUE(ScreenManager::main);
    ScreenManager::main->CloseCurrent();
    app.Frames(10);
    // This is the counterpart to the check above: the same input at the same centre does move the
    // list, so its earlier stillness was due to the question.
    testing::WheelUntil(app, events, frame.centre(), [&] { return top() != before; }, 6);
    EXPECT_NE(top(), before) << "the list takes the wheel again";
}

}  // namespace
}  // namespace Tavo
