/*
 * Passes changes of the enabled flag to Lifecycle and routines to the engine's runner, with this
 * behaviour as their owner. The routine calls use Engine::main() unchecked, so an engine must
 * exist.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Lifecycle::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && sceneObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // The enabled flag is not asked: a disabled behaviour on an active object can start routines.
    if (!sceneObject()->activeInHierarchy() || IsDestroying()) {
        Log::Warning("A routine cannot start on '" + sceneObject()->name() + "': the object is inactive");
        return {};
    }
    return Engine::main()->routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::main()->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Engine::main()->routines().StopAllOwnedBy(this);
}

}  // namespace engine
