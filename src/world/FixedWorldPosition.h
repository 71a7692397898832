#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Keeps its object at one global position while the scene origin moves.
class FixedWorldPosition : public engine::Behaviour {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Place();

    Double2 position;  // global
};

}  // namespace Tavo
