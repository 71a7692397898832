#pragma once

namespace Tavo {

// What a flight log entry records; saved as its number.
enum class LogType : int {
    Null = 0,
    Landed = 1,
    Dock = 2,
    Orbit = 3,
    Changed_SOI = 4,
    Crash = 5,
    Atmosphere = 6,
    Height = 7,
    Reentry = 8,
    LeftCapsule = 9,
    Flag = 10,
    CollectedRock = 11,
};

}  // namespace Tavo
