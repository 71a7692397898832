/*
 * Drives a ToggleModule through a real menu row and reads the result from the MoveModule it is
 * bound to. The on or off state is kept as that module's targetTime, so MakeToggle sets a starting
 * target, Tap opens the row and sends a touch to its button, and Targets reads the targets back.
 * Where a build scene is open, the tap must also arrive at the recording undo manager. The last
 * test covers the words for on and off alone.
 */
#include "src/parts/modules/ToggleModule.h"

#include "src/input/InputEndData.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/OnOffText.h"
#include "src/translations/TranslationField.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/stats/StatEditScene.h"
#include "tests/parts/stats/StatsMenuBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using testing::RecordingUndoManager;
using testing::StandInRockets;
using testing::StatsMenuBuilder;

class ToggleModuleTest : public ::testing::Test {
protected:
    ToggleModuleTest() { PartFields::Register(); }

    // A part with a "Legs" toggle over an animation of 2 s, created active as the parts loader makes it.
    ToggleModule* MakeToggle(float targetTime) {
        Part* part = StandInRockets::MakePart("Leg");
        engine::SceneObject* object = engine::SceneObject::Create("Legs", part->transform());
        // Kept inactive while the components are added and filled in, so that the toggle already
        // has its state and the template's 2 s when SetActive(true) starts it.
        object->SetActive(false);
        auto* move = object->AddComponent<MoveModule>();
        move->animationTime = 2.0f;
        move->targetTime.localValue = targetTime;
        auto* toggle = object->AddComponent<ToggleModule>();
        toggle->label.TranslatableName = "Legs";
        toggle->label.plainText = true;
        toggle->state = move;
        object->SetActive(true);
        return toggle;
    }

    // Opens the menu with the group's row and taps it.
    void Tap(const std::vector<ToggleModule*>& group) {
        // The front toggle is the receiver: its own state decides what the whole group is set to.
        menu->Open(
            {}, [&](StatsMenu& m) { group.front()->Draw(group, m, PartDrawSettings::Build); }, true);
        driver.Step();  // the row's switch starts
        // A failed ASSERT returns from Tap only, and the calling test goes on. Expecting one
        // object also on a second Tap means that Open has to drop the row of the first.
        ASSERT_EQ(menu->createdObjects.size(), 1u);
        auto* button = menu->createdObjects[0]->GetComponentInChildren<ToggleButton>();
        ASSERT_NE(button, nullptr);
        button->OnInputEnd(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
    }

    // Reads where each animation is heading and not how far it has come, so a test need not step
    // through the animation after a tap.
    static std::vector<float> Targets(const std::vector<ToggleModule*>& group) {
        std::vector<float> out;
        for (ToggleModule* toggle : group) out.push_back(toggle->state->targetTime.Value());
        return out;
    }

    // Declared before menu, so the driver exists when the menu is built.
    engine::HeadlessDriver driver{0.05f};
    StatsMenu* menu = StatsMenuBuilder::Build();
};

TEST_F(ToggleModuleTest, ATapInTheBuildSceneIsOneStatChangeAndSetsTheWholeGroupToTheFlippedReceiver) {
    // Must come before MakeToggle, because the shortened animationTime is expected as soon as the
    // toggles exist.
    RecordingUndoManager* undo = RecordingUndoManager::OpenBuildScene();
    // Mixed: the receiver is off, so all three go on.
    const std::vector<ToggleModule*> group{MakeToggle(0), MakeToggle(1), MakeToggle(0)};
    for (ToggleModule* toggle : group)
        EXPECT_FLOAT_EQ(toggle->state->animationTime, 0.5f) << "designing animates in half a second";

    Tap(group);
    // One step holding three parts, not three steps: a single undo takes back the whole tap.
    ASSERT_EQ(undo->steps.size(), 1u);
    EXPECT_TRUE(undo->steps[0].newStep);
    EXPECT_EQ(undo->steps[0].parts.size(), 3u);
    EXPECT_EQ(Targets(group), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(StatsMenuBuilder::Text(menu->createdObjects[0].Get(), "Label Text"), "Legs");
}

TEST_F(ToggleModuleTest, OutsideTheBuildSceneATapRunsAtOnceAndTheTemplatesAnimationTimeStays) {
    // Both targets are above zero, so the receiver is on and the first tap sends both to 0. The
    // second tap sends both to 1: the 0.5 is not restored.
    const std::vector<ToggleModule*> group{MakeToggle(1), MakeToggle(0.5f)};
    EXPECT_FLOAT_EQ(group[0]->state->animationTime, 2.0f);
    Tap(group);
    EXPECT_EQ(Targets(group), (std::vector<float>{0, 0}));
    Tap(group);
    EXPECT_EQ(Targets(group), (std::vector<float>{1, 1}));
}

TEST_F(ToggleModuleTest, OnlyTheBuildAndFlightPresetsGetARow) {
    ToggleModule* toggle = MakeToggle(0);
    for (const auto& [settings, rows] :
         {std::pair{&PartDrawSettings::PickGrid, 0u}, std::pair{&PartDrawSettings::Build, 1u},
          std::pair{&PartDrawSettings::World, 1u}}) {
        toggle->Draw({toggle}, *menu, *settings);
        EXPECT_EQ(menu->rows.size(), rows);
        if (!menu->rows.empty()) {
            EXPECT_EQ(menu->rows[0].priority, -1);
        }
        // Draw adds to the rows already there, so without this the World preset would find two
        // rows where one is expected.
        menu->rows.clear();
    }
}

TEST_F(ToggleModuleTest, TheStateIsOnWhileTheTargetIsAboveZero) {
    ToggleModule* toggle = MakeToggle(0);
    // The bound is strict and takes in partial targets: 0.25 is on, while 0 and -1 are off.
    for (const auto& [target, on] :
         {std::pair{0.0f, false}, std::pair{0.25f, true}, std::pair{1.0f, true}, std::pair{-1.0f, false}}) {
        toggle->state->SetTargetTime(target);
        EXPECT_EQ(toggle->IsOn(), on) << target;
    }
}

TEST(OnOffText, GivesTheTextTableWordsForOnAndOff) {
    EXPECT_EQ(OnOffText(true).ToText(), "On");
    EXPECT_EQ(OnOffText(false).ToText(), "Off");
}

}  // namespace
}  // namespace Tavo
