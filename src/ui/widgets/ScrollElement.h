#pragma once
#include "src/ui/widgets/ClampType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>

namespace engine {
class RectTransform;
}

namespace Tavo {

class Button;
class GameInputScreen;
struct InputStayData;

// Drags its own rectangle inside its parent with rubber-band limits past the ends, spring-back and
// momentum after release. Runs on unscaled time, so it keeps working while the game is paused.
class ScrollElement : public engine::Behaviour {
public:
    // Units of overshoot the rubber band allows past either end.
    static constexpr float kRubberBandUnits = 100;
    // Spring-back smoothing time per kRubberBandUnits of overshoot.
    static constexpr float kSpringTime = 0.25f;
    static constexpr int kResetFrames = 3;

    engine::Ref<Button> button;
    bool horizontal = false;
    bool vertical = true;
    ClampType clampType = ClampType::Mask;
    int border = 0;
    bool resetPositionAtEnable = true;
    engine::Vector2 startPivot{0.5f, 0.5f};
    engine::Vector2 backupPivot{0.5f, 0.5f};
    float momentumDecayTime = 0.1f;  // seconds; 0 or less: no momentum
    // With ClampType::None: where a move from the first local position toward the second may end. Left
    // empty, the element goes anywhere. An axis held short of its target loses its momentum.
    std::function<engine::Vector2(engine::Vector2 from, engine::Vector2 to)> limitMove;

    engine::Vector2 velocity{0, 0};  // parent's local units per second
    int holding = 0;
    int resetFrames = 0;
    float springVelocityX = 0;
    float springVelocityY = 0;

    void RegisterScrolling(Button* source, std::function<bool()> allowDrag = nullptr);
    // Chains onto the screen's existing hooks.
    void RegisterScrolling(GameInputScreen* screen);

    void Drag(engine::Vector2 screenDelta);
    void Drag(const InputStayData& data);
    void DragDirect(engine::Vector2 localDelta);
    void Move(engine::Vector2 localDelta);

    engine::Vector2 PercentPosition();
    void SetPercentPosition(engine::Vector2 percent);
    engine::Vector2 FreeMoveSpace();
    void ResetPosition() { resetFrames = kResetFrames; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void LateUpdate() override;

private:
    engine::RectTransform* Content();
    // Zero when the element has no parent.
    engine::Vector2 FrameSize();
    // Velocity of one drag step; a zero-length frame keeps the last one.
    void SetVelocity(engine::Vector2 localDelta);
    // `percent` on axes with room to move, `backupPivot` on the others.
    engine::Vector2 WithBackup(engine::Vector2 percent, engine::Vector2 free) const;
};

}  // namespace Tavo
