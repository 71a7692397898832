#pragma once
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// What the player did this frame: keys and mouse buttons down, held and up, the mouse, typed text and
// touches. Devices queue events between frames; at the start of each frame (the engine's input poll)
// they become this frame's state. A press and its release that arrive in the same frame show as a press
// now and a release next frame, so no click is lost and no button sticks.
// Positions are pixels from the screen's bottom-left corner.
class Input {
public:
    // Keys; mouse buttons answer here too under their key codes (MouseLeft, MouseRight, ...).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Button 0 is the left, 1 the right, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel turns this frame; y is positive turned away from the player.
    static Vector2 mouseScrollDelta();

    // Characters typed this frame while text input is on, with "\b" for each backspace and "\n" for
    // each Return.
    static const std::string& inputString();
    // The on-screen keyboard on phones, typed text on desktop.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();
    // The platform side of text input (the window layer sets it).
    static void SetTextInputHandler(std::function<void(bool on)> handler);

    // Fingers on the screen this frame, by ascending finger id.
    static int touchCount();
    static const Touch& GetTouch(int index);  // index < touchCount()
    static const std::vector<Touch>& touches();

    // Device side: events for the next frame.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMousePosition(Vector2 pixel);
    static void QueueScroll(Vector2 delta);
    static void QueueText(std::string_view utf8);
    // `deviceFinger` is the system's own id for the finger; phases are Began, Moved, Ended or Canceled.
    static void QueueTouch(std::uint64_t deviceFinger, TouchPhase phase, Vector2 pixel);
    // Tests: the touches of the next frame, instead of what the device reported.
    static void SetTouches(std::vector<Touch> touches);

    // Makes the queued events the current frame's state.
    static void BeginFrame();
    // Starts each of the engine's frames with BeginFrame, from a clean state.
    static void Attach(Engine& engine);
    static void Detach(Engine& engine);
    static void Reset();
};

}  // namespace engine
