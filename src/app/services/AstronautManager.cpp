/*
 * Publishes the roster component as `main` and builds save records from its state.
 */
#include "src/app/services/AstronautManager.h"

namespace Tavo {

Astronauts AstronautManager::GetAstronautSave_Game() const {
    Astronauts save;
    // This copies the shared pointers, not the entries: a later change to an astronaut shows in
    // the returned record too.
    save.astronauts = state.astronauts;
    save.crew_World = state.crew_World;
    save.collectedRocks = state.collectedRocks;
    return save;
}

void AstronautManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
