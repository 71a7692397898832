#pragma once

namespace Tavo {

class FlybyTimeData;
class Orbit;

// Which revolutions of the target a transfer may meet it on. Level L means the target's time at the
// meeting point counts from L target periods after its first passage.
class FlybyWindow {
public:
    FlybyWindow() = delete;

    // n = whole target periods by which the first transfer arrives after the target. A transfer already
    // crossing the target orbit searches n and n + 1; one that has yet to reach it, only n + 1 from below,
    // only n from above.
    static void GetLevels(bool alreadyMeets, bool below, const Orbit& targetOrbit, const FlybyTimeData& data,
                          int& fromLevel, int& toLevel);
};

}  // namespace Tavo
