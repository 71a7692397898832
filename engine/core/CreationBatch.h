#pragma once
#include "engine/core/Lifecycle.h"

namespace engine {

// While one is alive, components made or activated wait with `OnCreate`/`OnEnable` until the
// outermost batch ends, so a whole tree (a scene, a clone) exists, fields set, before any of it runs.
class CreationBatch {
public:
    CreationBatch() { Lifecycle::BeginCreationBatch(); }
    ~CreationBatch() { Lifecycle::EndCreationBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace engine
