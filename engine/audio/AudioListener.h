#pragma once
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {

// The ears of the scene, usually on the camera: spatial sources fade with their distance from it.
// There should be one; with several enabled, the first one enabled hears.
class AudioListener final : public Behaviour {
public:
    ~AudioListener() override;
    // The listener that hears, or null.
    static AudioListener* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
