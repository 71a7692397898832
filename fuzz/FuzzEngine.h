#pragma once
#include "engine/testing/HeadlessDriver.h"

namespace Tavo {

// The engine with an empty scene, for targets whose code needs scene objects. Never destroyed: the game's
// own statics go first at exit, and the scene's objects still reach them then.
inline engine::HeadlessDriver& FuzzEngine() {
    static engine::HeadlessDriver& driver = *new engine::HeadlessDriver;
    return driver;
}

}  // namespace Tavo
