/*
 * Checks a selection of parts: its order, its callback and what happens when a selected part is
 * destroyed. The fixture's callback only counts, so the tests compare the running total with the
 * number of operations made so far. The selection promises one callback for each operation, not
 * for each part or each real change.
 */
#include "src/parts/PartSelection.h"

#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using testing::StandInRockets;
using Parts = std::vector<Part*>;

// A selection over parts A, B, C that counts its change callbacks.
class PartSelectionTest : public ::testing::Test {
protected:
    PartSelectionTest() {
        PartFields::Register();
        selection = engine::SceneObject::Create("Selection")->AddComponent<PartSelection>();
        // Set before any test selects something, so the count starts at 0 and misses no operation.
        selection->onSelectedChange = [this] { ++changes; };
        for (const char* name : {"A", "B", "C"}) parts.push_back(StandInRockets::MakePart(name));
    }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    PartSelection* selection = nullptr;
    Parts parts;
    int changes = 0;
};

TEST_F(PartSelectionTest, SelectKeepsTheOrderOfSelectionAndSkipsRepeats) {
    selection->Select({parts[2], parts[0]});
    // C is already selected and B is listed twice, so only one B joins: [C, A] becomes [C, A, B].
    // The two calls make two callbacks, however many parts they name.
    selection->Select({parts[1], parts[2], parts[1]});
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[2], parts[0], parts[1]}));
    EXPECT_EQ(changes, 2);

    // Selecting a selected part leaves the set as it was and still calls back once.
    selection->Select({parts[0]});
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[2], parts[0], parts[1]}));
    EXPECT_EQ(changes, 3);
}

TEST_F(PartSelectionTest, EveryOperationCallsBackOnceEvenWithoutAChange) {
    selection->DeselectAll();
    EXPECT_EQ(changes, 1) << "an empty set cleared";
    selection->Deselect({parts[0]});
    EXPECT_EQ(changes, 2) << "a part that was not selected";
    selection->Select({});
    EXPECT_EQ(changes, 3);

    selection->Select({parts[0], parts[1], parts[2]});
    // B is listed twice and removed once, with a single callback.
    selection->Deselect({parts[1], parts[1]});
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[0], parts[2]}));
    // From [A, C], toggling A leaves [C] and toggling B gives [C, B]. With the select and deselect
    // above, these calls bring the count from 3 to 7.
    selection->ToggleSelected(parts[0]);
    selection->ToggleSelected(parts[1]);
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[2], parts[1]})) << "toggled in joins at the end";
    EXPECT_EQ(changes, 7);
    selection->DeselectAll();
    EXPECT_TRUE(selection->GetSelectedParts().empty());
    EXPECT_EQ(changes, 8);
}

TEST_F(PartSelectionTest, ADestroyedPartDropsOut) {
    selection->Select({parts[0], parts[1], parts[2]});
    // Destroyed behind the selection's back, with no call to Deselect.
    engine::DestroyImmediate(parts[1]->sceneObject());
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[0], parts[2]}));
    // The entry of a dead part must not match a null query.
    EXPECT_FALSE(selection->IsSelected(nullptr));

    // A part made after the destruction is never taken for the destroyed one.
    Part* fresh = StandInRockets::MakePart("D");
    EXPECT_FALSE(selection->IsSelected(fresh));
    selection->ToggleSelected(fresh);
    EXPECT_EQ(selection->GetSelectedParts(), (Parts{parts[0], parts[2], fresh}));
    // A, C and the fresh part make 3; with the dead entry still stored it would be 4.
    EXPECT_EQ(selection->selected.size(), 3u) << "the dead handle is gone after the next change";
}

}  // namespace
}  // namespace Tavo
