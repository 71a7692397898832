/*
 * Creates the "Test" scene in engine_, which must be declared before scene_.
 */
#include "engine/testing/HeadlessDriver.h"

#include "engine/core/Scene.h"

namespace engine {

HeadlessDriver::HeadlessDriver(float frameDelta)
    : scene_(&engine_.scenes().CreateScene("Test")), frameDelta_(frameDelta) {}

}  // namespace engine
