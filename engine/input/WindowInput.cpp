#include "engine/input/WindowInput.h"

#include "engine/core/HandlerKey.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Display.h"
#include "engine/render/Window.h"

#include <SDL.h>

namespace engine {
namespace {

KeyCode FromSdl(SDL_Keycode sym) {
    // Below 128 SDL's codes are the ASCII ones, as ours are.
    if (sym > 0 && sym < 128 && IsKeyCode(static_cast<int>(sym))) return static_cast<KeyCode>(sym);
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sym - SDLK_F13));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
#ifdef __APPLE__
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
#else
        case SDLK_LGUI:
            return KeyCode::LeftWindows;
        case SDLK_RGUI:
            return KeyCode::RightWindows;
#endif
        case SDLK_MODE:
            return KeyCode::AltGr;
        case SDLK_HELP:
            return KeyCode::Help;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_SYSREQ:
            return KeyCode::SysReq;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_CLEAR:
            return KeyCode::Clear;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        default:
            return KeyCode::None;
    }
}

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

WindowInput::WindowInput(Window& window) : window_(window) {
    window_.onEvent +=
        Handler<const SDL_Event&>::Keyed(HandlerKey(this), [this](const SDL_Event& e) { Handle(e); });
    Input::SetTextInputHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
}

WindowInput::~WindowInput() {
    window_.onEvent.Remove(HandlerKey(this));
    Input::SetTextInputHandler(nullptr);
}

void WindowInput::Handle(const SDL_Event& event) {
    auto toPixels = [this](float x, float y) { return window_.PointToPixel(x, y); };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode sym = event.key.keysym.sym;
            if (down && Input::textInputActive()) {
                if (sym == SDLK_BACKSPACE) Input::QueueText("\b");
                if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) Input::QueueText("\n");
            }
            if (event.key.repeat) break;  // held keys stay held; only typing repeats
            Input::QueueKey(FromSdl(sym), down);
            break;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            Input::QueueMousePosition(
                toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Input::QueueMousePosition(
                toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            const int button = MouseButton(event.button.button);
            if (button >= 0)
                Input::QueueKey(static_cast<KeyCode>(static_cast<int>(KeyCode::MouseLeft) + button),
                                event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueScroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's ids are per device; together they name one finger.
            const std::uint64_t finger =
                static_cast<std::uint64_t>(event.tfinger.touchId) * 0x9E3779B97F4A7C15ull ^
                static_cast<std::uint64_t>(event.tfinger.fingerId);
            const Vector2 pixel(event.tfinger.x * static_cast<float>(Display::width()),
                                (1.0f - event.tfinger.y) * static_cast<float>(Display::height()));
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            Input::QueueTouch(finger, phase, pixel);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
