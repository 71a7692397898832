#pragma once
#include "src/input/InputState.h"
#include "src/input/InputType.h"
#include "src/input/TouchableRef.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace Tavo {

class Touchable;
struct TouchPosition;

// Turns the frame's touches (phones) or mouse buttons and wheel (elsewhere) into events for the
// touchable under each pointer: down, held, first move, long click, up with a click flag, drag and zoom.
// One component of the base scene (Base::inputManager); runs before the screens each frame.
class TouchInputManager : public engine::Behaviour {
public:
    static constexpr float kClickTime = 0.2f;        // unscaled seconds, strictly less
    static constexpr float kLongClickTime = 0.45f;   // unscaled seconds
    static constexpr float kMoveThreshold = 0.006f;  // of (screen width + height) in pixels
    static constexpr int kPhoneSlots = 5;
    static constexpr int kDesktopSlots = 2;

    // Whether the touch path runs (Android and iOS). This build runs the mouse path; tests set it before
    // the manager starts to exercise the phone path.
    static inline bool phonePlatform = false;

    // One-shot: runs at the start of the next frame's input processing, then empties.
    engine::HandlerList<> onReset;

    // By finger id on phones, by mouse button elsewhere; empty slots are unset.
    std::vector<std::optional<InputState>> pointerStates;
    TouchableRef hoveredElement;

    static int GetTouchesCountOnElement(const Touchable* touchable);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    struct DragEntry {
        Touchable* touchable;
        engine::Vector2 sum;
        int count;
    };
    struct PinchEntry {
        Touchable* touchable;
        std::vector<const InputState*> states;
    };

    void TouchPath();
    void MousePath();
    void PointerDown(int slot, InputType type, const TouchPosition& position);
    void PointerHeld(int slot, InputType type, const TouchPosition& position);
    void PointerUp(int slot, InputType type, const TouchPosition& position);
    void DispatchDrag();
    void DispatchPinch();
    void UpdateHover();
    bool MovedFromDown(const InputState& state, engine::Vector2 pixel) const;
    bool LongClickQualifies(InputType type, Touchable* element) const;
    bool HasSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(pointerStates.size()); }

    // Live for one frame; capacity kept.
    std::vector<DragEntry> dragTable_;
    std::vector<PinchEntry> pinchTable_;
    engine::Vector2 hoverMouse_{-1, -1};
    unsigned hoverRegistryVersion_ = 0;
    bool hoverChecked_ = false;
    bool hoverHadElement_ = false;
};

}  // namespace Tavo
