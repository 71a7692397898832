#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/ui/widgets/MoveData.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Tavo {

// An animation player: `time` runs towards `targetTime` at one unit per `animationTime` seconds, and every
// change of `time` is applied to the animation elements. The component switches itself off once the time
// has arrived and on again whenever the target changes, so a resting animation costs nothing per frame.
class MoveModule : public engine::Behaviour, public I_InitializePartModule {
public:
    // Template fields. Both times may be bound to part variables, which saves them with the part.
    Variables::Float_Reference time;
    Variables::Float_Reference targetTime;
    float animationTime = 0.0f;  // seconds per unit of time; 0 or less: at once
    bool unscaledTime = false;   // runs on real time, also while the game is paused
    std::vector<MoveData> animationElements;
    bool initialized = false;

    void Activate() { SetTargetTime(1.0f); }
    // To 1 from exactly 0, to 0 from anything else.
    void Toggle() { SetTargetTime(targetTime.Value() == 0.0f ? 1.0f : 0.0f); }
    // Jumps: the elements follow at once, and nothing animates until the target changes.
    void SetTime(float value) { time.SetValue(value); }
    void SetTargetTime(float value) { targetTime.SetValue(value); }

    // After the part's saved state: the modules that place the part go first.
    std::int32_t Priority() const override { return 0; }
    void Initialize() override { StartUp(); }

    // Every element at the current time.
    void ApplyElements();

protected:
    void OnCreate() override { StartUp(); }
    void Update() override;

private:
    void StartUp();
    void Wake() { SetEnabled(true); }
};

}  // namespace Tavo
