#pragma once
#include "src/world/Player_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {
class StagingDrawer;
}

namespace Tavo::World {

class ThrottleDrawer;

// The flight HUD's lower right corner on a phone screen: places the throttle window, the staging window,
// the location text and the staging buttons by orientation and by the height left, and gives the corner
// to the throttle drawer in flight or to the staging drawer while the stages are edited.
class FlightMenuLayout : public engine::Behaviour {
public:
    static inline engine::Ref<FlightMenuLayout> main;

    // Canvas units that assume the corner's design.
    static constexpr float kPortraitTop = -250;
    static constexpr float kCrampedTop = -100;
    static constexpr float kLandscapeTop = -180;
    static constexpr float kThrottleReserve = 65;  // kept free above the throttle window
    static constexpr float kCrampedRatio = 0.9f;
    static constexpr float kPortraitStagingBottom = 144;
    static constexpr float kLandscapeStagingBottom = 71;
    // Right edges of the corner and the staging area: landscape keeps a column for the side buttons.
    static constexpr float kPortraitRight = -24;
    static constexpr float kLandscapeRight = -184;
    // The recover button's upper right corner from the screen's: upright below the map button (110 high at
    // 24 from the top); wide, where the throttle window reaches up there, left of the map button with the
    // corner's top lowered under it.
    static constexpr engine::Vector2 kRecoverPortrait{-24, -150};
    static constexpr float kMapButtonInset = 24, kMapButtonSize = 110;
    // Kept between the location text below the throttle and the staging list over it.
    static constexpr float kGap = 16;
    // Below this the throttle window is too small to use: Recover moves left of the corner instead.
    static constexpr float kMinThrottleScale = 0.6f;
    // Upright, the staging buttons share the bottom row with the controls at its left: on a narrow canvas
    // they shrink to stay clear of them, never below this.
    static constexpr float kMinStagingButtonScale = 0.5f;

    engine::Ref<engine::SceneObject> locationTextBelow;
    engine::Ref<engine::SceneObject> locationTextSide;
    engine::Ref<StagingDrawer> stagingDrawer;
    engine::Ref<ThrottleDrawer> throttleDrawer;
    engine::Ref<engine::SceneObject> openStagingBelow, openStagingSide;
    engine::Ref<engine::SceneObject> closeStagingBelow, closeStagingSide;
    engine::Ref<engine::SceneObject> useStageButtonBelow, useStageButtonSide;
    engine::Ref<engine::RectTransform> bottomRightArea;
    engine::Ref<engine::RectTransform> throttleWindow;
    engine::Ref<engine::RectTransform> stagingArea;
    engine::Ref<engine::RectTransform> stagingWindow;
    // The rightmost of the controls at the bottom row's left (the arrow keys'); may be unset.
    engine::Ref<engine::RectTransform> bottomLeftControls;

    // Recomputes the corner's placement. Virtual so tests can count who asks.
    virtual void UpdateLayout();
    // What the toast must not cover, in screen pixels: the shown windows and buttons of the corner, the
    // recover button and the glyphs of the location texts.
    void ToastKeepClear(std::vector<engine::Rect>& boxes) const;
    void OnPlayerChange(Player_Local::Arg old, Player_Local::Arg next);
    // Shows the staging drawer while the player rocket's stages are edited, else the throttle drawer.
    void ApplyStagingEditMode();

    // Joins the drawers that come with their own templates, before the scene starts: the staging drawer's
    // window is the staging window unless one is set, and the corner's use-stage buttons fire its stages.
    void Attach(ThrottleDrawer* throttle, StagingDrawer* staging);
    // The corner's template under `parent` with the throttle drawer's in its throttle window and `staging`
    // (may be null) moved into its staging area, attached. Null when the corner's template is missing or bad
    // (logged); without the throttle drawer's the corner has none.
    static FlightMenuLayout* MakeCorner(engine::Transform* parent, StagingDrawer* staging);

    // The scale of a throttle window of `windowHeight` in a corner of `areaHeight` with `reserve` kept
    // free: in 0..1, and 1 for a window no taller than its reserve.
    static float ThrottleScale(float areaHeight, float windowHeight, float reserve);
    // The landscape corner is cramped when the throttle window would shrink below 0.9.
    static bool IsCramped(float areaHeight, float windowHeight);

protected:
    void OnCreate() override { main = this; }
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenStaging();
    void CloseStaging();
    bool Editing() const;
    // Beside the map button, or, where lowering the corner under it would shrink the throttle, left of the
    // corner.
    void PlaceRecoverButton(bool portrait, bool besideCorner);
    // The corner's top that keeps the throttle window under the shown recover button on a wide screen.
    static float RecoverTop(bool shown);
    // The staging area's bottom: the layout's own, or above the location text below the throttle where
    // that text reaches into the area.
    void PlaceStagingArea(bool portrait);
    // Upright: the open, use and close staging buttons at the bottom right, shrunk together about the
    // row's right edge where the controls at the left leave less room than they need.
    void PlaceStagingButtonsBelow(bool portrait);

    bool subscribed_ = false;
    // The template's places of the open and close buttons below, from the screen's right edge.
    std::optional<engine::Vector2> openBelowPlace_, closeBelowPlace_;
};

}  // namespace Tavo::World
