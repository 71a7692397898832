#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tavo {

class MapPlayer;
class MsgLogger;
class WorldLocation;
struct InputEndData;

// A world object the person playing can control and follow: a rocket or an astronaut on EVA.
class Player : public DestroyableBehaviour {
public:
    engine::Ref<WorldLocation> location;
    engine::Ref<MapPlayer> mapPlayer;
    Variables::Bool_Local isPlayer;    // true while it is the current player
    Variables::Bool_Local hasControl;  // true while it can be controlled

    // Radius the camera frames.
    virtual float GetSizeRadius() const = 0;
    virtual void ClampTrackingOffset(engine::Vector2& offset, float value) const = 0;
    // Whether the end of a touch was used by this player.
    virtual bool OnInputEnd_AsPlayer(const InputEndData& touch) = 0;
    // Selection distance of a click in the world, to pick the nearest object.
    virtual float TryWorldSelect(engine::Vector2 touchPosition) const = 0;
    // Whether rails warp is allowed now; the reasons against go to `logger`.
    virtual bool CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const = 0;
};

}  // namespace Tavo
