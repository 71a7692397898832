#pragma once

namespace engine {

// How the game's window covers the display. The numbers are the platform's, and settings files keep them.
enum class FullScreenMode {
    ExclusiveFullScreen = 0,  // the display switches to the game's resolution
    FullScreenWindow = 1,     // a borderless window the size of the display
    MaximizedWindow = 2,
    Windowed = 3,
};

}  // namespace engine
