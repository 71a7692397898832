#pragma once
#include "src/input/Pointcast.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

namespace Tavo::testing {

// Input state is process-wide: each test starts from an empty registry, a 1920 x 880 display and real
// time, with the driver's keyboard and pointer attached.
inline void AttachFreshInput(engine::HeadlessDriver& driver) {
    engine::Input::Reset();
    engine::Input::Attach(driver.engine());
    engine::Display::SetSize(1920, 880);
    engine::Time::SetTimeScale(1);
    Pointcast::touchables.clear();
}

// Leaves nothing of a test's input behind for the next one.
inline void DetachInput(engine::HeadlessDriver& driver) {
    engine::Input::Detach(driver.engine());
    engine::Input::Reset();
    Pointcast::touchables.clear();
}

}  // namespace Tavo::testing
