#pragma once
#include "src/world/MapPlayer.h"
#include "src/world/Trajectory.h"

#include "engine/core/Ref.h"

#include <optional>

namespace Tavo {

class Rocket;

// A rocket on the map: its trajectory (so time warp stops at the path's events), its name and the menu
// answers of a craft.
class MapRocket : public MapPlayer {
public:
    engine::Ref<Rocket> rocket;

    // Resting (below 0.01 m/s) on the space centre's planet and, when asked, flown per its recorder.
    static bool CanRecover(const Rocket& rocket, bool requireFlown);

    Tavo::Player* Player() const override;
    // The rails path of the rocket's physics; in physics mode one made afresh from its motion.
    const Tavo::Trajectory* Trajectory() const override;
    std::string EncounterText() const override;
    engine::Vector3 Select_MenuPosition() const override;
    // The name, or the translated default name while it has none.
    std::string Select_DisplayName() const override;
    // The translated default name is stored as no name.
    void SetSelect_DisplayName(const std::string& name) override;
    bool Select_CanNavigate() const override;
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return true; }
    bool Select_CanEndMission() const override { return true; }
    // "Recover" while it can be recovered (flown or not), else "Destroy".
    std::string Select_EndMissionText() const override;
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override;
    double Navigation_Tolerance() const override { return 2500.0; }

private:
    mutable std::optional<Tavo::Trajectory> fresh_;  // the physics-mode answer, until the next question
};

}  // namespace Tavo
