#pragma once
#include "src/world/scene/SelectableObject.h"

#include "engine/core/Ref.h"

namespace Tavo {

class Planet;

// A planet on the map, selectable like any other map object.
class MapPlanet : public SelectableObject {
public:
    engine::Ref<Planet> planet;

    // The map view counts as focused on the planet below this zoom distance.
    double FocusDistance() const { return focusDistance; }
    void SetFocusDistance(double value) { focusDistance = value; }

    Tavo::Location Location() const override;
    const Tavo::Trajectory* Trajectory() const override;
    std::string EncounterText() const override;
    int OrbitDepth() const override;
    int ClickDepth() const override { return OrbitDepth(); }
    engine::Vector3 Select_MenuPosition() const override;
    std::string Select_DisplayName() const override;
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override { return true; }
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return false; }
    std::string Select_EndMissionText() const override { return {}; }
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override { return nullptr; }
    bool Focus_FocusConditions(Double2 offset, double distance) const override;
    double Navigation_Tolerance() const override { return 0.0; }

private:
    double focusDistance = 0.0;
};

}  // namespace Tavo
