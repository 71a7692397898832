#pragma once
#include "src/world/Location.h"

#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/util/Double2.h"

#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Tavo {

class Trajectory;

// Anything the player can pick in the world or on the map: planets, rockets, astronauts, flags, rocks.
// Enabled objects are listed in `mapObjects` in the order they were enabled.
class SelectableObject : public DestroyableBehaviour {
public:
    static const std::vector<SelectableObject*>& mapObjects() { return mapObjects_; }

    virtual Tavo::Location Location() const = 0;
    // Null when it has none.
    virtual const Tavo::Trajectory* Trajectory() const = 0;
    virtual std::string EncounterText() const = 0;
    virtual int OrbitDepth() const = 0;
    virtual int ClickDepth() const = 0;
    virtual engine::Vector3 Select_MenuPosition() const = 0;
    virtual std::string Select_DisplayName() const = 0;
    virtual void SetSelect_DisplayName(const std::string& name) = 0;
    virtual bool Select_CanNavigate() const = 0;
    virtual bool Select_CanFocus() const = 0;
    virtual bool Select_CanRename() const = 0;
    virtual bool Select_CanEndMission() const = 0;
    // Empty when there is none.
    virtual std::string Select_EndMissionText() const = 0;
    // Null when there is none.
    virtual std::shared_ptr<const engine::Sprite> Select_EndMissionIcon() const = 0;
    virtual bool Focus_FocusConditions(Double2 offset, double distance) const = 0;
    virtual double Navigation_Tolerance() const = 0;
    // The map view's target.
    virtual bool IsViewTarget() const;

    // The map navigation's target.
    bool IsNavigationTarget() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<SelectableObject*> mapObjects_;
};

}  // namespace Tavo
