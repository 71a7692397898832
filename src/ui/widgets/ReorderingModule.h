#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

class Button;
class ReorderingGroup;

// A row of a reorderable list: a long press on its button picks it up, the row then follows the pointer
// under the group's held holder, and releasing the button drops it where the placeholder stands.
class ReorderingModule : public engine::Behaviour {
public:
    engine::Ref<Button> button;
    bool instantPickupOnPC = false;      // kept for the templates; nothing reads it
    engine::Ref<ReorderingGroup> owner;  // set by ReorderingGroup::Add
    engine::RoutineHandle dragRoutine;

    engine::RectTransform* Rect() const;

    // Starts carrying the row, unless its group already carries one.
    void PickUp();
    // Ends the carry; the row returns to the list at the end of the frame. Does nothing when this row is
    // not the one carried, so a release without a long press is harmless.
    void OnDrop();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Carry();
    // Moves the group's scroll element while the row is held near the frame's edges; `speedFactor` ramps
    // in [0, 1], `direction` keeps the last edge's sign while it ramps down.
    void AutoScroll(ReorderingGroup& group, engine::Vector2 rowAt, float& speedFactor,
                    engine::Vector2& direction) const;
};

}  // namespace Tavo
