// The hold grid over the build grid's scene: snapping to magnets and the grid, taking, dropping,
// destroying, imports and copies, the mirror copy, the picker's take and the undo steps of each.
#include "src/builds/HoldGrid.h"

#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/VariantRef.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/builds/HoldGridScene.h"

#include "engine/core/Destroy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

// Each test gets a fresh fixture with an empty undo step open, so parts a test places by hand have
// a step to go into. The table tests run their cases in one fixture and rely on ClearAll between
// them; it leaves settings such as part clipping and symmetry mode as they are.
class HoldGridTest : public testing::HoldGridScene {
protected:
    // Parts put straight into the grids are recorded into this step.
    void SetUp() override { history->CreateNewStep("Set-up"); }
    // Everything off the three grids and gone, for the next case of a table.
    void ClearAll() {
        // True destroys the held parts instead of dropping them. This comes before the grids are
        // emptied, so nothing held can land in them afterwards.
        hold->EndHold(true);
        for (PartGrid* partGrid : {grid->activeGrid.Get(), grid->inactiveGrid.Get()})
            partGrid->DestroyParts();
        // Cleared only after the parts are gone, so whatever their removal records goes too. The
        // new step then leaves the history as SetUp does.
        history->Clear();
        history->CreateNewStep("Set-up");
    }
    // The sound started last, once something was marked as played.
    void MarkSounds() { Base::sound->PlaySound_2D(*Effect("marker"), 1); }
    // Name of the first clip of the last 2D play, or "" when nothing has played yet.
    static std::string LastSound() {
        const auto& plays = Base::sound->plays2D();
        return plays.empty() ? "" : plays.back().sources().at(0).first.clip->name();
    }
    // Stays on until set again, so a table that uses it sets it in every case, also to false.
    void SetClipping(bool on) { rig->cheats->settings.partClipping = on; }
};

// The tank's top magnet sits at (5, 12); the held capsule's bottom magnet at the hold origin + (1, 0).
TEST_F(HoldGridTest, HeldMagnetsSnapOntoTheNearestFreeMagnetTheyFitAtElseTheGrid) {
    // The distance counts from magnet to magnet. Requested at (4, 12.7) the capsule's magnet is at
    // (5, 12.7), 0.7 above the tank's, and snapping moves the hold origin by that gap to (4, 12).
    // At 0.8 the point is out of reach and 12.8 rounds to 13 on the grid.
    struct Case {
        const char* name;
        const char* held;
        Vector2 requested;
        bool blocker;  // a box left of where the capsule would sit on the nearest point
        Vector2 expected;
    };
    const Case cases[] = {
        {"0.7 from the point", "Capsule", {4, 12.7f}, false, {4, 12}},
        {"0.8 from the point: the 0.5 grid", "Capsule", {4, 12.8f}, false, {4, 13}},
        {"eight magnet modules snap", "Eight", {4, 12.7f}, false, {4, 12}},
        {"nine magnet modules never snap", "Nine", {4, 12.7f}, false, {4, 12.5f}},
        {"the nearest point would overlap: the next longer", "Capsule", {4, 12.3f}, true, {4.6f, 12}},
        {"without the blocker the nearest", "Capsule", {4, 12.3f}, false, {4, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built("Wide Tank", {4, 10});
        // The box is 1 wide and ends at x = 4.3, so a capsule at x = 4 would overlap it. The next
        // point puts the capsule at (4.6, 12), clear of the box and sqrt(0.6² + 0.3²) = 0.67 from
        // the request, still within reach.
        if (c.blocker) Built("Box", {3.3f, 12});
        Held(c.held);
        const Vector2 snapped = hold->SnapPosition(c.requested);
        // Compared with a tolerance, since a snapped position is a sum of float offsets and values
        // such as 4.6 are not exact.
        EXPECT_NEAR(snapped.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(snapped.y, c.expected.y, 1e-4f);
        ClearAll();
    }
}

// A held box, no magnets, requested at a place whose grid point overlaps a "Thin" (0.1 wide) or "Big"
// obstacle part.
TEST_F(HoldGridTest, AnOverlappingGridPlaceTakesTheNearestFreeNudgeLeftFirstElseStays) {
    // Nudges are one 0.5 grid step, and their distance counts from the requested place, not from
    // the grid place. From x = 5 both 4.5 and 5.5 are 0.5 away and left wins the tie; from 5.1
    // they are 0.6 and 0.4 away, so right wins.
    struct Case {
        const char* name;
        const char* obstacle;
        Vector2 obstacleAt;
        Vector2 requested;
        bool clipping;
        Vector2 expected;
    };
    const Case cases[] = {
        {"left and right free and equally near: left", "Thin", {5.45f, 2}, {5, 3}, false, {4.5f, 3}},
        {"right nearer", "Thin", {5.45f, 2}, {5.1f, 3}, false, {5.5f, 3}},
        {"all four overlap: the grid place", "Big", {4, 2}, {5, 3}, false, {5, 3}},
        {"part clipping: the grid place", "Thin", {5.45f, 2}, {5, 3}, true, {5, 3}},
        {"the grid place free", "Thin", {8, 2}, {5.1f, 3}, false, {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the snap, because with clipping on an overlap is no reason to leave the grid
        // place.
        SetClipping(c.clipping);
        Built(c.obstacle, c.obstacleAt);
        Held("Box");
        const Vector2 snapped = hold->SnapPosition(c.requested);
        EXPECT_NEAR(snapped.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(snapped.y, c.expected.y, 1e-4f);
        ClearAll();
    }
}

// The drop side of the case where all four nudges overlap: the drop is not refused. The part that
// stood there moves to the inactive grid and is not destroyed, which comparing the pointers shows.
TEST_F(HoldGridTest, AGroupDroppedOverlappingStaysActiveAndTheOlderPartGoesInactive) {
    Part* big = Built("Big", {4, 2});
    Part* box = Held("Box");
    // The change handler moves the hold grid at once. Setting an equal value raises no change,
    // which is why tests that repeat a position also call ApplyHoldPosition.
    hold->position.SetValue({5, 3});
    EXPECT_EQ(HoldOrigin(), Vector2(5, 3)) << "a change of the position places the hold grid";
    hold->EndHold(false);
    EXPECT_EQ(ActiveParts(), Parts{box});
    EXPECT_EQ(InactiveParts(), Parts{big});
    EXPECT_EQ(box->transform()->position().XY(), Vector2(5, 3));
}

TEST_F(HoldGridTest, ATapOnABuildPartTakesNothing) {
    // A named step of its own, so the check of the step names below shows that a tap opens no
    // further one.
    history->CreateNewStep("Place");
    Part* a = Built("Box", {2, 2});
    Part* b = Built("Box", {6, 2});
    Press({6.5f, 2.5f});
    // With true HasParts also counts a take that is pending after a press; with false only parts
    // already in the hold grid.
    EXPECT_TRUE(hold->HasParts(true)) << "a take is pending";
    EXPECT_FALSE(hold->HasParts(false));
    // The second argument marks the release as a tap, which cancels the pending take before any
    // part has left the build grid.
    Release({6.5f, 2.5f}, true);
    EXPECT_FALSE(hold->HasParts(true));
    EXPECT_FALSE(hold->draggingParts);
    EXPECT_EQ(ActiveParts(), (Parts{a, b}));
    EXPECT_EQ(b->transform()->position().XY(), Vector2(6, 2));
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Place"});
    EXPECT_EQ(LastSound(), "");
    EXPECT_FALSE(hold->ConfirmTakeParts_BuildGrid()) << "the cleared take does not run later";
}

TEST_F(HoldGridTest, ATakeAndDropIsOneStepThatUndoesToTheOldIndexAndRedoes) {
    Built("Box", {2, 2});
    Built("Box", {6, 2});
    Built("Box", {10, 2});
    const std::vector<std::string> before = {"Box (2, 2)", "Box (6, 2)", "Box (10, 2)"};
    // Name and place as text in grid order, so one comparison covers which parts there are, where
    // they stand and their indexes.
    const auto places = [this] {
        std::vector<std::string> out;
        for (Part* part : ActiveParts()) {
            const Vector2 p = part->transform()->position().XY();
            out.push_back(part->sceneObject()->name() + " (" + Number(p.x) + ", " + Number(p.y) + ")");
        }
        return out;
    };
    ASSERT_EQ(places(), before);
    // Inside the middle box, which spans (6, 2) to (7, 3). Its index 1 is what the undo has to
    // restore.
    Press({6.5f, 2.5f});
    EXPECT_TRUE(hold->ConfirmTakeParts_BuildGrid());
    EXPECT_EQ(LastSound(), "pickup");
    EXPECT_EQ(HoldParts().size(), 1u);
    EXPECT_EQ(HoldParts()[0]->transform()->position().XY(), Vector2(6, 2)) << "taken where it stood";
    // A drag is an offset, not a target: (6, 2) + (2, 5) = (8, 7). The release point is the press
    // point moved by the same offset.
    hold->Drag({2, 5});
    Release({8.5f, 7.5f}, false);
    // A dropped part is added at the end of the grid, so the taken box goes from index 1 to index
    // 2.
    const std::vector<std::string> after = {"Box (2, 2)", "Box (10, 2)", "Box (8, 7)"};
    EXPECT_EQ(places(), after);
    EXPECT_FALSE(hold->HasParts(true));
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Take from grid"});
    EXPECT_EQ(LastSound(), "drop");

    // The drop is recorded into the step the take opened, so a single undo reverts both and leaves
    // nothing in the hold grid.
    history->UndoStep();
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(HoldParts().empty());
    history->RedoStep();
    EXPECT_EQ(places(), after);
    EXPECT_TRUE(HoldParts().empty());
}

// The pressed part leads the hold and the rest of the selection follows in its own order:
// selecting a, c and pressing c gives c, a. The unselected b between them stays in the grid.
TEST_F(HoldGridTest, TakingTheSelectionKeepsItsOrderAndClosesTheAttachedPopup) {
    Part* a = Built("Box", {2, 2});
    Part* b = Built("Box", {6, 2});
    Part* c = Built("Box", {10, 2});
    selector->Select({a, c});
    bool closed = false;
    engine::HandlerList<> onClose;
    // Stands in for an open popup: its close callback sets the flag, so the flag shows that the
    // take closed it.
    menus->attachedPartMenuState = MenuOpenState([&closed] { closed = true; }, onClose);
    Press({10.5f, 2.5f});
    hold->ConfirmTakeParts_BuildGrid();
    EXPECT_EQ(HoldParts(), (Parts{c, a})) << "the pressed part first";
    EXPECT_EQ(ActiveParts(), Parts{b});
    EXPECT_TRUE(closed);
}

// In symmetry mode the centre line is x = 10: a part at x mirrors one at 20 - x (its right edge).
TEST_F(HoldGridTest, ASymmetricDropAddsTheMirrorCopyUnlessTheGroupStraddlesTheLine) {
    // The box is 1 wide. At x = 3 it covers 3 to 4, and its flipped copy has its origin at 17 and
    // covers 16 to 17. At 9.5 it covers 9.5 to 10.5, across the line, so a copy at 10.5 would lie
    // exactly on it; only part clipping allows that.
    struct Case {
        const char* name;
        float x;
        bool clipping;
        std::optional<float> copyAt;
    };
    const Case cases[] = {
        {"off the centre line", 3, false, 17.0f},
        {"straddling it", 9.5f, false, std::nullopt},
        {"straddling it with part clipping", 9.5f, true, 10.5f},
    };
    rig->manager->symmetryMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClipping(c.clipping);
        hold->position.SetValue({c.x, 40});
        Part* box = Held("Box");
        hold->ApplyHoldPosition();  // also when the position stayed from the case before
        hold->EndHold(false);
        // An assertion, since the copy is read from index 1 below. The dropped part comes first
        // and its copy after it.
        ASSERT_EQ(ActiveParts().size(), c.copyAt ? 2u : 1u);
        EXPECT_EQ(ActiveParts()[0], box);
        if (c.copyAt) {
            Part* copy = ActiveParts()[1];
            EXPECT_EQ(copy->sceneObject()->name(), "Box");
            EXPECT_EQ(copy->transform()->position().XY(), Vector2(*c.copyAt, 40));
            EXPECT_EQ(copy->orientation->orientation.Value(), Orientation(-1, 1, 0));
            EXPECT_TRUE(grid->IsMirrorPart(*box, *copy));
        }
        ClearAll();
    }
}

TEST_F(HoldGridTest, ASymmetricTakeDestroysEachMirrorPartOnceAndNeverATakenOne) {
    rig->manager->symmetryMode = true;
    {
        // Each part is the mirror of the other, so destroying the mirror of every taken part would
        // hit parts that are being taken themselves.
        SCOPED_TRACE("both sides of a pair");
        Part* left = Built("Box", {3, 2});
        Part* right = Built("Box", {17, 2}, {-1, 1, 0});
        ASSERT_TRUE(grid->IsMirrorPart(*left, *right));
        // These references turn false once their part is destroyed, which a raw pointer could not
        // show.
        const engine::Ref<Part> keptLeft(left), keptRight(right);
        selector->Select({left, right});
        Press({3.5f, 2.5f});
        hold->ConfirmTakeParts_BuildGrid();
        EXPECT_EQ(HoldParts(), (Parts{left, right}));
        EXPECT_TRUE(ActiveParts().empty());
        // Destruction takes effect with the engine step, so the references are read only after
        // one.
        driver.Step();
        EXPECT_TRUE(keptLeft && keptRight) << "none destroyed";
        ClearAll();
    }
    {
        // Both boxes stand at (3, 2), so the single flipped box at 17 is found as the mirror of
        // each. It must be destroyed and recorded once only.
        SCOPED_TRACE("two parts one part mirrors");
        Part* a = Built("Box", {3, 2});
        Part* b = Built("Box", {3, 2});
        Part* mirror = Built("Box", {17, 2}, {-1, 1, 0});
        int announced = 0;
        mirror->aboutToDestroy +=
            engine::Handler<Part&>::Keyed(engine::HandlerKey(this, 1), [&](Part&) { ++announced; });
        // Called directly with both parts, as a press picks by place and these two share one.
        hold->TakeFromBuildGrid({a, b}, false);
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(HoldParts(), (Parts{a, b}));
        EXPECT_TRUE(ActiveParts().empty());
        hold->EndHold(true);
        // The undo has to bring back a, b and the mirror part. A mirror recorded twice would come
        // back twice and make four.
        history->UndoStep();
        ASSERT_EQ(ActiveParts().size(), 3u) << "the mirror part back once";
        int mirrors = 0;
        // Each comparison adds 0 or 1, so this counts the parts flipped in x.
        for (Part* part : ActiveParts()) mirrors += part->orientation->orientation.Value().x < 0;
        EXPECT_EQ(mirrors, 1);
        EXPECT_TRUE(HoldParts().empty());
    }
}

// The area is 20 x 100 from the origin; the picker takes parts let go right of x = 15.
TEST_F(HoldGridTest, ReleasingOutsideTheAreaOrOverThePickerDestroysTheHeldParts) {
    // The centre of the held parts decides, with a margin of 0.3 around the area. At -0.29 the box
    // covers -0.79 to 0.21 and is pushed back inside; at -0.31 it is destroyed. The point x = 16
    // is inside the area, so there only a shown picker destroys.
    struct Case {
        const char* name;
        float centreX;
        bool pickerShown;
        bool destroyed;
    };
    const Case cases[] = {
        {"centre 0.29 outside: clamped in", -0.29f, true, false},
        {"centre 0.31 outside", -0.31f, true, true},
        {"over the picker", 16.0f, true, true},
        {"over a hidden picker", 16.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->sceneObject()->SetActive(c.pickerShown);
        hold->position.SetValue({0, 50});
        // The hold origin is at x = 0 and the box is 1 wide, so a local x of centreX - 0.5 puts
        // its centre at centreX.
        Part* box = Held("Box", {c.centreX - 0.5f, 0});
        hold->ApplyHoldPosition();
        engine::Ref<Part> kept(box);
        bool announced = false;
        box->aboutToDestroy +=
            engine::Handler<Part&>::Keyed(engine::HandlerKey(this, 2), [&](Part&) { announced = true; });
        // Left empty until the callback runs, which tells "never called" from "called with false".
        // True means dropped, false means destroyed.
        std::optional<bool> placed;
        hold->onPlaced = [&placed](bool ok) { placed = ok; };
        // Without the marker, a "drop" or "destroy" left from an earlier case could pass for this
        // case's sound.
        MarkSounds();
        Release({c.centreX, 50.5f}, false);
        EXPECT_TRUE(HoldParts().empty());
        EXPECT_EQ(placed, std::optional<bool>(!c.destroyed));
        EXPECT_EQ(announced, c.destroyed);
        EXPECT_EQ(LastSound(), c.destroyed ? "destroy" : "drop");
        if (c.destroyed) {
            EXPECT_TRUE(ActiveParts().empty());
            driver.Step();
            EXPECT_FALSE(kept);
        } else {
            ASSERT_EQ(ActiveParts(), Parts{box});
            const engine::Rect bounds = Bounds({box});
            EXPECT_GE(bounds.xMin(), 0.0f);
            EXPECT_LE(bounds.xMax(), 20.0f);
        }
        ClearAll();
    }
}

// Letting go of a dragged import does not place it, as it would a normal hold; a tap does, even
// beside the parts. The callback runs only once the import has ended, with true for placed and
// false for destroyed.
TEST_F(HoldGridTest, AnImportStaysHeldUntilATapAndIsDestroyedOverThePicker) {
    struct Case {
        const char* name;
        Vector2 at;
        bool thenTap;
        std::optional<bool> placed;
    };
    const Case cases[] = {
        {"released inside", {4, 4}, false, std::nullopt},
        {"released inside, then tapped", {4, 4}, true, true},
        {"released over the picker", {16, 4}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history->CreateNewStep("Before");
        std::optional<bool> placed;
        Part* box = Make("Box", c.at);
        hold->StartImportOrDuplicate({box}, false, true, [&placed](bool ok) { placed = ok; });
        EXPECT_TRUE(hold->importMode);
        EXPECT_TRUE(importLayer->activeSelf());
        EXPECT_EQ(StepNames().back(), "Import or duplicate");
        EXPECT_EQ(box->transform()->position().XY(), c.at) << "held where it was made";

        Press(c.at + Vector2{0.5f, 0.5f});
        EXPECT_TRUE(hold->draggingParts) << "pressed on the import";
        Release(c.at + Vector2{0.5f, 0.5f}, false);
        if (c.thenTap) {
            // Far from the import, so the press starts no drag; the tap that follows still places
            // the parts where they are held.
            Press({1, 80});
            EXPECT_FALSE(hold->draggingParts) << "pressed beside it";
            Release({1, 80}, true);
        }
        // An empty value on both sides means the import is still open: the parts are held and the
        // import layer is shown.
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(HoldParts().empty(), c.placed.has_value());
        EXPECT_EQ(hold->importMode, !c.placed.has_value());
        EXPECT_EQ(importLayer->activeSelf(), !c.placed.has_value());
        EXPECT_EQ(ActiveParts().size(), c.placed == std::optional<bool>(true) ? 1u : 0u);
        ClearAll();
    }
}

TEST_F(HoldGridTest, ADraggedCopyLeavesImportModeAndDropsOnRelease) {
    Part* copy = Make("Box", {4, 4});
    // The first flag makes this a copy to be dragged: a press on it ends import mode, so the
    // release drops it like any taken part. It runs with no callback given.
    hold->StartImportOrDuplicate({copy}, true, true, nullptr);
    Press({4.5f, 4.5f});
    EXPECT_FALSE(hold->importMode);
    EXPECT_FALSE(importLayer->activeSelf());
    hold->Drag({2, 0});
    Release({6.5f, 4.5f}, false);
    EXPECT_EQ(ActiveParts(), Parts{copy});
    EXPECT_EQ(copy->transform()->position().XY(), Vector2(6, 4));
}

// A second pointer ends a hold with a normal drop where the parts are, here (4, 4) + (3, 0) = (7,
// 4). An import only loses its drag and stays held, so it can still be moved or placed.
TEST_F(HoldGridTest, ASecondPointerDropsAHoldButOnlyStopsAnImport) {
    {
        SCOPED_TRACE("during a hold");
        Built("Box", {4, 4});
        Press({4.5f, 4.5f});
        hold->ConfirmTakeParts_BuildGrid();
        hold->Drag({3, 0});
        hold->OnAnotherInputStart();
        EXPECT_TRUE(HoldParts().empty());
        ASSERT_EQ(ActiveParts().size(), 1u);
        EXPECT_EQ(ActiveParts()[0]->transform()->position().XY(), Vector2(7, 4));
        EXPECT_FALSE(hold->draggingParts);
        ClearAll();
    }
    {
        SCOPED_TRACE("during an import");
        hold->StartImportOrDuplicate({Make("Box", {4, 4})}, false, true, nullptr);
        Press({4.5f, 4.5f});
        ASSERT_TRUE(hold->draggingParts);
        hold->OnAnotherInputStart();
        EXPECT_FALSE(hold->draggingParts);
        EXPECT_TRUE(hold->importMode);
        EXPECT_EQ(HoldParts().size(), 1u);
        hold->Drag({3, 0});
        EXPECT_EQ(HoldParts()[0]->transform()->position().XY(), Vector2(4, 4)) << "no longer follows";
    }
}

TEST_F(HoldGridTest, APickerTakeHoldsTheNewPartByItsBottomCentreAboveThePoint) {
    // Takes index 0 of the build grid, so the index 0 recorded below can be told to count within
    // the hold grid.
    Built("Box", {1, 1});
    VariantRef variant;
    variant.part = Base::partsLoader->parts.at("Capsule");
    hold->TakePart_PickGrid(variant, {4, 20});
    ASSERT_EQ(HoldParts().size(), 1u);
    const engine::Rect bounds = Bounds(HoldParts());
    // The point is (4, 20) and the bottom edge of the part ends up at 21, one unit above it, with
    // the part centred on x = 4.
    EXPECT_EQ(Vector2(bounds.center().x, bounds.yMin()), Vector2(4, 21));
    EXPECT_EQ(HoldParts()[0]->sceneObject()->name(), "Capsule");
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Take from pick"});
    ASSERT_EQ(history->steps.back().actions.size(), 1u);
    // The cast gives null for any other kind of action, so the fields are read only after the
    // assertion.
    const auto* action = dynamic_cast<const UndoManager::AddPart*>(history->steps.back().actions[0].get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->gridType, UndoManager::GridType::HoldGrid);
    EXPECT_TRUE(action->add);
    EXPECT_EQ(action->partIndexes, std::vector<int>{0});

    // A second take drops the first part.
    hold->TakePart_PickGrid(variant, {12, 20});
    // The box built at the start and the first capsule; the second capsule is the one now held.
    EXPECT_EQ(ActiveParts().size(), 2u);
    EXPECT_EQ(HoldParts().size(), 1u);
}

TEST_F(HoldGridTest, AnImportedBlueprintIsCentredOnTheCameraOnTheHalfGrid) {
    // Set before the import starts, as the parts are placed from the camera position at that
    // moment.
    rig->cameraManager->position.SetValue({10.2f, 30.1f});
    Blueprint blueprint;
    for (Vector2 at : {Vector2{0, 0}, Vector2{2, 0}}) {
        PartSave save;
        save.name = "Box";
        save.position = at;
        blueprint.parts.push_back(save);
    }
    std::optional<bool> placed;
    hold->StartImport(blueprint, [&placed](bool ok) { placed = ok; });
    ASSERT_EQ(HoldParts().size(), 2u);
    // Bounds centre (1.5, 0.5) moved by (8.7, 29.6) rounded: (8.5, 29.5).
    EXPECT_EQ(HoldParts()[0]->transform()->position().XY(), Vector2(8.5f, 29.5f));
    // The shift is rounded once for the whole group, not for each part, so the two boxes keep
    // their distance of 2.
    EXPECT_EQ(HoldParts()[1]->transform()->position().XY(), Vector2(10.5f, 29.5f));
    EXPECT_TRUE(hold->importMode);
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Import or duplicate"});
    Press({1, 80});
    Release({1, 80}, true);
    EXPECT_EQ(placed, std::optional<bool>(true));
    EXPECT_EQ(ActiveParts().size(), 2u);
}

// The saved turn is compared with the real one modulo 360. A saved 360 looks the same as 0 and
// keeps its number, where reading it back from the transform would lose the whole turn. Only a
// real difference, such as a hold grid turned by 90, is written.
TEST_F(HoldGridTest, ADropWritesTheTurnOnlyWhereItDiffersByMoreThanWholeTurns) {
    struct Case {
        const char* name;
        float saved;
        float holdTurn;
        float expected;
    };
    const Case cases[] = {
        {"a whole turn keeps its number", 360, 0, 360},
        {"unturned", 90, 0, 90},
        {"the hold grid turned", 0, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold->position.SetValue({5, 5});
        hold->ApplyHoldPosition();
        Part* part = Make("Box", {0, 0}, {1, 1, c.saved});
        // Added while the hold grid is unturned and turned along with it afterwards, so the turn
        // comes from the grid and not from the part's saved orientation.
        hold->holdGrid->AddParts({part});
        part->transform()->SetLocalPosition({0, 0, 0});
        hold->holdGrid->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.holdTurn));
        int changes = 0;
        part->orientation->orientation.OnChange() +=
            engine::Handler<>::Keyed(engine::HandlerKey(this, 3), [&changes] { ++changes; });
        // Starts the count after the handler is attached, so only changes raised by the drop are
        // counted.
        changes = 0;
        hold->EndHold(false);
        EXPECT_NEAR(part->orientation->orientation.Value().z, c.expected, 1e-3f);
        // Holds in the turned case too: the value goes from 0 to 90 there without its change
        // handlers running, as they would turn the part again for nothing.
        EXPECT_EQ(changes, 0) << "the part is already turned so";
        // The next case adds its part before it sets a turn, so it has to start from an unturned
        // grid.
        hold->holdGrid->transform()->SetRotation(engine::Quaternion::Identity());
        ClearAll();
    }
}

}  // namespace
}  // namespace Tavo
