#pragma once
#include "src/foundation/variables/Composed_Vector2.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// The object's local scale follows a computed 2D value.
class ScaleModule : public engine::Behaviour {
public:
    Variables::Composed_Vector2 scale;

protected:
    void OnCreate() override;

private:
    void Apply();
};

}  // namespace Tavo
