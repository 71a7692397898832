// The shared save list drawn in a phone-sized window: its rows, the selected row, and the import button
// as each kind of list shows it.
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/FolderList.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/HomeScreens.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/WindowEvents.h"

#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/LoadMenuElement.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/RadioButton.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;
using testing::Near;
using testing::ScreenBox;

// Light pixels (full-strength text) inside the box.
int LightPixels(const engine::Texture& shot, const Box& box) {
    return testing::LightPixels(shot, box, 600);
}

// A pixel just inside the box's left edge, level with its middle: the row's background, clear of its text.
engine::Color32 LeftInside(const engine::Texture& shot, const Box& box) {
    return shot.GetPixel(static_cast<int>(box.min.x) + 6, static_cast<int>(box.centre().y));
}

// Runs of pixels of `colour` along a line low in the box, under the buttons' texts: one per button drawn.
int Runs(const engine::Texture& shot, const Box& box, engine::Color32 colour) {
    int runs = 0;
    bool inside = false;
    const int y = static_cast<int>(box.min.y + box.height() * 0.2f);
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
        const bool match = Near(shot.GetPixel(x, y), colour, 6);
        if (match && !inside) ++runs;
        inside = match;
    }
    return runs;
}

constexpr engine::Color32 kRow{0x2A, 0x32, 0x48, 255};
constexpr engine::Color32 kSelected{0x3D, 0x8B, 0xFF, 255};

TEST(SaveListWindow, RowsSelectionAndTheImportButtonOfEachList) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    testing::CreateHomeScreens();

    testing::FolderList::Make({"Kestrel", "Heron", "Lander"});
    auto list = std::make_shared<testing::FolderList>();
    LoadMenu* menu = Menu::load.Get();
    ASSERT_NE(menu, nullptr);
    menu->implementation = list;

    // The blueprints list, nothing selected: three rows in the row colour with their names, the import
    // button shown with its text dimmed.
    list->title = "Blueprints";
    list->importMode = ImportMode::ButtonEnabled;
    menu->Open();
    app.Frames(3);
    auto shot = app.Shot("save_list_blueprints");
    ASSERT_TRUE(shot);
    ASSERT_EQ(menu->rows.size(), 3u);
    for (const engine::Ref<LoadMenuElement>& row : menu->rows) {
        const Box box = ScreenBox(row->sceneObject());
        const std::string name = row->text->Text();
        EXPECT_GT(box.width(), 300) << name << ": rows span the list";
        EXPECT_TRUE(Near(LeftInside(*shot, box), kRow, 6)) << name;
        EXPECT_GT(LightPixels(*shot, box), 40) << name << ": its name shows";
    }
    EXPECT_GT(LightPixels(*shot, ScreenBox(menu->title->sceneObject())), 80) << "the title shows";
    const Box importBox = ScreenBox(menu->importButton->sceneObject());
    EXPECT_TRUE(Near(LeftInside(*shot, importBox), kRow, 6)) << "the import button is drawn";
    EXPECT_EQ(LightPixels(*shot, importBox), 0) << "its text dimmed while disabled";
    const Box buttonsRow = ScreenBox(menu->importButton->sceneObject()->parent());
    EXPECT_EQ(Runs(*shot, buttonsRow, kRow), 2) << "rename and import in the row colour";

    // A row selected: it takes the accent colour, the import button its full text.
    menu->rows[1]->radioButton->Select();
    app.Frames(3);
    shot = app.Shot("save_list_blueprints_selected");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(LeftInside(*shot, ScreenBox(menu->rows[1]->sceneObject())), kSelected, 6));
    EXPECT_TRUE(Near(LeftInside(*shot, ScreenBox(menu->rows[0]->sceneObject())), kRow, 6));
    EXPECT_GT(LightPixels(*shot, ScreenBox(menu->importButton->sceneObject())), 40) << "enabled";
    EXPECT_GT(LightPixels(*shot, ScreenBox(menu->loadButton->sceneObject())), 40);
    menu->Close();
    app.Frames(2);

    // A list whose import is never possible shows the button, always dimmed.
    list->importMode = ImportMode::ButtonDisabled;
    menu->Open();
    menu->rows[0]->radioButton->Select();
    app.Frames(3);
    shot = app.Shot("save_list_import_disabled");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(LeftInside(*shot, ScreenBox(menu->importButton->sceneObject())), kRow, 6));
    EXPECT_EQ(LightPixels(*shot, ScreenBox(menu->importButton->sceneObject())), 0);
    menu->Close();
    app.Frames(2);

    // The quicksaves list has no import button: the other three share the row.
    list->title = "Quicksaves";
    list->importMode = ImportMode::NotAvailable;
    menu->Open();
    app.Frames(3);
    shot = app.Shot("save_list_quicksaves");
    ASSERT_TRUE(shot);
    EXPECT_FALSE(menu->importButton->sceneObject()->activeInHierarchy());
    EXPECT_EQ(Runs(*shot, buttonsRow, kRow), 1) << "rename alone in the row colour";
    EXPECT_GT(LightPixels(*shot, ScreenBox(menu->title->sceneObject())), 80);

    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
