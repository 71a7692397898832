// The build menus' editing commands over the build grid's scene: turning, flipping, deleting, copying and
// pasting, the keys, and which menus show.
#include "src/builds/BuildMenus.h"

#include "src/career/CareerManager.h"
#include "src/builds/BuildOrientation.h"
#include "src/input/GameInputScreen.h"
#include "src/input/KeybindingsPC.h"
#include "src/parts/OrientationModule.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/builds/HoldGridScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

// A career that has not unlocked the tanks yet.
class LockedTanks : public CareerManager {
public:
    // The test matches on the object's name, so of the parts in a clipboard only those named
    // exactly "Tank" count as locked and a "Box" still passes.
    bool HasPart(const Part& part) const override { return part.sceneObject()->name() != "Tank"; }
};

// Puts a recorder in place of the hold grid's StartImportOrDuplicate, so a paste ends in the
// handed list instead of in the hand. Tests can then check where copies would appear without
// ending a hold after each paste.
class BuildMenusTest : public testing::HoldGridScene {
protected:
    BuildMenusTest() {
        AddTemplate("Tall 20", {1, 20}, "");
        AddTemplate("Tall 21", {1, 21}, "");
        // The clip gets a name of its own so that LastSound can tell a refusal from other sounds.
        Base::sound->denySound = Effect("deny");
        // What the hold grid is handed, where the parts are at that moment.
        hold->StartImportOrDuplicate = [this](const Parts& parts, bool duplicate, bool recordUndo,
                                              HoldGrid::PlacedCallback) {
            EXPECT_TRUE(duplicate);
            EXPECT_TRUE(recordUndo);
            handed.push_back({});
            // The positions are copied out first, because the part pointers dangle once the next
            // loop has destroyed the objects.
            for (Part* part : parts) handed.back().push_back(part->Position());
            // The recorder keeps no parts, so the copies must go here or they would stay in the
            // scene for the following cases.
            for (Part* part : parts) engine::DestroyImmediate(part->sceneObject());
        };
    }
    void SetUp() override { history->CreateNewStep("Set-up"); }

    // Gives the clip name of the latest 2D sound, or an empty string when none has played.
    static std::string LastSound() {
        const auto& plays = Base::sound->plays2D();
        return plays.empty() ? "" : plays.back().sources().at(0).first.clip->name();
    }
    // Plays a known sound last, so that a LastSound of "marker" after a command means the command
    // played no 2D sound. Without it, a "deny" from an earlier case of the same table could be
    // mistaken for a new one.
    void MarkSounds() { Base::sound->PlaySound_2D(*Effect("marker"), 1); }
    // In the result x and y carry the flips as 1 or -1, and z carries the turn in degrees.
    static Orientation Turn(Part* part) { return part->orientation->orientation.Value(); }
    // The cases of a table share one scene, so the hand, the grid and the selection are all
    // emptied before the next case builds its part.
    void ClearAll() {
        hold->EndHold(true);
        grid->activeGrid->DestroyParts();
        selector->DeselectAll();
    }

    // One entry for each paste, listing the positions of its parts. Tests clear it before the
    // pastes they mean to count.
    std::vector<std::vector<Vector2>> handed;
};

// The limit lies between the two templates: a part 1 wide and 20 tall becomes 20 wide and is
// accepted, while 21 is refused. The last two cases lift the limit for the same 21 tall part.
TEST_F(BuildMenusTest, ASelectionTooTallToFitTurnedIsRefusedUnlessTheAreaIsInfiniteOrItIsHeld) {
    struct Case {
        const char* name;
        const char* part;
        bool infinite, held;
        bool turned;
    };
    const Case cases[] = {
        {"21 tall", "Tall 21", false, false, false},
        {"20 tall fits", "Tall 20", false, false, true},
        {"21 tall, infinite area", "Tall 21", true, false, true},
        {"21 tall, held", "Tall 21", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->cheats->settings.infiniteBuildArea = c.infinite;
        // A held part is turned without being selected, whereas a part on the grid has to be
        // selected for the command to reach it.
        Part* part = c.held ? Held(c.part) : Built(c.part, {5, 0});
        if (!c.held) selector->Select({part});
        const std::size_t steps = history->steps.size();
        MarkSounds();
        menus->RotateLeft();
        // A left turn adds 90 degrees; a refused one must leave the part at 0, not merely play the
        // sound.
        EXPECT_FLOAT_EQ(Turn(part).z, c.turned ? 90.0f : 0.0f);
        EXPECT_EQ(LastSound(), c.turned ? "marker" : "deny");
        if (c.held) {
            EXPECT_EQ(history->steps.size(), steps) << "held parts turn without history";
        }
        ClearAll();
    }
    rig->cheats->settings.infiniteBuildArea = false;
}

TEST_F(BuildMenusTest, HeldPartsTurnAboutTheirCentreRoundedToTheStep) {
    Part* part = Held("Capsule");  // 2 x 1 from the hold origin
    const Vector2 centre = Bounds({part}).center();
    menus->RotateRight();
    EXPECT_FLOAT_EQ(Turn(part).z, -90.0f);
    // The centre (1, 0.5) lies on the 0.5 step, so it stays put.
    EXPECT_NEAR(Bounds({part}).center().x, centre.x, 1e-4f);
    EXPECT_NEAR(Bounds({part}).center().y, centre.y, 1e-4f);
    // The flip must not mirror the turn: z stays at -90 and does not become 90.
    menus->FlipX();
    EXPECT_FLOAT_EQ(Turn(part).z, -90.0f);
}

// On a screen turned by 90, the player's left and right run along the grid's y axis, so FlipX has
// to change y and FlipY x. The paste offset turns with the screen too: its x part becomes negative
// while its y part stays positive.
TEST_F(BuildMenusTest, TheFlipKeysSwapAxesOnARotatedScreenAndPastesStepAwayDiagonally) {
    struct Case {
        float rotation;
        bool acrossX;  // FlipX, else FlipY
        Orientation expected;
        float pasteX;  // of the first copy, from the original's x
    };
    const Case cases[] = {
        {0, true, {-1, 1, 0}, 0.5f},
        {0, false, {1, -1, 0}, 0.5f},
        {90, true, {1, -1, 0}, -0.5f},
        {90, false, {-1, 1, 0}, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        rig->orientation->rotation = c.rotation;
        Part* part = Built("Box", {5, 5});
        selector->Select({part});
        if (c.acrossX)
            menus->FlipX();
        else
            menus->FlipY();
        EXPECT_EQ(Turn(part).x, c.expected.x);
        EXPECT_EQ(Turn(part).y, c.expected.y);

        handed.clear();
        menus->CopySelected();
        // Read after the flip, so the expected offsets hold even if flipping moved the part's
        // position.
        const Vector2 at = part->Position();
        for (int i = 0; i < 3; ++i) menus->Paste();
        ASSERT_EQ(handed.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(handed[i].size(), 1u);
            // Each paste of the same copy goes one step further. At rotation 90, copies of an
            // original at x 5 land at 4.5, 4 and 3.5, while y rises by 0.5 each time.
            const float step = 1.0f + static_cast<float>(i);
            EXPECT_NEAR(handed[i][0].x, at.x + c.pasteX * step, 1e-5f) << i;
            EXPECT_NEAR(handed[i][0].y, at.y + 0.5f * step, 1e-5f) << i;
        }
        EXPECT_TRUE(selector->GetSelectedParts().empty()) << "a paste clears the selection";
        ClearAll();
    }
    rig->orientation->rotation = 0;

    // A new copy starts the steps again; nothing copied, nothing pasted.
    Part* part = Built("Box", {2, 2});
    selector->Select({part});
    menus->CopySelected();
    handed.clear();
    menus->Paste();
    ASSERT_EQ(handed.size(), 1u);
    // The step count restarted: 2 + 0.5 gives 2.5, where a fourth step carried over from the last
    // case would not.
    EXPECT_NEAR(handed[0][0].x, 2.5f, 1e-5f);
    menus->clipboard.reset();
    // With an empty clipboard the hold grid is not called at all, so the list keeps its single
    // entry.
    menus->Paste();
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(BuildMenusTest, APasteLeavesOutPartsTheCareerHasNotUnlocked) {
    Part* kept = Built("Box", {2, 2});
    Part* gone = Built("Tank", {5, 2});
    selector->Select({kept, gone});
    menus->CopySelected();
    // Copying takes both parts; the locked one is dropped only when pasting, against the career in
    // force at that moment.
    ASSERT_EQ(menus->clipboard->size(), 2u);
    auto* career = engine::SceneObject::Create("Career")->AddComponent<LockedTanks>();
    CareerManager::main = career;
    handed.clear();
    menus->Paste();
    // The pointer is static and outlives this test, so it is cleared before the assertion below
    // can return early.
    CareerManager::main = nullptr;
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].size(), 1u);
}

TEST_F(BuildMenusTest, DeleteWhileHoldingDestroysOnlyTheHeldParts) {
    Part* built = Built("Box", {2, 2});
    selector->Select({built});
    // A Ref turns false once its part is destroyed, which a raw pointer could not show.
    const engine::Ref<Part> held = Held("Capsule");
    const std::size_t steps = history->steps.size();
    menus->DeleteSelected();
    EXPECT_TRUE(HoldParts().empty());
    // The hand is empty at once, but the object is checked for destruction only after a frame has
    // passed.
    driver.Step();
    EXPECT_FALSE(held) << "destroyed";
    EXPECT_EQ(ActiveParts(), (Parts{built}));
    EXPECT_TRUE(selector->IsSelected(built));
    // Held parts are dropped without a history step, unlike the deletion from the grid below.
    EXPECT_EQ(history->steps.size(), steps);

    int warned = 0;
    // Counts the warnings sent before destruction; deleting from the grid must send exactly one
    // for the part.
    built->aboutToDestroy += engine::Handler<Part&>::Owned(*built, engine::HandlerKey(this), [&](Part& part) {
        EXPECT_EQ(&part, built);
        ++warned;
    });
    const engine::Ref<Part> doomed = built;
    menus->DeleteSelected();
    EXPECT_EQ(warned, 1);
    EXPECT_TRUE(ActiveParts().empty());
    EXPECT_TRUE(selector->GetSelectedParts().empty());
    EXPECT_EQ(StepNames().back(), "Delete");
    driver.Step();
    EXPECT_FALSE(doomed);
    history->UndoStep();
    // Only the count is compared, since the part that comes back is not the old object, which is
    // already gone.
    EXPECT_EQ(ActiveParts().size(), 1u) << "one undo step brings it back";
}

TEST_F(BuildMenusTest, TheSelectMenuShowsWithASelectionAndNothingHeld) {
    auto* selectMenu = engine::SceneObject::Create("Select Menu");
    auto* unselectMenu = engine::SceneObject::Create("Unselect Menu");
    menus->selectMenu = selectMenu;
    menus->unselectMenu = unselectMenu;
    // The first three flags set up the scene and the last two are the expected visibility. Holding
    // outranks a selection, and importing hides both menus.
    struct Case {
        const char* name;
        bool selected, held, import;
        bool select, unselect;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, true},
        {"a selection", true, false, false, true, false},
        {"a selection while holding", true, true, false, false, true},
        {"importing", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* part = Built("Box", {2, 2});
        if (c.held) Held("Capsule");
        hold->importMode = c.import;
        if (c.selected) selector->Select({part});
        menus->UpdateSelectUI();
        EXPECT_EQ(selectMenu->activeSelf(), c.select);
        EXPECT_EQ(unselectMenu->activeSelf(), c.unselect);
        // Cleared first, so that the hold is ended outside import mode.
        hold->importMode = false;
        ClearAll();
    }
}

// The picker needs an open screen without staging, the stage list an open screen with it. The last
// case closes the screen with staging still on, and neither may show.
TEST_F(BuildMenusTest, ThePickerAndTheStageListShowByModeWhileTheBuildScreenIsOpen) {
    auto* pickerCamera = engine::SceneObject::Create("Picker Camera");
    auto* pickerUI = engine::SceneObject::Create("Picker UI");
    menus->pickHolder_UICamera = pickerCamera;
    menus->pickHolder_UI = pickerUI;
    auto* drawer = engine::SceneObject::Create("Drawer")->AddComponent<StagingDrawer>();
    menus->stagingDrawer = drawer;
    struct Case {
        bool open, staging;
        bool picker, list;
    };
    for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                         Case{true, true, false, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.open) + " " + std::to_string(c.staging));
        menus->showBuildMenus.SetValue(c.open);
        menus->stagingMode.SetValue(c.staging);
        menus->UpdateMenusVisibility();
        EXPECT_EQ(pickerCamera->activeSelf(), c.picker);
        EXPECT_EQ(pickerUI->activeSelf(), c.picker);
        EXPECT_EQ(drawer->shown.Value(), c.list);
    }
}

TEST_F(BuildMenusTest, TheBuildKeysReachTheirCommands) {
    auto* screen = engine::SceneObject::Create("Input")->AddComponent<GameInputScreen>();
    menus->AddKeys(screen->keysNode);
    KeybindingsData& keys = KeybindingsPC::keys();
    Part* part = Built("Box", {5, 5});
    // Runs the actions registered for a key straight from the node's table, with no key input
    // simulated. The assertion leaves only this lambda, so after a missing binding the test goes
    // on and fails further down as well.
    const auto press = [&](Key& key) {
        const auto* actions = screen->keysNode.onKeyDownActions.Find(&key);
        ASSERT_NE(actions, nullptr);
        for (const auto& action : *actions) action();
    };
    press(keys.selectAll);
    EXPECT_TRUE(selector->IsSelected(part));
    press(keys.rotatePart[0]);
    EXPECT_FLOAT_EQ(Turn(part).z, 90.0f);
    press(keys.rotatePart[1]);
    EXPECT_FLOAT_EQ(Turn(part).z, 0.0f);
    // The two turns have cancelled out and the screen is upright, so this key changes x alone and
    // the next one y.
    press(keys.flipPart[1]);  // A
    EXPECT_EQ(Turn(part).x, -1.0f);
    press(keys.flipPart[0]);  // W
    EXPECT_EQ(Turn(part).y, -1.0f);
    press(keys.copyPaste[0]);
    press(keys.copyPaste[1]);
    EXPECT_EQ(handed.size(), 1u);
    // The paste cleared the selection, and delete would otherwise have nothing to act on.
    selector->Select({part});
    press(keys.delete_);
    EXPECT_TRUE(ActiveParts().empty());
}

TEST_F(BuildMenusTest, AnEmptyClickDeselectsAndAPartClickToggles) {
    Part* part = Built("Box", {5, 5});
    MarkSounds();
    menus->OnPartClick(PartPolygonHit(part, nullptr));
    EXPECT_TRUE(selector->IsSelected(part));
    EXPECT_EQ(LastSound(), "pickup");
    driver.Step(1.0f);  // too slow for a double tap
    menus->OnPartClick(PartPolygonHit(part, nullptr));
    EXPECT_FALSE(selector->IsSelected(part));
    menus->OnPartClick(PartPolygonHit(part, nullptr));
    // Whatever the click before left selected, a click on empty space clears it.
    menus->OnEmptyClick();
    EXPECT_TRUE(selector->GetSelectedParts().empty());
}

TEST_F(BuildMenusTest, TheAttachedPopupFollowsTheSelectionWithoutReplayingItsOpening) {
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<World::PartDrawPopup>();
    struct Opening {
        Parts parts;
        bool skipAnimation;
    };
    std::vector<Opening> openings;
    int closes = 0;
    // Shared by all the openings: closing one fires it, which tells whoever listens that the popup
    // has gone.
    engine::HandlerList<> onPopupClose;
    popup->Open_DrawPart = [&](auto, const Parts& parts, const PartDrawSettings& settings, auto, bool,
                               bool skipAnimation, auto, auto) {
        // Compares addresses, so an equal copy of the build settings would not pass.
        EXPECT_EQ(&settings, &PartDrawSettings::Build);
        openings.push_back({parts, skipAnimation});
        return MenuOpenState(
            [&] {
                ++closes;
                onPopupClose.Invoke();
            },
            onPopupClose);
    };
    menus->partMenu = popup;
    Part* a = Built("Box", {2, 2});
    Part* b = Built("Box", {5, 2});

    menus->OpenAttachedPartsMenu();
    EXPECT_TRUE(openings.empty()) << "nothing selected";
    selector->Select({a});
    EXPECT_TRUE(openings.empty()) << "a selection alone opens nothing";
    menus->OpenAttachedPartsMenu();
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].parts, (Parts{a}));
    EXPECT_FALSE(openings[0].skipAnimation);
    menus->OpenAttachedPartsMenu();
    EXPECT_EQ(closes, 1) << "the button closes it again";

    menus->OpenAttachedPartsMenu();
    // Select adds to the selection, so the open popup is closed and a third opening lists both a
    // and b.
    selector->Select({b});
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(openings[2].parts, (Parts{a, b}));
    EXPECT_TRUE(openings[2].skipAnimation) << "reopened for the new selection at once";
    selector->DeselectAll();
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(openings.size(), 3u) << "nothing left to show";
}

}  // namespace
}  // namespace Tavo
