// The world's side of a flight scene put together with the game's own selection menu template, driven
// frame by frame: the view travels, the map opens and closes, control passes to another player.
#include "src/world/FixedWorldPosition.h"
#include "src/world/scene/SelectionMenu.h"
#include "tests/game/GameTestScene.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/TemplateCopy.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Tavo {
namespace {

using World::SelectionMenu;

class WorldSceneTest : public testing::GameTestScene, public testing::TestWorld {
protected:
    void SetUp() override {
        StartIntoHome();
        BuildScene();
        auto* canvas = engine::SceneObject::Create("World Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* copy = TemplateCopy::Make("Selection Menu", canvas->transform(), "test");
        ASSERT_NE(copy, nullptr);
        menu = copy->GetComponent<SelectionMenu>();
        ASSERT_NE(menu, nullptr);
        a = AddPlayer("Alpha", system()["Earth"], {system()["Earth"].Radius() + 50, 0});
        b = AddPlayer("Beta", system()["Earth"], {system()["Earth"].Radius() + 50, 40});
        controller->player.SetValue(a.player);
        view->SetViewLocation(a.player->location->Value());
        driver.Step();
    }

    bool MenuShown() const { return menu->menuHolder->sceneObject()->activeSelf(); }
    static bool Shown(const IconButton* button) { return button->button->sceneObject()->activeSelf(); }

    SelectionMenu* menu = nullptr;
    AddedPlayer a{};
    AddedPlayer b{};
};

TEST_F(WorldSceneTest, TravelMapAndSwitchFollowOneAnother) {
    ASSERT_TRUE(menu->navigateButton && menu->focusButton && menu->switchButton && menu->renameButton &&
                menu->endMissionButton && menu->selectedName);
    EXPECT_FALSE(MenuShown());

    // A landmark fixed in the world while the view travels 3.5 km along x.
    auto* landmark = engine::SceneObject::Create("Landmark");
    landmark->transform()->SetPosition({30.0f, 10.0f, 0.0f});
    landmark->AddComponent<FixedWorldPosition>();
    driver.Step();
    const Double2 landmarkGlobal = WorldView::ToGlobalPosition({30.0f, 10.0f});
    const Double2 start = view->ViewLocation().position;
    controller->SetEnabled(false);  // the view travels by hand, away from the player
    for (int step = 1; step <= 35; ++step) {
        view->SetViewLocation(Location(&system()["Earth"], start + Double2(0, 100.0 * step), {}));
        driver.Step();
        const Double2 origin = view->positionOffset.Value();
        EXPECT_EQ(std::fmod(origin.x, 1000.0), 0.0);
        EXPECT_EQ(std::fmod(origin.y, 1000.0), 0.0);
        const engine::Vector3 p = landmark->transform()->position();
        const Double2 global = WorldView::ToGlobalPosition({p.x, p.y});
        EXPECT_NEAR(global.x, landmarkGlobal.x, 1e-3);
        EXPECT_NEAR(global.y, landmarkGlobal.y, 1e-3);
    }
    // The view ends 500 m past the last whole kilometre: halves go to even, so the origin stays.
    EXPECT_EQ(start.y, 0.0);
    EXPECT_EQ(view->positionOffset.Value().y, 3000.0);
    controller->SetEnabled(true);

    // Pick the other player in the world, then open the map: the map's pick, and its camera, take over.
    menu->selected_World.SetValue(b.map);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(menu->selectedName->Text(), "Beta");
    EXPECT_TRUE(Shown(menu->switchButton.Get()));
    OpenMap(true);
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), mapCamera);
    EXPECT_FALSE(world->sceneObject()->activeSelf());
    EXPECT_FALSE(MenuShown());
    menu->selected_Map.SetValue(a.map);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(Shown(menu->switchButton.Get()));  // already the current player
    driver.Step();
    OpenMap(false);
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), world);
    EXPECT_EQ(menu->selected.Value().Get(), b.map);

    // Control passes to the other player: player, icons and menu follow.
    menu->Switch();
    driver.Step();
    EXPECT_EQ(controller->player.Value().Get(), b.player);
    EXPECT_FLOAT_EQ(b.icon->Size(), MapPlayer::kCurrentIconScale);
    EXPECT_FLOAT_EQ(a.icon->Size(), MapPlayer::kOtherIconScale);
    EXPECT_FALSE(MenuShown());
    menu->selected_World.SetValue(b.map);
    EXPECT_FALSE(Shown(menu->navigateButton.Get()));
    EXPECT_FALSE(Shown(menu->switchButton.Get()));
}

TEST_F(WorldSceneTest, RenameConfirmedUnchangedStillWritesTheNameBack) {
    ASSERT_TRUE(Menu::textInput);
    menu->selected_World.SetValue(b.map);
    menu->Rename();
    driver.Step();
    ASSERT_EQ(Menu::textInput->elements.size(), 1u);
    EXPECT_FALSE(MenuShown());
    menu->selected_World.SetValue(b.map);  // picked again while the prompt is open
    b.map->name = "Changed behind the menu";
    Menu::textInput->Confirm();
    EXPECT_EQ(b.map->renames, 1);
    EXPECT_EQ(b.map->name, "Beta");
    EXPECT_EQ(menu->selectedName->Text(), "Beta");  // refreshed from the new name
}

}  // namespace
}  // namespace Tavo
