#pragma once
#include "src/world/Location.h"
#include "src/world/scene/hud/Arrow.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Tavo {
class MapManager;
}

namespace Tavo::World {

// Up to two labelled arrows around the player's rocket in the world view: its velocity in flight; its
// horizontal and vertical speed near the ground of a planet other than the home planet; or, near a target
// rocket, the closing speed with the distance and the sideways drift (one relative-velocity arrow when
// fast). Redrawn whenever the world view's location or the map mode changes.
class VelocityArrowDrawer : public engine::Behaviour {
public:
    static constexpr double kTargetRange = 10000.0;    // m: a nearer target rocket gives relative arrows
    static constexpr double kFastRelative = 25.0;      // m/s: above, one relative-velocity arrow
    static constexpr double kDockedGap = 20.0;         // m added to both size radii: closer hides the arrows
    static constexpr double kMaxVerticalSpeed = 25.0;  // m/s: climbing faster, no ground arrows
    static constexpr float kValueTextSize = 105, kArrowTextSize = 85;
    static constexpr float kTextAlpha = 0.7f;

    engine::Ref<engine::RectTransform> safeArea;
    Arrow velocity_X, velocity_Y;

    // 0 under 0.1 when `cutSmall`; value + 1 under 1; log2(value) + 2 above.
    static float ArrowSize(double value, bool cutSmall);
    // The text in a size and colour tag.
    static std::string WrapText(const std::string& text, float size, engine::Color colour);

    // What a redraw works from, gathered from the scene.
    struct Situation {
        Location location;  // the world view's
        float sizeRadius = 0;
        // The navigation target when it is a rocket.
        std::optional<Location> target;
        float targetSizeRadius = 0;
        bool spaceCenterPlanet = false;
        bool belowArrowHeight = false;
        bool landed = false;
        float radiusPixels = 0;  // the size radius on screen
        double turn = 0;         // radians from world to screen directions: minus the camera's roll
    };
    // One arrow as drawn: its direction on screen, its length, how far from the origin its tip would go
    // before the screen clamp, and its text.
    struct Plan {
        bool shown = false;
        engine::Vector2 direction;
        float length = 0;
        float reach = 0;
        Arrow::TextFunction text;  // null for a plain text
        // Shown as it is when there is no text function: a function holding a string would cost an
        // allocation every frame.
        std::string plainText;

        std::string Text(engine::Color colour) const { return text ? text(colour) : plainText; }
    };
    struct Plans {
        Plan x, y;
    };
    static Plans PlanArrows(const Situation& situation);

    // The planet's arrow height, over the terrain, or its timewarp height over the radius when it has none.
    static bool BelowArrowHeight(const Location& location);

    // Hides both arrows unless the player is a rocket seen close up with the map closed; otherwise draws
    // what PlanArrows gives.
    void Redraw(const Location& viewLocation);
    // Each planned arrow at its clamped place around the screen point `origin`; the others hidden.
    void DrawArrows(const Plans& plans, engine::Vector2 origin);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnViewLocationChange(const Location& old, const Location& now);
    void OnPlayerChange();
    void OnMapModeChange();
    void HideBoth();
    void DrawPlan(Arrow& arrow, const Plan& plan, engine::Vector2 origin);

    bool subscribed_ = false;
    engine::Ref<MapManager> map_;  // whose map mode the arrows follow
};

}  // namespace Tavo::World
