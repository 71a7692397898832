#pragma once
#include "src/app/services/Astronauts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The astronaut roster of the open world; `main` is absent in scenes without astronauts, and then nothing
// counts as collected.
class AstronautManager : public engine::Component {
public:
    static inline engine::Ref<AstronautManager> main;

    Astronauts state;

    // The record a flight-scene save stores: the roster and seats shared, the rocks collected. Astronauts
    // outside and planted flags join it with the space walks.
    Astronauts GetAstronautSave_Game() const;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
