#include "src/world/maps/MapDrawer.h"

#include "src/world/maps/Map.h"

#include <algorithm>

namespace Tavo {

namespace {

float FadeFraction(double x, double a, double b) {
    const float fx = static_cast<float>(x);
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    if (fa == fb) return 0.0f;
    return std::clamp((fx - fa) / (fb - fa), 0.0f, 1.0f);
}

}  // namespace

float MapDrawer::GetFadeIn(double x, double a, double b) {
    const float t = FadeFraction(x, a, b);
    return t * t;
}

float MapDrawer::GetFadeOut(double x, double a, double b) {
    const float t = FadeFraction(x, a, b);
    return 1.0f - t * t;
}

void MapDrawer::OnCreate() {
    Map::drawer = this;
}

void MapDrawer::OnDestroy() {
    if (Map::drawer.Get() == this) Map::drawer = nullptr;
}

}  // namespace Tavo
