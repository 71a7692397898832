#pragma once
#include "src/world/Location.h"
#include "src/world/scene/hud/AngleInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class RectTransform;
class SceneObject;
}

namespace Tavo {
class Planet;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The height (or distance to a nearby target rocket) and speed readouts beside the throttle, and during an
// ascent from Earth the pitch with a suggested gravity-turn angle. Refreshed every frame.
class FlightInfoDrawer : public engine::Behaviour {
public:
    static inline engine::Ref<FlightInfoDrawer> main;
    static constexpr double kRelativeRange = 10000.0;  // m: a nearer target rocket gives relative readouts
    static constexpr double kTerrainHeightBelow = 2000.0;  // m over the terrain
    static constexpr double kSeaHeightBelow = 500.0;       // m over the radius
    static constexpr double kMinClimbSpeed = 5.0;          // m/s upwards for the ascent readout
    static constexpr double kSnapAngle = 2.5;              // degrees

    // The two copies always carry the same string: one below the throttle, one beside it.
    engine::Ref<TextAdapter> heightText, velocityText, heightTextSide, velocityTextSide;
    engine::Ref<TextAdapter> angleText;                   // its parent shows only while an angle applies
    engine::Ref<TextAdapter> heightTitle, velocityTitle;  // not written here
    // The ascent readout's picture, placed with the angle's row for the screen's orientation.
    engine::Ref<engine::RectTransform> turnIndicator;
    // Replaced every frame; empty before the first.
    std::optional<AngleInfo> currentAngleInfo;

    struct Readouts {
        std::string height;  // or the distance to the target
        std::string speed;
    };
    // The texts for `location`, relative to `target` when it is given and nearer than the range.
    static Readouts ReadoutsFor(const Location& location, const Location* target, bool portrait);
    // The same into kept texts, reusing their storage.
    static void ReadoutsFor(const Location& location, const Location* target, bool portrait, Readouts& out);
    // Near the ground the readout gives the height over the terrain instead of over the radius.
    static bool UsesTerrainHeight(double terrainHeight, double height) {
        return terrainHeight < kTerrainHeightBelow || height < kSeaHeightBelow;
    }
    // The ascent computation for the current player.
    static AngleInfo GetAngleInfo();
    // The ascent rule for a rocket leaning `rotation` degrees (its map heading) at `location` on a path
    // around `planet` reaching `apoapsis` m from the centre; `heightScale` is the difficulty's atmosphere
    // height scale for that planet.
    static AngleInfo AngleFor(const Planet& planet, double apoapsis, const Location& location,
                              double rotation, double heightScale);
    // The suggestion for a scaled apoapsis height (m over the radius, divided by 1.1).
    static double TargetAngle(double scaledHeight, double heightScale);
    static std::string AngleText(const AngleInfo& info, bool portrait);
    static void AngleText(const AngleInfo& info, bool portrait, std::string& out);

protected:
    void OnCreate() override { main = this; }
    void Update() override;

private:
    static void Write(TextAdapter* text, const std::string& value);
    // A tall screen has no room for the angle's row beside the picture between the rocket's panel and
    // the map button: there the row goes under the picture, narrower, its text in three lines. A wide
    // one keeps the row beside the picture and low enough to clear the throttle below.
    void PlaceAngleReadout(bool portrait);

    // Refilled every frame.
    Readouts readouts_;
    std::string angleText_;
    std::optional<bool> placedPortrait_;
};

}  // namespace Tavo::World
