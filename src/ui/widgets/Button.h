#pragma once
#include "src/foundation/events/ButtonEvent.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/input/InputKey.h"
#include "src/input/RaycastTarget.h"
#include "src/input/Touchable.h"
#include "src/ui/widgets/ClickSceneEvent.h"
#include "src/ui/widgets/HoldSceneEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace Tavo {

class PointcastArea;

// The game's push button: turns pointer events into press, hold, click, right-click and long-click
// events, shows a pressed look, dims when disabled, plays the click sound and acts as a key.
class Button : public engine::Behaviour, public InputKey, public Touchable, public RaycastTarget {
public:
    static constexpr float kPressedScale = 1.08f;
    static constexpr float kDisabledAlpha = 0.4f;

    // Template fields: the hit rectangle's widening, hit rank and sound.
    bool advancedBorder = false;
    float border = 0, top = 0, bottom = 0, left = 0, right = 0;
    bool skipRaycast = false;
    int layoutPriority = 0;
    HoldSceneEvent holdEvent;
    ClickSceneEvent clickEvent;
    bool noClickSound = false;
    bool keepGlowOnInit = false;

    ButtonEvent<InputStartData> onDown;
    ButtonEvent<InputStayData> onHold;
    ButtonEvent<InputEndData> onUp;
    ButtonEvent<InputEndData> onClick;
    ButtonEvent<InputEndData> onClickDisabled;
    ButtonEvent<InputEndData> onRightClick;
    ButtonEvent<LongClickData> onLongClick;
    ButtonEvent<float> onScroll;
    ButtonEvent<ZoomData> onZoom;

    // onKey while held; onKeyDown and onKeyUp from the press or release until the next frame's input.
    Variables::Bool_Local onKeyDown;
    Variables::Bool_Local onKey;
    Variables::Bool_Local onKeyUp;

    bool isEnabled = true;  // written only by SetEnabled
    engine::Vector2 baseScale{1, 1};

    // Dims or restores the button; it still takes pointer events. Hides Behaviour::SetEnabled: switch the
    // component itself with SetComponentEnabled.
    virtual void SetEnabled(bool enabled);
    void SetComponentEnabled(bool enabled) { engine::Behaviour::SetEnabled(enabled); }

    bool IsKeyDown() const override { return onKeyDown.Value(); }
    bool IsKey() const override { return onKey.Value(); }
    bool IsKeyUp() const override { return onKeyUp.Value(); }

    void OnInputStart(const InputStartData& data) override;
    void OnMouseExit() override {}
    void OnLongClick(const LongClickData& data) override;
    void OnInputStay(const InputStayData& data) override;
    bool PointcastElement(const TouchPosition& position) override;
    void OnMouseEnter() override {}
    void OnDrag(const TouchDelta&) override {}
    void OnZoom(const ZoomData& data) override;
    void OnNotStationary(const NotStationaryData&) override {}
    void OnInputEnd(const InputEndData& data) override;
    std::vector<int> GetPriority() override;

    bool SkipRaycast() const override { return skipRaycast; }
    engine::RectTransform* GetRect() const override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdatePressedLook();
    void PlayClickSound() const;

private:
    void SetForOneFrame(Variables::Bool_Local& flag);

    std::optional<std::vector<engine::Ref<PointcastArea>>> pointcastAreas_;
};

}  // namespace Tavo
