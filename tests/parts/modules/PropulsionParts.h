#pragma once
#include "src/parts/Part.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <string>

namespace Tavo::testing {

// Engines and boosters on objects of their own under a part, set up the way the part tests need them.
struct PropulsionParts {
    // An engine of `thrust` tonnes-force without gimbal.
    static EngineModule* AddEngine(Part& part, const std::string& thrust) {
        engine::SceneObject* object = engine::SceneObject::Create("Nozzle", part.transform());
        object->SetActive(false);
        auto* module = object->AddComponent<EngineModule>();
        module->thrust.input = thrust;
        module->ISP.input = "250";
        module->hasGimbal = false;
        object->SetActive(true);
        return module;
    }
    // A booster pushing (x, y) tonnes-force, not burning.
    static BoosterModule* AddBooster(Part& part, const std::string& x, const std::string& y) {
        engine::SceneObject* object = engine::SceneObject::Create("Booster", part.transform());
        object->SetActive(false);
        auto* module = object->AddComponent<BoosterModule>();
        module->thrustVector.x.input = x;
        module->thrustVector.y.input = y;
        object->SetActive(true);
        module->SetEnabled(false);
        return module;
    }
};

}  // namespace Tavo::testing
