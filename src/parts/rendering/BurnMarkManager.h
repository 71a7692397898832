#pragma once
#include "src/parts/geometry/Matrix2x2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class PartHolder;
namespace World::Drag {
struct DragSurface;
}

// Gives a rocket's parts their re-entry scorch marks: each heating pass examines one part, burning it
// anew only when the heat grew or the flow turned, and fades every mark of the rocket as one with the
// temperature.
class BurnMarkManager : public engine::Behaviour {
public:
    // The rocket's parts; when not set, the parts of the rocket whose aerodynamics sit on this object.
    engine::Ref<PartHolder> partHolder;
    float opacity = 1.0f;  // last applied to every mark

    // One burn step: the exposed surfaces in the flow frame, the re-entry temperature, the rotation from
    // the flow frame to the scene, the flow angle (radians: the velocity's less a quarter turn) and the
    // heating pass.
    void ApplyBurnMarks(const std::vector<World::Drag::DragSurface>& surfaces, float temperature,
                        const Matrix2x2& rotation, float angle, int step);
    // The manager's opacity on every mark of the rocket.
    void ApplyOpacity();

    // Marks fade in steps of 0.05, from full below 800 degrees to none from 2500.
    static float TargetOpacity(float temperature);
    static float Intensity(float temperature);
    // Whether a part burnt at `burnIntensity` burns again, and at what: the stronger heat, or the old
    // intensity when the flow has turned more than 20 degrees (`turn`, degrees); none otherwise.
    static bool Reburns(float burnIntensity, float intensity, float turn, float& applied);

private:
    PartHolder* Holder();

    std::vector<World::Drag::DragSurface> backSurfaces_;  // reused between steps
    std::vector<World::Drag::DragSurface> backExposed_;
};

}  // namespace Tavo
