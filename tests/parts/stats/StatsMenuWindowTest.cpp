// The game's own stats menu template on a screen canvas in a real window, used with the mouse through the
// engine's pointer input: a slider dragged along its frame, a switch tapped.
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/input/GameInputScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/ToggleButton.h"
#include "tests/engine/render/WindowedEngine.h"

#include "engine/core/HandlerList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vector2;

// Corners 0 and 2 lie diagonally opposite, so their average is the middle. The result is used as a
// mouse position as it is, which takes the canvas's world units as screen units.
Vector2 Centre(const SceneObject* object) {
    const auto corners = engine::RectTransform::Of(object->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}
float Width(const SceneObject* object) {
    const auto corners = engine::RectTransform::Of(object->transform())->GetWorldCorners();
    return corners[2].x - corners[0].x;
}

// Each test gets its own window, graphics and engine. Input, display and touchables are static and
// outlive a test, so they are cleared on both sides of it.
class StatsMenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::Display::Reset();
        Pointcast::touchables.clear();
        window = engine::Window::Open({});
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        // The render device comes from the window, so the window has to be open first.
        graphics = std::make_unique<engine::Graphics>(driver.engine(), window->CreateRenderDevice());
        PartFields::Register();
        GeneratedAssets::AddResourceRoot();
        Input::Attach(driver.engine());
    }
    void TearDown() override {
        // Input lets go of the engine while it still exists, and the graphics go before the window
        // whose device they use.
        Input::Detach(driver.engine());
        Input::Reset();
        Pointcast::touchables.clear();
        graphics.reset();
        window.reset();
        engine::Display::Reset();
    }
    // Each round is 1/60 second of game time: events in, one step, picture out. Thirty rounds are
    // half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            driver.Step();
            window->Present();
        }
    }
    // Sets up what mouse input needs to reach the menu: the input manager, a screen on the stack,
    // a camera and a canvas. Returns null if the template could not be copied.
    StatsMenu* MakeMenu() {
        auto* input = SceneObject::Create("Input");
        input->AddComponent<TouchInputManager>();
        auto* screens = input->AddComponent<ScreenManager>();
        engine::Ref<GameInputScreen> game(SceneObject::Create("Game")->AddComponent<GameInputScreen>());
        screens->SetStack([game]() -> Screen* { return game.Get(); });
        SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        SceneObject* copy = TemplateCopy::Make("Stats Menu", canvas->transform(), "test");
        return copy ? copy->GetComponent<StatsMenu>() : nullptr;
    }

    // Declared first and so destroyed last: the graphics hold on to its engine.
    engine::HeadlessDriver driver{1.0f / 60.0f};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
};

TEST_F(StatsMenuWindow, TheSliderFillMovesInStepsAndTheSwitchKnobSlides) {
    StatsMenu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    float fill = 0.5f;
    bool lights = false;
    std::vector<std::pair<float, bool>> sets;
    engine::HandlerList<> fillChanged, lightsChanged;
    // Makes the register function for a given list, so the slider and the switch can each listen
    // to their own.
    auto on = [](engine::HandlerList<>& list) {
        return [&list](const engine::Handler<>& refresh) { list += refresh; };
    };
    auto off = [](engine::HandlerList<>& list) {
        return [&list](const engine::Handler<>& refresh) { list -= refresh; };
    };
    menu->Open(
        {},
        [&](StatsMenu& m) {
            m.DrawTitle("Fuel Tank");
            m.DrawStat(10, "Mass: 1.2t", std::nullopt);
            m.DrawStat(10, "Fuel: 4.5t", std::nullopt);
            m.DrawSlider(
                5,
                [&fill] {
                    return "Fill: " + std::to_string(static_cast<int>(std::lround(fill * 100))) + "%";
                },
                {}, [&fill] { return fill; },
                [&](float value, bool touchStart) {
                    // Unlike a setter that just records, this one stores the value and announces
                    // it, so the row is refreshed from the getter as in the game.
                    sets.emplace_back(value, touchStart);
                    fill = value;
                    fillChanged.Invoke();
                },
                on(fillChanged), off(fillChanged));
            m.DrawToggle(
                0, [] { return std::string("Lights"); },
                [&] {
                    lights = !lights;
                    lightsChanged.Invoke();
                },
                [&lights] { return lights; }, on(lightsChanged), off(lightsChanged));
        },
        false);
    Frames(30);  // the popup has grown in

    SceneObject* slider = nullptr;
    SceneObject* toggle = nullptr;
    for (const auto& row : menu->createdObjects) {
        // A stat panel has a Back child too; the Slider inside it tells the slider's frame apart.
        if (SceneObject* back = row->Find("Back"); back && back->Find("Slider")) slider = back;
        if (auto* button = row->GetComponentInChildren<ToggleButton>()) toggle = button->sceneObject();
    }
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(toggle, nullptr);
    const SceneObject* bar = slider->Find("Slider");
    // The bar shows its value as its x scale, so 0.5 is half full.
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.5f);
    ASSERT_TRUE(engine::testing::SaveShot(*graphics, "stats-menu"));

    // Press on the frame and drag right in small moves: each step of 0.05 lands once, the first flagged.
    const float width = Width(slider);
    ASSERT_GT(width, 100.0f);
    Vector2 at = Centre(slider);
    // The pointer is moved before the button goes down, so the press lands on the slider's frame.
    Input::QueueMousePosition(at);
    Input::QueueKey(engine::KeyCode::MouseLeft, true);
    Frames(2);
    std::vector<float> shown;
    for (int i = 0; i < 30; ++i) {
        // Each move is a hundredth of the width, so five of them make one step of 0.05. Thirty add
        // 0.3, taking the fill from 0.5 to about 0.8.
        at.x += width / 100;
        Input::QueueMousePosition(at);
        Frames(1);
        const float x = bar->transform()->localScale().x;
        // Records a scale when it differs from the last one, which leaves the list of steps the
        // bar stopped at.
        if (shown.empty() || shown.back() != x) shown.push_back(x);
    }
    Input::QueueKey(engine::KeyCode::MouseLeft, false);
    Frames(2);
    ASSERT_GE(sets.size(), 5u) << "the drag did not reach the slider";
    EXPECT_TRUE(sets.front().second);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        EXPECT_FALSE(sets[i].second);
        EXPECT_NEAR(sets[i].first - sets[i - 1].first, 0.05f, 1e-4f) << "one step at a time";
    }
    // The remainder is measured from the nearest multiple: 0.54999 gives -0.00001, where fmod
    // would give almost 0.05.
    for (float x : shown) EXPECT_NEAR(std::remainder(x, 0.05f), 0.0f, 1e-4f) << x;
    // The tolerance is just over one step, so ending at 0.75 passes as well.
    EXPECT_NEAR(fill, 0.8f, 0.051f);

    // A tap on the switch: the knob leaves its end and arrives at the other one.
    SceneObject* knob = toggle->Find("Knob");
    ASSERT_NE(knob, nullptr);
    const float start = knob->transform()->localPosition().x;
    // The knob rests at -30 when off and at 30 when on.
    EXPECT_NEAR(start, -30.0f, 0.01f);
    Input::QueueMousePosition(Centre(toggle));
    Input::QueueKey(engine::KeyCode::MouseLeft, true);
    Frames(2);
    Input::QueueKey(engine::KeyCode::MouseLeft, false);
    Frames(2);
    EXPECT_TRUE(lights);
    // Two frames after the release is about 33 ms: the slide must have begun but not be over.
    const float moving = knob->transform()->localPosition().x;
    EXPECT_GT(moving, start) << "the knob is on its way";
    EXPECT_LT(moving, 30.0f) << "the knob jumped";
    Frames(30);
    EXPECT_NEAR(knob->transform()->localPosition().x, 30.0f, 0.01f);
    ASSERT_TRUE(engine::testing::SaveShot(*graphics, "stats-menu-used"));

    menu->Close();
    // Counts cannot be negative, so a sum of 0 means that closing removed the refreshes of both
    // rows.
    EXPECT_EQ(fillChanged.Count() + lightsChanged.Count(), 0u);
}

}  // namespace
}  // namespace Tavo
