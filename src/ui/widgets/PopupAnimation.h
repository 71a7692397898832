#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector3.h"

namespace Tavo {

// Grows a popup in by a curve over real time, after an optional delay, and shrinks it away again: a
// closing popup runs its curve backwards and deactivates its object when the time passes below 0.
class PopupAnimation : public engine::Behaviour {
public:
    // Squared length under which `size` counts as unset and is taken from the object's scale.
    static constexpr float kUnsetSqrSize = 9.9999994e-11f;

    // Template fields.
    engine::Vector3 size;      // the full scale
    engine::FloatCurve curve;  // curve time to scale factor
    float popupDelay = 0.0f;   // seconds before the curve starts
    float time = 0.0f;
    bool closing = false;

    // Plays the curve back from its last key, then deactivates the object.
    void Disable();
    // Shows the popup at its end state at once.
    void SkipAnimation();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Step(); }

private:
    void Step();
    void Apply();
};

}  // namespace Tavo
