#pragma once
#include "src/foundation/variables/Composed_Float.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// The object's local turn about z follows a computed angle in degrees.
class RotationModule : public engine::Behaviour {
public:
    Variables::Composed_Float rotation;

protected:
    void OnCreate() override;

private:
    void Apply();
};

}  // namespace Tavo
