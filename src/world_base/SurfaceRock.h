#pragma once
#include "src/world/scene/SelectableObject.h"

#include "src/foundation/util/OrderedMap.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Tavo {

class Planet;

// The small rocks on the surface near the view, selectable one at a time; one per flight scene. The
// dynamic terrains add and remove the rocks of the chunks they show; an astronaut on EVA close by can
// collect the selected one, which never comes back.
class SurfaceRock : public SelectableObject {
public:
    static inline engine::Ref<SurfaceRock> main;

    static constexpr float kMaxSelectableArea = 0.122499995f;  // world scale x × y: 0.35 × 0.35
    static constexpr float kSelectDistanceSqr = 0.7f;          // scene units²
    static constexpr float kCollectDistance = 6.0f;            // m between the astronaut and the rock

    // A rock shown now and where the terrain's scatter placed it. The id of a collected rock comes from
    // this angle, not from its scene position: that went through the floating origin in single precision
    // and can be a centimetre off, and the rock would come back.
    struct Placement {
        engine::Ref<engine::Transform> rock;
        double angle = 0.0;  // radians round the planet
        engine::Ref<Planet> planet;
    };

    // By rock, in the order they were shown.
    OrderedMap<const engine::Transform*, Placement> rockInstances;
    engine::Ref<engine::Transform> selectedRock;

    // The rock's place along the circumference at `angle` (radians), in centimetres.
    static long GetRockID(double angle, const Planet& planet);

    // Selects the nearest small rock near the scene point and makes this the world selection; false when
    // none is near.
    bool TrySelect(engine::Vector2 point);
    // Collects the selected rock: only an astronaut on EVA can.
    void CollectRock();
    // The end-mission button's state: an astronaut on EVA within kCollectDistance of the selected rock.
    bool CanCollect() const;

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
    std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const override;
    bool Focus_FocusConditions(Double2, double) const override { return false; }
    double Navigation_Tolerance() const override { return 0.0; }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
