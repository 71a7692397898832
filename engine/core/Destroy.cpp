/*
 * Queues the object with the running engine, or hands it straight to Lifecycle; without an engine,
 * Destroy does nothing.
 */
#include "engine/core/Destroy.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void Destroy(Object* object) {
    if (object && Engine::main()) Engine::main()->QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    Lifecycle::DestroyImmediate(object);
}

}  // namespace engine
