#pragma once
#include "src/world/MapPlayer.h"

#include "engine/core/Ref.h"

namespace Tavo {

namespace World {
class Astronaut_EVA;
}

// An astronaut outside a craft on the map: the menu answers of a person, who is recovered, never destroyed.
class MapAstronaut : public MapPlayer {
public:
    engine::Ref<World::Astronaut_EVA> astronaut;

    // Resting (below 0.01 m/s) on the space centre's planet.
    static bool CanRecover(const World::Astronaut_EVA& astronaut);

    Tavo::Player* Player() const override;
    const Tavo::Trajectory* Trajectory() const override;
    std::string EncounterText() const override;
    engine::Vector3 Select_MenuPosition() const override;
    std::string Select_DisplayName() const override;
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override;
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return true; }
    std::string Select_EndMissionText() const override;
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override;
    double Navigation_Tolerance() const override { return 2500.0; }
};

}  // namespace Tavo
