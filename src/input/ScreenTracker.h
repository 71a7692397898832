#pragma once
#include "src/foundation/variables/Vector2_Local.h"
#include "src/input/ScreenOrientation_Local.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Publishes the screen size (pixels) and orientation as observable values, refreshed every frame
// (Base::screenTracker).
class ScreenTracker : public engine::Behaviour {
public:
    Variables::Vector2_Local size;
    Variables::ScreenOrientation_Local orientation;

    bool Portrait() const { return orientation.Value() == engine::ScreenOrientation::Portrait; }

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace Tavo
