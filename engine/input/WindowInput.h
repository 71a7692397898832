#pragma once

union SDL_Event;

namespace engine {

class Window;

// Feeds the window's keyboard, mouse, touch and typed-text events into Input, in pixels from the
// bottom-left corner, and switches the system's text input on and off for it. Touch screens also
// arrive as mouse events (the system makes them), which is what the desktop game reads.
class WindowInput {
public:
    explicit WindowInput(Window& window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

private:
    void Handle(const SDL_Event& event);

    Window& window_;
};

}  // namespace engine
