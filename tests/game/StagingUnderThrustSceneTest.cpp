// The example "Staged Rocket" staged as a player stages it, headless: under full throttle, turning, the
// upper stage keeps control through the split and the player sees no message for it.
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/EndToEndFlight.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using StagingUnderThrustSceneTest = testing::EndToEndFlight;

// `watch` checks control on every driver step and gathers the messages, while the comparison with
// the no-control text waits until both firings are over. The stage key is pressed twice: the first
// firing must leave an engine lit, and the second must split the rocket.
TEST_F(StagingUnderThrustSceneTest, TheUpperStageKeepsControlAndNoMessageShowsAtTheSplit) {
    ASSERT_NO_FATAL_FAILURE(OpenNewWorld("Sandbox", "Normal"));
    ASSERT_NO_FATAL_FAILURE(LaunchExample(TranslationState::current().Stages().ToText()));
    MsgDrawer& toast = *MsgDrawer::main;
    const std::string noControl = TranslationState::current().No_Control_Msg().ToText();
    std::vector<std::string> shown;
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            // A text is recorded only when it differs from the last one recorded: a message
            // standing for 100 frames gives one entry, while A, B, A gives three.
            if (toast.text->sceneObject()->activeSelf() &&
                (shown.empty() || shown.back() != toast.text->Text()))
                shown.push_back(toast.text->Text());
            // A failed ASSERT returns only from this lambda, so the callers wrap `watch` in
            // ASSERT_NO_FATAL_FAILURE to end the test as well.
            ASSERT_TRUE(World::PlayerController::main->hasControl.Value()) << "frame " << i;
        }
    };
    pilot.FullThrottle();
    pilot.Stage();
    ASSERT_FALSE(LitEngines().empty());
    Hold(engine::KeyCode::E, true);
    ASSERT_NO_FATAL_FAILURE(watch(120));
    // Counted just before the second firing, so parts lost earlier cannot pass for the split.
    const std::size_t parts = Player()->partHolder->parts.size();
    pilot.Stage();
    pilot.FullThrottle();
    ASSERT_NO_FATAL_FAILURE(watch(120));
    Hold(engine::KeyCode::E, false);
    EXPECT_LT(Player()->partHolder->parts.size(), parts) << "the stage did not separate";
    for (const std::string& text : shown) EXPECT_NE(text, noControl);
}

}  // namespace
}  // namespace Tavo
