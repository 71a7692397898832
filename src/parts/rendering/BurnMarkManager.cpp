/*
 * Turns each heating pass into a burn on at most one part, chosen by the step, and keeps one
 * opacity for the marks of the whole rocket. Heat works on the two in opposite ways: a higher
 * temperature makes new burns stronger while lowering the opacity they are shown at. Reburns
 * decides whether an existing mark is replaced, and BurnMark does the conversion and drawing.
 */
#include "src/parts/rendering/BurnMarkManager.h"

#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/world/Rocket.h"
#include "src/world/aero/Aero.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/DragSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The difference of two angles in degrees, wrapped to -180..180.
float WrappedDegrees(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10 and -350 becomes 10.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

float BurnMarkManager::TargetOpacity(float temperature) {
    const float u = (temperature - 800.0f) / 1700.0f;
    const float o = u < 0.0f ? 20.0f : (1.0f - std::min(u, 1.0f)) * 20.0f;
    // Rounding to twentieths keeps small temperature changes from touching the marks: 1650 gives
    // 0.5 and 1700 gives 0.45. At 800 and below the result is 1, from 2500 up it is 0.
    return std::nearbyint(o) / 20.0f;
}

float BurnMarkManager::Intensity(float temperature) {
    // Zero at 400, 0.75 at 1000, and nearing 1.5 as the temperature grows.
    return 1.5f * (temperature - 400.0f) / (temperature - 400.0f + 600.0f);
}

// A clearly stronger flow burns at its own intensity; a flow from a new direction burns at the
// recorded one, so turning does not weaken the mark. With a burn of 1.0 and a turn of 30 degrees,
// 0.8 reburns at 1.0 and 0.6 does nothing. On false, applied is left alone.
bool BurnMarkManager::Reburns(float burnIntensity, float intensity, float turn, float& applied) {
    if (burnIntensity < intensity - 0.05f) {
        applied = intensity;
        return true;
    }
    if (intensity > 0.7f * burnIntensity && std::abs(WrappedDegrees(turn)) > 20.0f) {
        applied = burnIntensity;
        return true;
    }
    return false;
}

PartHolder* BurnMarkManager::Holder() {
    if (!partHolder)
        if (auto* aero = GetComponent<World::Drag::Aero_Rocket>())
            if (Rocket* rocket = aero->rocket.Get()) partHolder = rocket->partHolder;
    return partHolder.Get();
}

void BurnMarkManager::ApplyBurnMarks(const std::vector<World::Drag::DragSurface>& surfaces, float temperature,
                                     const Matrix2x2& rotation, float angle, int step) {
    const float target = TargetOpacity(temperature);
    const float intensity = Intensity(temperature);
    PartHolder* holder = Holder();
    // A rocket without parts only fades (there is no part to pick).
    if (intensity > 0.1f && holder && !holder->parts.empty()) {
        const int count = static_cast<int>(holder->parts.size());
        // The second modulo handles negative steps, as % keeps the sign in C++: step -1 with 5
        // parts picks index 4.
        Part* part = holder->parts[static_cast<std::size_t>(((step % count) + count) % count)];
        BurnMark* mark = part ? part->burnMark.Get() : nullptr;
        // Decided before a missing mark is added below, so the branch that reads mark->burn runs
        // just for marks that hold one.
        const bool isNew = part && (!mark || !mark->burn);
        if (part && !mark) {
            mark = part->sceneObject()->AddComponent<BurnMark>();
            part->burnMark = mark;
        }
        const engine::Vector2 flow = Matrix2x2::Multiply(rotation, engine::Vector2(0.0f, 1.0f));
        float applied = intensity;
        bool burns = part && isNew;
        if (part && !isNew) {
            const float turn = std::atan2(flow.y, flow.x) - mark->GetAngleRadWorld();
            burns = Reburns(mark->burn->intensity, intensity, turn * 180.0f / kPi, applied);
        }
        if (burns) {
            std::vector<Line2> top = World::Drag::Aero::RotateSurfaces(surfaces, rotation);
            std::vector<Line2> bottom;
            if (auto* aero = GetComponent<World::Drag::Aero>()) {
                // The back outline is found by looking along the flow from the other side, half a
                // turn further; the opposite angle below brings it back to the scene frame.
                aero->GetDragSurfaces(Matrix2x2::FromAngle(-(angle + kPi)), backSurfaces_);
                World::Drag::Aero::GetExposedSurfaces(backSurfaces_, backExposed_);
                bottom = World::Drag::Aero::RotateSurfaces(backExposed_, Matrix2x2::FromAngle(angle + kPi));
            }
            mark->SetBurn(flow, *holder->transform(), applied, std::move(top), std::move(bottom), target);
            mark->ApplyEverything();
            if (isNew) part->RegenerateMesh();
        }
    }
    // Runs on passes that burn nothing too. A mark burnt just now already has this target, so the
    // unforced SetOpacity skips it.
    if (target != opacity) {
        opacity = target;
        ApplyOpacity();
    }
}

void BurnMarkManager::ApplyOpacity() {
    PartHolder* holder = Holder();
    if (!holder) return;
    for (Part* part : holder->parts)
        if (BurnMark* mark = part ? part->burnMark.Get() : nullptr) mark->SetOpacity(opacity, false);
}

}  // namespace Tavo
