#pragma once
#include "src/app/SceneLoader.h"
#include "tests/engine/render/WindowedEngine.h"

#include "engine/core/Scene.h"
#include "engine/render/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace Tavo::testing {

using engine::Vector2;
using engine::testing::WindowedEngine;

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// What the system sends for the mouse and the keyboard, pushed into its queue so they take the window's own
// event path. Positions are in pixels from the lower-left corner, as the game reads them.
class SystemEvents {
public:
    // The real pointer of the (shared, virtual) screen is shut out: windows opening or moving under it
    // send motion of their own, which would land between the pushed events and move the click.
    explicit SystemEvents(const engine::Window& window) : window_(window) {
        SDL_SetEventFilter(&OnlyPushedMouseEvents, nullptr);
    }
    ~SystemEvents() { SDL_SetEventFilter(nullptr, nullptr); }
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    void MoveTo(Vector2 pixel) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        const auto [x, y] = ToWindow(pixel);
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    void Button(Vector2 pixel, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        const auto [x, y] = ToWindow(pixel);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // One notch towards the user: the list moves on to what lies below.
    void WheelDown() { Wheel(-1); }
    // One notch away from the user: back to what lies above.
    void WheelUp() { Wheel(1); }
    void Wheel(int notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        event.wheel.preciseY = static_cast<float>(notches);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }
    void Key(SDL_Keycode key, SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }

private:
    // Pushed events carry no window; the system's own name the window they happened in.
    static int OnlyPushedMouseEvents(void*, SDL_Event* event) {
        switch (event->type) {
            case SDL_MOUSEMOTION:
                return event->motion.windowID == 0;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                return event->button.windowID == 0;
            case SDL_MOUSEWHEEL:
                return event->wheel.windowID == 0;
            default:
                return 1;
        }
    }

    // The inverse of the window's own point-to-pixel mapping.
    std::pair<int, int> ToWindow(Vector2 pixel) const {
        const Vector2 origin = window_.PointToPixel(0, 0);
        const Vector2 step = window_.PointToPixel(1, 1);
        const float sx = step.x - origin.x, sy = origin.y - step.y;
        const float top = origin.y + sy / 2;  // the drawable height in pixels
        return {static_cast<int>(pixel.x / sx), static_cast<int>((top - pixel.y) / sy)};
    }
    const engine::Window& window_;
};

// A left click through the window's events: pressed for one frame, released the next.
inline void Click(WindowedEngine& app, SystemEvents& system, Vector2 at) {
    system.MoveTo(at);
    system.Button(at, true);
    app.Frame();
    system.Button(at, false);
    app.Frame();
}

// The wheel turned over `at` a notch at a time until `done` holds (or the notches run out); the list is
// then left to settle.
// `up` turns it away from the user.
template <class Done>
inline void WheelUntil(WindowedEngine& app, SystemEvents& system, Vector2 at, Done done, int notches = 80,
                       bool up = false) {
    system.MoveTo(at);
    app.Frame();
    for (int notch = 0; notch < notches && !done(); ++notch) {
        system.Wheel(up ? 1 : -1);
        app.Frames(2);
    }
    app.Frames(20);
}

inline void RunIntoHome(WindowedEngine& app) {
    const std::string home = SceneLoader::SceneName("Home");
    app.RunUntilActive(home);
    ASSERT_EQ(app.engine.scenes().activeScene()->name(), home);
    app.Frames(5);
}

}  // namespace Tavo::testing
