#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {

class Location;
class MapView;
class Planet;

// Draws the map frame: its scale, the fades that every map item uses by view distance, and the alpha of
// orbits by their depth in the planet tree.
class MapDrawer : public engine::Behaviour {
public:
    // In single precision. With a < b the result grows from 0 at a to 1 at b, quadratically; with a > b it
    // grows as x falls from a to b; 0 throughout when a equals b.
    static float GetFadeIn(double x, double a, double b);
    // 1 - GetFadeIn: 1 throughout when a equals b.
    static float GetFadeOut(double x, double a, double b);

    // The alpha of orbits around a body at each orbital depth (0: the root body); follows the view. At
    // least 20 entries, and one for every depth of the loaded system.
    std::vector<float> alphaPerDepth = std::vector<float>(20, 0.0f);
    // Orbits around the view target's planet and deeper are shown, shallower ones hidden; the target's
    // parent body fades in with the view's offset and zoom. Keeps the table when there is no target.
    void UpdateAlphaPerDepth();
    // 1 deeper than `referenceDepth`, 0 shallower; at it, fading in as the view leaves the target's
    // sphere of influence `soi` (m) by `offset` (m from the target) or by zoom (view `distance`, m).
    static float GetDepthAlpha(int depth, int referenceDepth, double soi, double offset, double distance);

    // Map-space position (single precision) of a world position relative to a planet.
    static engine::Vector3 GetPosition(const Location& location);
    static engine::Vector3 GetPosition(const Planet& planet, Double2 position);

    // A dot through the map's label drawer.
    static void DrawPoint(float size, engine::Color color, engine::Vector3 position, std::int32_t priority,
                          bool testOverlap, std::int32_t sortingOrder);
    // A dot and a text beside it on the side `direction` points to, both with overlap tests.
    static void DrawPointWithText(float dotSize, const std::string& text, float fontSize,
                                  std::int32_t priority, std::int32_t sortingOrder, engine::Color dotColor,
                                  engine::Color textColor, engine::Vector3 position,
                                  engine::Vector2 direction);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<MapView> view_;  // whose moves the depth alphas follow
};

}  // namespace Tavo
