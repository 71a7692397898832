// The faster key pressed in a real window reaches the flight clock through the flight-scene manager's
// input screen, and the game's toast draws the new speed.
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/GameManager.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/FlightWorldTime.h"
#include "tests/game/KeyedFlightManager.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tavo {
namespace {

using testing::ScreenBox;

// Queues one press or release of the period key in SDL's own event queue, so it takes the path a
// real keystroke takes. SDL copies the event, so the local may go out of scope, and nothing reacts
// until a later frame reads the queue. Both the key symbol and the scancode are filled in,
// whichever of them the input code reads.
void PushKey(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_PERIOD;
    event.key.keysym.scancode = SDL_SCANCODE_PERIOD;
    SDL_PushEvent(&event);
}

// The box's corners are cut down to whole pixels before the light ones are counted.
int TextPixels(const engine::Texture& shot, const testing::Box& box) {
    return engine::testing::LightPixelsIn(shot, static_cast<int>(box.min.x), static_cast<int>(box.min.y),
                                          static_cast<int>(box.max.x), static_cast<int>(box.max.y));
}

TEST(FlightWorldTimeWindow, TheFasterKeyShowsTheNewSpeedOnTheToast) {
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    const std::string home = SceneLoader::SceneName("Home");
    ASSERT_TRUE(app.RunUntilActive(home));

    auto* flight = engine::SceneObject::Create("Flight");
    auto* input = flight->AddComponent<GameInputScreen>();
    flight->AddComponent<testing::KeyedFlightManager>()->input = input;
    auto* clock = flight->AddComponent<World::FlightWorldTime>();
    // The stack's supplier captures this reference and asks it for the screen whenever it is
    // called.
    const engine::Ref<GameInputScreen> screen = input;
    ScreenManager::main->SetStack([screen]() -> Screen* { return screen.Get(); });
    app.Frames(5);
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    engine::SceneObject* text = MsgDrawer::main->text->sceneObject();

    auto before = app.Shot("before-warp");
    ASSERT_TRUE(before);
    // The release waits for the next frame, so a whole frame runs with the key down. One press
    // must move the index by exactly one step.
    PushKey(true);
    app.Frame();
    PushKey(false);
    app.Frames(20);  // past the toast's fade-in
    ASSERT_EQ(clock->timewarpIndex, 1) << "the key did not reach the clock";
    ASSERT_EQ(MsgDrawer::main->text->Text(), "Time acceleration 2x");
    auto after = app.Shot("after-warp");
    ASSERT_TRUE(after);

    // One box, measured once the toast is up, is applied to both pictures, so they are compared
    // over the same pixels.
    const testing::Box toast = ScreenBox(text);
    EXPECT_EQ(TextPixels(*before, toast), 0) << "the toast showed before the key";
    EXPECT_GT(TextPixels(*after, toast), 50) << "no text in the toast";
    // The time scale is shared by the whole process, so the warp is undone for the tests that
    // follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace Tavo
