#pragma once
#include "engine/core/HandlerList.h"
#include "engine/math/Vector2.h"
#include "engine/render/device/RenderDevice.h"

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL 3.3 core context. It keeps the display facts up to date and hands
// every system event to `onEvent` (the input layer listens there). One window at a time.
class Window {
public:
    struct Settings {
        std::string title = "Kestrel Orbiter";
        int width = 540;  // a phone-like portrait window, made smaller to fit the screen
        int height = 960;
        int minWidth = 270;  // below this the interface's text is too small to read
        int minHeight = 480;
        bool resizable = true;
        bool vsync = true;
    };

    // Null, with the reason in the log, when no window or context can be had.
    static std::unique_ptr<Window> Open(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what the system sent since the last call; false once the player asked to close the window.
    bool PollEvents();
    // Shows the frame drawn since the last call.
    void Present();
    // The GL device for this window's context.
    std::unique_ptr<RenderDevice> CreateRenderDevice();

    int drawableWidth() const;
    int drawableHeight() const;
    // A position in window points (origin top-left, what the system reports) as drawable pixels from
    // the bottom-left corner, at the pixel's centre; the two differ on high-DPI screens.
    Vector2 PointToPixel(float x, float y) const;

    HandlerList<const SDL_Event&> onEvent;

private:
    Window() = default;
    void UpdateDisplay();
    // Follows the game's request for a resolution, a full-screen mode and vertical sync.
    void ApplyRequestedMode();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace engine
