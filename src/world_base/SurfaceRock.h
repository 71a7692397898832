#pragma once
#include "src/world/scene/SelectableObject.h"

#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

class Planet;

// The small rocks on the surface near the view, selectable one at a time; one per flight scene.
class SurfaceRock : public SelectableObject {
public:
    static inline engine::Ref<SurfaceRock> main;

    std::vector<engine::Ref<engine::Transform>> rockInstances;  // the rocks shown now

    // The rock's place along the circumference at `angle` (radians), in centimetres.
    static long GetRockID(double angle, const Planet& planet);

    // Collects the selected rock.
    std::function<void()> CollectRock = [] {};

    Tavo::Location Location() const override;
    const Tavo::Trajectory* Trajectory() const override { return nullptr; }
    std::string EncounterText() const override { return {}; }
    int OrbitDepth() const override { return -1; }
    int ClickDepth() const override { return -1; }
    engine::Vector3 Select_MenuPosition() const override;
    std::string Select_DisplayName() const override;
    void SetSelect_DisplayName(const std::string&) override {}
    bool Select_CanNavigate() const override { return false; }
    bool Select_CanFocus() const override { return false; }
    bool Select_CanRename() const override { return false; }
    bool Select_CanEndMission() const override { return true; }
    std::string Select_EndMissionText() const override;
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override { return nullptr; }
    bool Focus_FocusConditions(Double2, double) const override { return false; }
    double Navigation_Tolerance() const override { return 0.0; }

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo
