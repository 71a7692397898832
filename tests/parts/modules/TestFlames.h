#pragma once
#include "src/parts/modules/FlameModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <string>

namespace Tavo::testing {

// An engine's flame, as its part template would make it, hanging down from `nozzle`: at full throttle 6
// long at sea level, narrowing from 0.8 to 0.5 half-width, and 8 long in vacuum, widening from 1.1 to 1.9.
// It starts with the next frame.
inline FlameModule* MakeEngineFlame(int count, engine::Vector3 nozzle = {},
                                    const std::string& name = "Flame") {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->transform()->SetPosition(nozzle);
    // Inactive until its fields are set, as a template's copy is when it is made.
    object->SetActive(false);
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* flame = object->AddComponent<FlameModule>();
    flame->count = count;
    flame->startWidth = 0.2f;
    flame->ground = engine::FloatCurve({{0, 0.6f, -0.05f, -0.05f}, {6, 0.3f, -0.05f, -0.05f}});
    flame->vac = engine::FloatCurve({{0, 0.9f, 0.1f, 0.1f}, {8, 1.7f, 0.1f, 0.1f}});
    flame->edgeFixed = 0.1f;
    flame->edgePercent = 0.2f;
    flame->throttle = 1;
    object->SetActive(true);
    return flame;
}

}  // namespace Tavo::testing
