#pragma once
#include "src/world/scene/SelectableObject.h"
#include "src/world_base/Planet.h"

#include <memory>
#include <string>

namespace Tavo::testing {

// A craft on the map: where it is, and the craft's rule of staying in view while the camera is nearer to it
// than it is high.
class MapCraft : public SelectableObject {
public:
    Tavo::Location at;

    Tavo::Location Location() const override { return at; }
    const Tavo::Trajectory* Trajectory() const override { return nullptr; }
    std::string EncounterText() const override { return {}; }
    int OrbitDepth() const override { return at.planet ? at.planet->orbitalDepth + 1 : 0; }
    int ClickDepth() const override { return OrbitDepth(); }
    engine::Vector3 Select_MenuPosition() const override { return {}; }
    std::string Select_DisplayName() const override { return "Craft"; }
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override { return true; }
    bool Select_CanFocus() const override { return true; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return false; }
    std::string Select_EndMissionText() const override { return {}; }
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override { return nullptr; }
    bool Focus_FocusConditions(Double2 offset, double distance) const override {
        return offset.magnitude() < distance;
    }
    double Navigation_Tolerance() const override { return 2500.0; }
};

}  // namespace Tavo::testing
