/*
 * Checks the menu that opens for a picked object, in the flight scene and on the map. Two picks
 * are kept side by side, one for the world and one for the map, and the menu's current selection
 * follows whichever view is open; the tests set a pick, change the view, player or target, and
 * read the result from the holder and the buttons. Switching, navigating and focusing each end by
 * clearing the pick, so a test has to pick again before it can read a label. Some labels and the
 * end-mission button's state are read after a stepped frame, others right after the pick.
 */
#include "src/world/scene/SelectionMenu.h"

#include "src/world/Orbit.h"
#include "src/world/maps/MapPlanet.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace Tavo {
namespace {

using testing::WorldScene;
using World::SelectionMenu;

// Two players circle the same Earth position 30 m apart. A is the current player, so a pick of B
// stands for another craft and a pick of A for one's own.
class SelectionMenuTest : public WorldScene {
protected:
    void SetUp() override {
        BuildScene();
        auto* root = engine::SceneObject::Create("Selection Menu");
        auto* holder = engine::SceneObject::Create("Holder", root->transform());
        // The holder starts hidden, so a later MenuShown() can only be true because the menu
        // opened it.
        holder->SetActive(false);
        // The menu sits on the root and not on the holder, so hiding the holder leaves the menu's
        // own object active and able to open it again.
        menu = root->AddComponent<SelectionMenu>();
        menu->menuHolder = holder->transform();
        menu->selectedName = Label(holder, "Name");
        menu->navigateButton = MakeButton(holder, "Navigate");
        menu->focusButton = MakeButton(holder, "Focus");
        menu->switchButton = MakeButton(holder, "Switch");
        menu->renameButton = MakeButton(holder, "Rename");
        menu->endMissionButton = MakeButton(holder, "End Mission");
        a = AddPlayer("A", system()["Earth"], {400000, 0});
        b = AddPlayer("B", system()["Earth"], {400000, 30});
        controller->player.SetValue(a.player);
        driver.Step();
    }

    static TextAdapter* Label(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        engine::RectTransform::GetOrAdd(*o);
        o->AddComponent<engine::TextLabel>();
        return o->AddComponent<TextAdapter>();
    }
    // An icon button needs both its clickable part and its label assigned. The label is a child
    // object, so hiding the button's object takes the text with it.
    static IconButton* MakeButton(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        engine::RectTransform::GetOrAdd(*o);
        auto* button = o->AddComponent<IconButton>();
        button->button = o->AddComponent<Button>();
        button->text = Label(o, "Text");
        return button;
    }

    bool MenuShown() const { return menu->menuHolder->sceneObject()->activeSelf(); }
    // Reads the button object's own active flag and ignores the parents, so the answer tells what
    // the menu decided for this button even if the holder were hidden.
    static bool Shown(const IconButton* button) { return button->button->sceneObject()->activeSelf(); }
    static std::string TextOf(const IconButton* button) { return button->text.Get()->Text(); }
    static std::string Tr(TranslationField& field) { return field.ToText(); }

    SelectionMenu* menu = nullptr;
    AddedPlayer a{};
    AddedPlayer b{};
};

TEST_F(SelectionMenuTest, WorldPickHidesWhileTheCameraIsFarAndComesBack) {
    menu->selected_World.SetValue(b.map);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(menu->selectedName->Text(), "B");
    // 5001 and 4999 lie just either side of the distance at which a world pick is hidden. Only the
    // current selection goes null; the world pick itself is kept, which is why coming closer
    // restores B without a new pick.
    view->viewDistance.SetValue(5001.0f);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(menu->selected.Value().Get(), nullptr);
    view->viewDistance.SetValue(4999.0f);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(menu->selected.Value().Get(), b.map);
}

// The two picks are set to different objects, so the selection shows which one is in use. Opening
// the map must not overwrite the world pick, or closing the map could not bring B back.
TEST_F(SelectionMenuTest, OpeningTheMapShowsTheMapPickAndClosingItTheWorldOne) {
    menu->selected_World.SetValue(b.map);
    menu->selected_Map.SetValue(a.map);
    EXPECT_EQ(menu->selected.Value().Get(), b.map);
    OpenMap(true);
    EXPECT_EQ(menu->selected.Value().Get(), a.map);
    OpenMap(false);
    EXPECT_EQ(menu->selected.Value().Get(), b.map);
}

// One row of the button table: which view is open, whether the pick is the current player, and
// which of the three optional buttons should then be visible.
struct ButtonCase {
    const char* what;
    bool mapOpen;
    bool pickCurrent;
    bool navigate, focus, switchTo;
};

TEST_F(SelectionMenuTest, ButtonsOfferWhatFitsThePickAndTheView) {
    const ButtonCase cases[] = {
        {"other player in the world", false, false, true, false, true},
        {"other player on the map", true, false, true, true, true},
        {"own player in the world", false, true, false, false, false},
        {"own player on the map", true, true, false, true, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMap(c.mapOpen);
        // Both picks are cleared first, so no row inherits the one before it and the pick that
        // follows is a real change of value.
        menu->selected_World.SetValue(nullptr);
        menu->selected_Map.SetValue(nullptr);
        (c.mapOpen ? menu->selected_Map : menu->selected_World).SetValue(c.pickCurrent ? a.map : b.map);
        // Navigation and switching make sense only towards another player, so both vanish for
        // one's own. Focus depends on the view alone and appears only on the map. Renaming and
        // ending the mission are offered in all four rows.
        EXPECT_EQ(Shown(menu->navigateButton.Get()), c.navigate);
        EXPECT_EQ(Shown(menu->focusButton.Get()), c.focus);
        EXPECT_EQ(Shown(menu->switchButton.Get()), c.switchTo);
        EXPECT_TRUE(Shown(menu->renameButton.Get()));
        EXPECT_TRUE(Shown(menu->endMissionButton.Get()));
        EXPECT_EQ(TextOf(menu->endMissionButton.Get()), "Recover");
    }
}

TEST_F(SelectionMenuTest, SwitchingInTheWorldChangesPlayerSmoothlyAndClearsThePick) {
    menu->selected_World.SetValue(b.map);
    menu->Switch();
    EXPECT_EQ(controller->player.Value().Get(), b.player);
    // In the world the change of player is handed a switch time of 0.25 and is not an instant
    // jump.
    EXPECT_FLOAT_EQ(controller->lastSwitchTime, 0.25f);
    EXPECT_EQ(menu->selected_World.Value().Get(), nullptr);
    EXPECT_FALSE(MenuShown());
}

TEST_F(SelectionMenuTest, ChangingPlayerElsewhereClosesAPickOfTheOldOne) {
    menu->selected_World.SetValue(b.map);
    controller->player.SetValue(b.player);  // b is current now: the pick stays
    EXPECT_EQ(menu->selected_World.Value().Get(), b.map);
    menu->selected_World.SetValue(a.map);
    // B is already the player, so this sets the value it has. The pick of A is dropped only by the
    // next change, to C: what counts is that A is not the new player, not that it was the old one.
    controller->player.SetValue(b.player);
    auto c = AddPlayer("C", system()["Earth"], {400000, 60});
    controller->player.SetValue(c.player);  // a is not current: the pick goes
    EXPECT_EQ(menu->selected_World.Value().Get(), nullptr);
}

TEST_F(SelectionMenuTest, SwitchingOnTheMapGlidesTheMapThereAndChangesPlayerAtOnce) {
    // The glide ends on the planet's map object and not on the picked player, so Earth needs one
    // before the switch.
    auto* mapPlanetObject = engine::SceneObject::Create("Earth Map");
    auto* mapPlanet = mapPlanetObject->AddComponent<MapPlanet>();
    mapPlanet->planet = &system()["Earth"];
    system()["Earth"].mapPlanet = mapPlanet;
    mapView->distance.SetValue(1000.0);
    OpenMap(true);
    menu->selected_Map.SetValue(b.map);
    menu->Switch();
    EXPECT_TRUE(mapView->IsTransitioning());
    driver.StepFrames(100);  // 2 s, past the glide
    EXPECT_FALSE(mapView->IsTransitioning());
    EXPECT_EQ(mapView->target.Value().Get(), mapPlanet);
    // With Earth as the target, the view's position is B's own position relative to the planet.
    EXPECT_EQ(mapView->position.Value(), Double2(400000, 30));
    // Switching moves in by a factor of 0.8: 1000 becomes 800.
    EXPECT_DOUBLE_EQ(mapView->distance.Value(), 800.0);
    EXPECT_EQ(controller->player.Value().Get(), b.player);
    EXPECT_EQ(menu->selected_Map.Value().Get(), nullptr);
}

// Navigating to the pick sets it as target, and navigating to the present target clears it.
TEST_F(SelectionMenuTest, NavigateTogglesTheTargetAndTheButtonSaysSo) {
    Tavo_Translation& text = TranslationState::current();
    menu->selected_World.SetValue(b.map);
    EXPECT_EQ(TextOf(menu->navigateButton.Get()), Tr(text.Navigate_To()));
    menu->Navigate();
    EXPECT_EQ(navigation->target.Value().Get(), b.map);
    EXPECT_EQ(menu->selected.Value().Get(), nullptr);

    // Navigate() closed the selection, so B is picked again to make the menu write the label for
    // the new state.
    menu->selected_World.SetValue(b.map);
    EXPECT_EQ(TextOf(menu->navigateButton.Get()), Tr(text.End_Navigation()));
    menu->Navigate();
    EXPECT_EQ(navigation->target.Value().Get(), nullptr);
    menu->selected_World.SetValue(b.map);
    EXPECT_EQ(TextOf(menu->navigateButton.Get()), Tr(text.Navigate_To()));
}

TEST_F(SelectionMenuTest, FocusTogglesTheMapViewAndTheButtonReadsTrackOrFocus) {
    Tavo_Translation& text = TranslationState::current();
    OpenMap(true);
    menu->selected_Map.SetValue(b.map);
    // The label is read after a frame has passed, as the map view's target and distance can change
    // while the pick stays the same.
    driver.Step();
    EXPECT_EQ(TextOf(menu->focusButton.Get()), Tr(text.Track()));
    mapView->target.SetValue(b.map);
    driver.Step();
    EXPECT_EQ(TextOf(menu->focusButton.Get()), Tr(text.Stop_Tracking()));
    // The starting distance for the glide: focusing on the object already being followed moves out
    // to 1000 / 0.8 = 1250.
    mapView->distance.SetValue(1000.0);
    menu->Focus();
    driver.StepFrames(100);  // 2 s, past the glide
    // Focus on the followed object hands the view to its planet and backs off by the factor.
    EXPECT_EQ(mapView->target.Value().Get(), system()["Earth"].mapPlanet.Get());
    EXPECT_DOUBLE_EQ(mapView->distance.Value(), 1000.0 / 0.8);
    EXPECT_EQ(menu->selected_Map.Value().Get(), nullptr);

    auto* mapPlanet = engine::SceneObject::Create("Earth Map")->AddComponent<MapPlanet>();
    mapPlanet->planet = &system()["Earth"];
    // Earth frames its Moon's orbit: 5 apoapses, within the zoom the planets allow.
    testing::RegisterAsLoaded(system());
    const double framing = mapPlanet->FocusDistance();
    EXPECT_DOUBLE_EQ(framing, system()["Moon"].orbit->apoapsis * 5.0);
    menu->selected_Map.SetValue(mapPlanet);
    // For a planet the label depends on the distance: at 0.9 of the framing distance the view
    // counts as focused and the button offers to undo it, at 1.1 it offers to focus. The two
    // values keep clear of the exact border.
    mapView->distance.SetValue(framing * 0.9);
    driver.Step();
    EXPECT_EQ(TextOf(menu->focusButton.Get()), Tr(text.Unfocus()));
    mapView->distance.SetValue(framing * 1.1);
    driver.Step();
    EXPECT_EQ(TextOf(menu->focusButton.Get()), Tr(text.Focus()));
    // Only this test registers a loader, and the fixture has no teardown for it, so the global is
    // cleared here.
    Base::planetLoader = nullptr;
}

TEST_F(SelectionMenuTest, EndMissionRulesByKindEnableTheButtonOthersKeepItsState) {
    menu->selected_World.SetValue(b.map);
    // The button is switched off by hand, so a menu that enabled it by default would be noticed;
    // for a kind without a rule its state has to stay as it was.
    menu->endMissionButton->button->SetEnabled(false);
    driver.Step();
    EXPECT_FALSE(menu->endMissionButton->button->isEnabled);  // no rule for the kind yet

    bool allowed = true;
    // The rule is registered by the object's dynamic type and asked again on later frames. The
    // lambda holds a reference to the local flag, so changing the flag changes the answer without
    // registering again.
    SelectionMenu::SetEndMissionRule(typeid(testing::TestMapPlayer),
                                     [&allowed](const SelectableObject&) { return allowed; });
    driver.Step();
    EXPECT_TRUE(menu->endMissionButton->button->isEnabled);
    allowed = false;
    driver.Step();
    EXPECT_FALSE(menu->endMissionButton->button->isEnabled);
    // The rule belongs to the class and not to this menu, and it refers to a local variable. It
    // has to be removed before the test returns, or a later test would call it with a dangling
    // reference.
    SelectionMenu::SetEndMissionRule(typeid(testing::TestMapPlayer), nullptr);
}

TEST_F(SelectionMenuTest, EnabledSelectablesAreListedInTheOrderTheyWereEnabled) {
    // This is a reference to the live list, so the checks after each activation see its present
    // content.
    const auto& listed = SelectableObject::mapObjects();
    ASSERT_GE(listed.size(), 2u);
    // Only the last two entries are compared, so other selectables listed earlier do not matter.
    EXPECT_EQ(listed[listed.size() - 2], a.map);
    EXPECT_EQ(listed.back(), b.map);
    a.map->sceneObject()->SetActive(false);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), a.map), listed.end());
    // Enabling appends: the order B, A shows that the list follows the latest enabling and not the
    // creation of the objects.
    a.map->sceneObject()->SetActive(true);
    EXPECT_EQ(listed.back(), a.map);
}

}  // namespace
}  // namespace Tavo
