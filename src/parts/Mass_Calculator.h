#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tavo {

class Part;
class PartHolder;

// A rocket's total mass and centre of mass, summed over its parts only when something changed since the
// last read. While the world moves on rails, changes are held back and folded into one sum once
// real-time physics returns.
class Mass_Calculator : public engine::Behaviour {
public:
    engine::Ref<PartHolder> partHolder;

    float GetMass();  // tonnes
    // In the holder's local coordinates; (0, 0) while the total mass is 0.
    engine::Vector2 GetCenterOfMass();

protected:
    void OnStart() override;

private:
    void MarkStale();
    void Recalculate();
    engine::Handler<> StaleHandler();

    bool stale_ = true;
    float mass_ = 0.0f;
    engine::Vector2 centerOfMass_{0.0f, 0.0f};
};

}  // namespace Tavo
