/*
 * Takes the physics step straight from the engine, with no warp factor applied.
 */
#include "src/app/services/WorldTime.h"

#include "engine/core/Time.h"

namespace Tavo {

void WorldTime::OnCreate() {
    main = this;
}

double WorldTime::FixedDeltaTime() const {
    return engine::Time::fixedDeltaTime();
}

}  // namespace Tavo
