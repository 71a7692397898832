/*
 * Opens the SDL window with its OpenGL context, publishes the window's size, dots per inch and
 * focus through Display, and passes system events on. Open builds the object step by step and
 * hands it out after the last check, so the other methods can count on a window and a context.
 * From then on PollEvents carries changes from the system to Display and then to the listeners,
 * while ApplyRequestedMode, called back through Display, carries the game's wishes to SDL. Both
 * end in UpdateDisplay when the size may have changed, and the destructor undoes the set-up in
 * reverse order.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Handler.h"
#include "engine/render/Display.h"
#include "engine/render/DisplayModes.h"
#include "engine/render/WindowPlacement.h"
#include "engine/render/device/GlRenderDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

void Fail(const std::string& what) {
    Log::Error("No window can be opened: " + what);
}

// Drivers that open no window anyone can see; used only when the player names one in SDL_VIDEODRIVER.
bool ShowsNothing(const char* driver) {
    // No driver at all counts as showing nothing; the check also keeps null away from strcmp.
    if (!driver) return true;
    for (const char* hidden : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, hidden) == 0) return true;
    return false;
}

bool DriverChosenByPlayer() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    return chosen && *chosen;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen, and the game would run unseen.
    if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !DriverChosenByPlayer()) {
        Fail("there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)");
        // No Window exists yet whose destructor could do this, so the subsystem is released by
        // hand; the later early returns leave it to the destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // The attributes must be set before the window is created, since SDL chooses the pixel format
    // and the context version from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};  // then the size as asked
    // With no usable area known, Fit keeps the wanted size, and the zero width then makes SDL
    // centre the window itself.
    const WindowPlacement place =
        WindowPlacement::Fit(usable.x, usable.y, usable.w, usable.h, settings.width, settings.height,
                             settings.minWidth, settings.minHeight);
    window->window_ = SDL_CreateWindow(
        settings.title.c_str(), usable.w > 0 ? place.x : int(SDL_WINDOWPOS_CENTERED),
        usable.w > 0 ? place.y : int(SDL_WINDOWPOS_CENTERED), place.width, place.height, flags);
    if (!window->window_) {
        Fail(SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    // The fitted minimum is used instead of the setting, because on a small screen the window may
    // have opened below settings.minWidth.
    SDL_SetWindowMinimumSize(window->window_, place.minWidth, place.minHeight);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // The version query below asks the current context. It gives ten times the major version plus
    // the minor, so 3.1 comes back as 31, fails the test and is logged as "3.1".
    SDL_GL_MakeCurrent(window->window_, static_cast<SDL_GLContext>(window->context_));
    // Drivers may hand out a newer core version than asked for; only an older one is a problem.
    if (epoxy_gl_version() < 33) {
        Fail("the graphics driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
             std::to_string(epoxy_gl_version() % 10) + ", and 3.3 is needed");
        return nullptr;
    }
    if (settings.vsync) SDL_GL_SetSwapInterval(1);  // not every display has it; pacing covers the rest
    // Typed text arrives only while the game asks for it (a text field is open).
    SDL_StopTextInput();
    window->UpdateDisplay();
    Display::SetResolutions(DisplayModes::Read());
    Display::SetNativeResolution(DisplayModes::Native());
    // The handler holds a plain pointer, so the destructor has to remove it. Subscribing this late
    // keeps a request from reaching a half-built window.
    Display::onModeRequested += Handler<>::Bind(window.get(), &Window::ApplyRequestedMode);
    // Focus gained while the window opened is read here; later changes come in through PollEvents.
    Display::SetFocus((SDL_GetWindowFlags(window->window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
    return window;
}

// This also runs for a window that Open gave up on, so the context and the window are checked
// before they are released.
Window::~Window() {
    Display::onModeRequested -= Handler<>::Bind(this, &Window::ApplyRequestedMode);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Half a point is added to reach the pixel's centre, and y is flipped. With 540x960 points on
// 1080x1920 pixels the scale is 2, so point (0, 0) becomes (1, 1919). A window of zero size uses
// scale 1 rather than dividing by zero.
Vector2 Window::PointToPixel(float x, float y) const {
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    const float sx = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return {(x + 0.5f) * sx, static_cast<float>(pixelsH) - (y + 0.5f) * sy};
}

void Window::UpdateDisplay() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    float dpi = 0;
    // Written as a negated comparison so that zero, negative and NaN values all take the fallback.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = 96.0f;  // what desktops assume when the monitor does not say
    Display::SetDpi(dpi);
    Display::SetSize(w, h);
}

void Window::ApplyRequestedMode() {
    SDL_GL_SetSwapInterval(Display::vSyncCount() > 0 ? 1 : 0);
    const Resolution size = Display::requestedResolution();
    // Without a positive size the window stays as it is; vertical sync has been applied by then.
    if (size.width <= 0 || size.height <= 0) return;
    switch (Display::fullScreenMode()) {
        case FullScreenMode::ExclusiveFullScreen: {
            SDL_DisplayMode mode{};
            mode.w = size.width;
            mode.h = size.height;
            SDL_DisplayMode closest{};
            // Full screen takes the mode stored on the window, so the closest one the display
            // offers is stored before the switch. If SDL finds none, the window keeps the mode it
            // had.
            if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode, &closest))
                SDL_SetWindowDisplayMode(window_, &closest);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
            break;
        }
        case FullScreenMode::FullScreenWindow:
            // This keeps the desktop's resolution, so the requested size has no further effect
            // here.
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case FullScreenMode::MaximizedWindow:
            SDL_SetWindowFullscreen(window_, 0);
            SDL_MaximizeWindow(window_);
            break;
        case FullScreenMode::Windowed:
            // Full screen is left and a maximized window restored first, because the new size is
            // meant for a window in its normal state.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_RestoreWindow(window_);
            SDL_SetWindowSize(window_, size.width, size.height);
            break;
    }
    UpdateDisplay();
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit request clears the flag without ending the loop, so the rest of the queue still
        // reaches the listeners.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    UpdateDisplay();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Display::SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Display::SetFocus(false);
                    break;
                default:
                    break;
            }
        }
        // Display is already up to date when the listeners run. An exception is logged and costs
        // this event, not the events still queued.
        try {
            onEvent.Invoke(event);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

std::unique_ptr<RenderDevice> Window::CreateRenderDevice() {
    // The device's constructor calls GL straight away, so the context must be current before it
    // runs.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    return std::make_unique<GlRenderDevice>();
}

}  // namespace engine
