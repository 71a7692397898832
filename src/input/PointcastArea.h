#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Limits where the buttons below it can be hit: only inside this object's own rectangle.
class PointcastArea : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> areaRect;

    bool Pointcast(engine::Vector2 screenPoint) const;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
