#pragma once
#include "src/app/services/Astronauts.h"
#include "src/world/Player.h"

#include <memory>

namespace Tavo::World {

// An astronaut outside a vehicle: a player of its own. For now its roster record; walking, the jet pack
// and the player answers (placeholders below) come with the astronaut itself.
class Astronaut_EVA : public Player {
public:
    std::shared_ptr<Astronauts::Data> astronaut;  // the roster's own record

    float GetSizeRadius() const override { return 3.0f; }
    void ClampTrackingOffset(engine::Vector2& offset, float /*value*/) const override { offset = {}; }
    bool OnInputEnd_AsPlayer(const InputEndData& /*touch*/) override { return false; }
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& /*logger*/, bool /*mentionPhysicsSpeed*/) const override { return true; }
};

}  // namespace Tavo::World
