#pragma once
#include "src/world/scene/SelectableObject.h"

#include "engine/core/Ref.h"

namespace Tavo {

class Planet;

// A planet on the map, selectable like any other map object. One per planet, made by the map environment.
class MapPlanet : public SelectableObject {
public:
    engine::Ref<Planet> planet;

    // The zoom distance at which focusing frames the planet: 5 SOI; for the root body 5 times the largest
    // apoapsis of its satellites, or 10 radii when it has none.
    double FocusDistance() const;

    // The planet on its own orbit now (the root body at its own centre).
    Tavo::Location Location() const override;
    const Tavo::Trajectory* Trajectory() const override;
    std::string EncounterText() const override;
    int OrbitDepth() const override;
    int ClickDepth() const override { return OrbitDepth(); }
    // Where the planet's map holder is.
    engine::Vector3 Select_MenuPosition() const override;
    std::string Select_DisplayName() const override;
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override { return true; }
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return false; }
    std::string Select_EndMissionText() const override { return {}; }
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override { return nullptr; }
    // The view stays on the planet while closer than 5 SOI and within 2 SOI of it.
    bool Focus_FocusConditions(Double2 offset, double distance) const override;
    double Navigation_Tolerance() const override;
    // Only a planet with a finite SOI counts: the root body is the frame of everything else.
    bool IsViewTarget() const override;
};

}  // namespace Tavo
