#pragma once

namespace engine {

class Engine;
class Window;

// Runs the main loop in a window until it closes or the game asks to quit: system events, one frame,
// present, then wait out the rest of the frame time the display asks for.
class WindowDriver {
public:
    // Returns a process exit code.
    static int Run(Engine& engine, Window& window);
};

}  // namespace engine
