#pragma once

namespace engine {

// Orientation of the screen. The numbers are the platform's, and the game compares them.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,  // only as a request: follow the device
};

}  // namespace engine
