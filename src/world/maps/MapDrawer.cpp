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

// Placeholders until the map's drawing lands.
void MapDrawer::UpdateAlphaPerDepth() {}
float MapDrawer::GetDepthAlpha(int, int, double, double) {
    return 0.0f;
}
engine::Vector3 MapDrawer::GetPosition(const Location&) {
    return {};
}
engine::Vector3 MapDrawer::GetPosition(const Planet&, Double2) {
    return {};
}
void MapDrawer::DrawPoint(float, engine::Color, engine::Vector3, std::int32_t, bool, std::int32_t) {}
void MapDrawer::DrawPointWithText(float, const std::string&, float, std::int32_t, std::int32_t, engine::Color,
                                  engine::Color, engine::Vector3, engine::Vector2) {}

void MapDrawer::OnCreate() {
    Map::drawer = this;
}

void MapDrawer::OnDestroy() {
    if (Map::drawer.Get() == this) Map::drawer = nullptr;
}

}  // namespace Tavo
