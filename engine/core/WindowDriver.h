#pragma once
#include <string>

namespace engine {

class Engine;

// Runs the main loop in a desktop window until the window closes or the game asks to quit.
class WindowDriver {
public:
    struct Settings {
        std::string title = "Kestrel Orbiter";
        int width = 540;  // a phone-like portrait window
        int height = 960;
        int targetFrameRate = 60;
    };

    // Returns a process exit code; fails with a message when no window can be opened.
    static int Run(Engine& engine, const Settings& settings);
};

}  // namespace engine
