#pragma once
#include "src/world/MapPlayer.h"
#include "src/world/Trajectory.h"

#include "engine/core/Ref.h"

namespace Tavo {

namespace World {
class PlantedFlag;
}

// A planted flag on the map: it stands still, so it is neither focused nor navigated to; its one action
// removes it.
class MapFlag : public MapPlayer {
public:
    engine::Ref<World::PlantedFlag> flag;

    // Destroys the flag, after the player confirmed.
    void RemoveFlag();

    Tavo::Player* Player() const override;
    const Tavo::Trajectory* Trajectory() const override { return &trajectory_; }
    std::string EncounterText() const override { return {}; }
    engine::Vector3 Select_MenuPosition() const override;
    std::string Select_DisplayName() const override;
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override { return false; }
    bool Select_CanFocus() const override { return false; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return true; }
    std::string Select_EndMissionText() const override;
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override;
    double Navigation_Tolerance() const override { return 2500.0; }
    void OnEndMission() override;

private:
    Tavo::Trajectory trajectory_;  // a flag never moves: no path
};

}  // namespace Tavo
