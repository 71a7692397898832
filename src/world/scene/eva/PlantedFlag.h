#pragma once
#include "src/world/Player.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Tavo {
class MapIcon;
class WorldLoader;
}  // namespace Tavo

namespace Tavo::World {

// A flag an astronaut planted: a world object with a place on a planet, shown on the map and saved with
// the world. While enabled it is listed in EvaManager.main's flags, whose order gives its save index.
class PlantedFlag : public Player {
public:
    // Growth of the pole's height and the cloth's width per second of physics time.
    static constexpr float kRiseRate = 2.0f;
    static constexpr float kUnfoldRate = 4.0f;

    // The drawn flag; its local scale carries the facing and the plant animation.
    engine::Ref<engine::Transform> holder;
    int direction = 1;  // +1 or -1: the side the cloth points to
    engine::Ref<MapIcon> mapIcon;
    // Shows the flag only near the view.
    engine::Ref<WorldLoader> loader;

    // The view frames a flag a little below the middle of the screen.
    static constexpr float kFramingY = 0.42f;
    // How near (m) an astronaut outside, the player, must stand to take the flag down.
    static constexpr float kEndMissionReach = 6.0f;

    // The pole rises from the ground, then the cloth unfolds to its side.
    void ShowPlantAnimation();
    // The player is an astronaut outside within reach of the flag.
    bool PlayerAstronautNear() const;

    float GetSizeRadius() const override { return 0.0f; }
    // The camera stays on the flag.
    void ClampTrackingOffset(engine::Vector2& offset, float /*value*/) const override { offset = {}; }
    bool OnInputEnd_AsPlayer(const InputEndData& /*touch*/) override { return false; }
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& /*logger*/, bool /*mentionPhysicsSpeed*/) const override { return true; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Plant();

    bool planting_ = false;  // the plant animation owns the holder's scale
};

}  // namespace Tavo::World
