#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class ShootingStar;

// Sends shooting stars across an area of the menu background, one every `minTime` to `maxTime` seconds of
// real time (also while paused), the first in the first frame.
class ShootingStarSpawner : public engine::Behaviour {
public:
    engine::Ref<ShootingStar> starTemplate;
    // The area the stars cross, in the spawner's space.
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // Seconds between stars.
    float minTime = 1;
    float maxTime = 1;

    // A star from the template, as a child of the spawner, on a random path across the area.
    ShootingStar* Spawn();

protected:
    void Update() override;

private:
    float countdown_ = 0;  // seconds to the next star
};

}  // namespace Tavo
