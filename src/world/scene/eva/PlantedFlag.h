#pragma once
#include "src/world/Player.h"

namespace Tavo::World {

// A flag an astronaut planted: a world object with a place on a planet, shown on the map and saved with
// the world. While enabled it is listed in EvaManager.main's flags, whose order gives its save index.
class PlantedFlag : public Player {
public:
    int direction = 1;  // +1 or -1: the side the cloth points to

    float GetSizeRadius() const override { return 0.0f; }
    // The camera stays on the flag.
    void ClampTrackingOffset(engine::Vector2& offset, float /*value*/) const override { offset = {}; }
    bool OnInputEnd_AsPlayer(const InputEndData& /*touch*/) override { return false; }
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& /*logger*/, bool /*mentionPhysicsSpeed*/) const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavo::World
