#pragma once
#include "src/parts/UsePartEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class PolygonData;

// Routes a use of the part by where it was tapped, or to its own action when it came from staging.
class ActivationZoneModule : public engine::Behaviour {
public:
    struct Zone {
        std::vector<engine::Ref<PolygonData>> polygons;
        UsePartEvent onPartUsed;
    };

    ActivationZoneModule() { SkipFrameCallbacks(); }

    std::vector<Zone> activationZones;
    UsePartEvent onPartUsed_Default;
    bool overwriteOnStage = false;
    UsePartEvent onPartUsed_Staging;

    void OnPartUsed(UsePartData& data);
};

}  // namespace Tavo
