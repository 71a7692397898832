#pragma once
#include "src/world/aero/DragSurface.h"
#include "src/world/aero/HeatModuleBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Tavo {
class Part;
}

namespace Tavo::World::Drag {

// Heating and cooling of one vehicle's warm objects: the airflow's heat along the edges facing it, engine
// exhaust touching a part, and cooling back to ambient. Keeps the warm objects (temperature not minus
// infinity) in the order they became warm; an object destroyed meanwhile is dropped.
class HeatManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<HeatModuleBase>> heatedModules;

    HeatManager();

    // The vehicle's parts changed: the warm objects are found again from what the parts hold.
    void OnSetParts(const std::vector<Part*>& parts);
    // Re-entry heating of one physics step at `temperature` along the exposed pieces (flow frame, left to
    // right); pieces of disabled objects are dropped from the list.
    void ApplyHeat(std::vector<DragSurface>& surfaces, float temperature, int stepIndex);
    // One physics step of engine exhaust touching the object.
    void HeatPart(HeatModuleBase& module);
    // Cooling of one physics step, of every warm object that this step did not heat.
    void DissipateHeat(int stepIndex);
    // The `count` hottest, by temperature over tolerance; heat shields rank as at least 35 % heated.
    std::vector<HeatModuleBase*> GetMostHeatedModules(int count);

    static float HeatRatio(const HeatModuleBase& module);

private:
    // Overheating needs real-time physics and the damage cheat off.
    static bool CanOverheat();
    void StartTracking(HeatModuleBase& module);

    std::vector<engine::Ref<HeatModuleBase>> overheated_;  // noted in this step, in order
};

}  // namespace Tavo::World::Drag
