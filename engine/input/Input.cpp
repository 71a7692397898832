#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"

#include <array>
#include <cassert>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct TouchEvent {
    std::uint64_t device;
    TouchPhase phase;
    Vector2 pixel;
};

// A finger slot: its index is the finger id the game sees.
struct Finger {
    bool used = false;
    std::uint64_t device = 0;
    Vector2 position;
    Vector2 lastPosition;
    bool began = false;                     // this frame
    std::optional<TouchPhase> ending;       // Ended or Canceled this frame
    std::optional<TouchPhase> deferredEnd;  // lifted in the frame it went down: reported next frame
};

struct State {
    std::array<bool, kKeyCodeLimit> held{};
    std::array<bool, kKeyCodeLimit> down{};
    std::array<bool, kKeyCodeLimit> up{};
    std::array<bool, kKeyCodeLimit> deferredUp{};
    bool anyDown = false;
    std::vector<KeyEvent> keyQueue;

    Vector2 mouse;
    Vector2 queuedMouse;
    Vector2 scroll;
    Vector2 queuedScroll;

    std::string text;
    std::string queuedText;
    bool textInput = false;
    std::function<void(bool)> textInputHandler;

    std::vector<Finger> fingers;
    std::vector<TouchEvent> touchQueue;
    std::vector<Touch> touches;
    std::optional<std::vector<Touch>> touchOverride;
};

State& state() {
    static State s;
    return s;
}

bool Valid(KeyCode key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCodeLimit;
}

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::MouseLeft) + button);
}

bool MouseButtonValid(int button) {
    return button >= 0 && button <= 4;
}

Finger* FindFinger(State& s, std::uint64_t device) {
    for (Finger& f : s.fingers)
        if (f.used && f.device == device && !f.ending && !f.deferredEnd) return &f;
    return nullptr;
}

Finger& FreeFinger(State& s) {
    for (Finger& f : s.fingers)
        if (!f.used) return f;
    s.fingers.emplace_back();
    return s.fingers.back();
}

void ApplyKeys(State& s) {
    s.down.fill(false);
    s.up.fill(false);
    for (size_t k = 0; k < s.deferredUp.size(); ++k)
        if (s.deferredUp[k]) {
            s.deferredUp[k] = false;
            s.held[k] = false;
            s.up[k] = true;
        }
    std::array<bool, kKeyCodeLimit> pressedNow{};
    for (const KeyEvent& e : s.keyQueue) {
        const size_t k = Index(e.key);
        if (e.down) {
            s.deferredUp[k] = false;  // pressed again before the late release: still held
            if (!s.held[k]) {
                s.held[k] = true;
                s.down[k] = true;
                pressedNow[k] = true;
            }
        } else if (pressedNow[k]) {
            s.deferredUp[k] = true;
        } else if (s.held[k]) {
            s.held[k] = false;
            s.up[k] = true;
        }
    }
    s.keyQueue.clear();
    s.anyDown = false;
    for (bool d : s.down) s.anyDown = s.anyDown || d;
}

void ApplyTouches(State& s) {
    for (Finger& f : s.fingers) {
        if (f.used && f.ending) f = Finger{};  // lifted last frame: the index is free again
        if (!f.used) continue;
        f.lastPosition = f.position;
        f.began = false;
        if (f.deferredEnd) {
            f.ending = f.deferredEnd;
            f.deferredEnd.reset();
        }
    }
    for (const TouchEvent& e : s.touchQueue) {
        Finger* finger = FindFinger(s, e.device);
        switch (e.phase) {
            case TouchPhase::Began:
                if (!finger) {
                    finger = &FreeFinger(s);
                    *finger = Finger{};
                    finger->used = true;
                    finger->device = e.device;
                    finger->lastPosition = e.pixel;
                    finger->began = true;
                }
                finger->position = e.pixel;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (finger) finger->position = e.pixel;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!finger) break;
                finger->position = e.pixel;
                if (finger->began)
                    finger->deferredEnd = e.phase;
                else
                    finger->ending = e.phase;
                break;
        }
    }
    s.touchQueue.clear();

    s.touches.clear();
    for (size_t i = 0; i < s.fingers.size(); ++i) {
        const Finger& f = s.fingers[i];
        if (!f.used) continue;
        Touch t;
        t.fingerId = static_cast<int>(i);
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ending)
            t.phase = *f.ending;
        else
            t.phase = (f.position.x != f.lastPosition.x || f.position.y != f.lastPosition.y)
                          ? TouchPhase::Moved
                          : TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    if (s.touchOverride) {
        s.touches = std::move(*s.touchOverride);
        s.touchOverride.reset();
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Valid(key) && state().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Valid(key) && state().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Valid(key) && state().up[Index(key)];
}
bool Input::anyKeyDown() {
    return state().anyDown;
}
bool Input::anyKey() {
    for (bool h : state().held)
        if (h) return true;
    return false;
}

bool Input::GetMouseButton(int button) {
    return MouseButtonValid(button) && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return MouseButtonValid(button) && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return MouseButtonValid(button) && GetKeyUp(MouseKey(button));
}
Vector2 Input::mousePosition() {
    return state().mouse;
}
Vector2 Input::mouseScrollDelta() {
    return state().scroll;
}

const std::string& Input::inputString() {
    return state().text;
}

void Input::StartTextInput() {
    State& s = state();
    s.textInput = true;
    if (s.textInputHandler) s.textInputHandler(true);
}

void Input::StopTextInput() {
    State& s = state();
    s.textInput = false;
    if (s.textInputHandler) s.textInputHandler(false);
}

bool Input::textInputActive() {
    return state().textInput;
}

void Input::SetTextInputHandler(std::function<void(bool)> handler) {
    state().textInputHandler = std::move(handler);
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

const Touch& Input::GetTouch(int index) {
    const auto& touches = state().touches;
    assert(index >= 0 && index < static_cast<int>(touches.size()) &&
           "Input::GetTouch: index past touchCount()");
    return touches.at(static_cast<size_t>(index));
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}

void Input::QueueKey(KeyCode key, bool down) {
    if (Valid(key) && key != KeyCode::None) state().keyQueue.push_back({key, down});
}
void Input::QueueMousePosition(Vector2 pixel) {
    state().queuedMouse = pixel;
}
void Input::QueueScroll(Vector2 delta) {
    state().queuedScroll += delta;
}
void Input::QueueText(std::string_view utf8) {
    state().queuedText += utf8;
}
void Input::QueueTouch(std::uint64_t deviceFinger, TouchPhase phase, Vector2 pixel) {
    state().touchQueue.push_back({deviceFinger, phase, pixel});
}
void Input::SetTouches(std::vector<Touch> touches) {
    state().touchOverride = std::move(touches);
}

void Input::BeginFrame() {
    State& s = state();
    ApplyKeys(s);
    s.mouse = s.queuedMouse;
    s.scroll = s.queuedScroll;
    s.queuedScroll = {};
    s.text.swap(s.queuedText);
    s.queuedText.clear();
    ApplyTouches(s);
}

void Input::Attach(Engine& engine) {
    Reset();
    engine.onInputPoll += Handler<>::Keyed(HandlerKey(&state()), [] { BeginFrame(); });
}

void Input::Detach(Engine& engine) {
    engine.onInputPoll.Remove(HandlerKey(&state()));
}

void Input::Reset() {
    State& s = state();
    auto handler = std::move(s.textInputHandler);
    s = State{};
    s.textInputHandler = std::move(handler);
}

}  // namespace engine
