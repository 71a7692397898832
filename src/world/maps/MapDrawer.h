#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// Draws the map frame: its scale, the fades that every map item uses by view distance, and the alpha of
// orbits by their depth in the planet tree.
class MapDrawer : public engine::Behaviour {
public:
    // In single precision. With a < b the result grows from 0 at a to 1 at b, quadratically; with a > b it
    // grows as x falls from a to b; 0 throughout when a equals b.
    static float GetFadeIn(double x, double a, double b);
    // 1 - GetFadeIn: 1 throughout when a equals b.
    static float GetFadeOut(double x, double a, double b);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tavo
