#pragma once
#include "src/app/services/Astronauts.h"
#include "src/world/Player.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class RigidBody;
}

namespace Tavo {
class Physics;
class StatsRecorder;
}  // namespace Tavo

namespace Tavo::World {

class Astronaut_Resources;
namespace Drag {
class Aero_Astronaut;
}

// An astronaut outside a vehicle: a player of its own. For now its roster record; walking, the jet pack
// and the player answers (placeholders below) come with the astronaut itself.
class Astronaut_EVA : public Player {
public:
    std::shared_ptr<Astronauts::Data> astronaut;  // the roster's own record
    engine::Ref<Astronaut_Resources> resources;
    engine::Ref<Physics> physics;
    engine::Ref<Drag::Aero_Astronaut> aero;
    engine::Ref<StatsRecorder> stats;
    engine::Ref<engine::RigidBody> rb2d;
    float ragdollTime = 0.0f;  // s in the current ragdoll

    // Still enough to stand up again; never, until the astronaut can.
    bool CanPickItselfUp() const { return false; }
    // The strongest jet-pack thruster's level, 0 to 1; none fires until the jet pack comes.
    virtual float MaxThrusterLevel() const { return 0.0f; }

    float GetSizeRadius() const override { return 3.0f; }
    void ClampTrackingOffset(engine::Vector2& offset, float /*value*/) const override { offset = {}; }
    bool OnInputEnd_AsPlayer(const InputEndData& /*touch*/) override { return false; }
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& /*logger*/, bool /*mentionPhysicsSpeed*/) const override { return true; }
};

}  // namespace Tavo::World
