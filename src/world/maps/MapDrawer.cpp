/*
 * Keeps the table of orbit opacities in step with the map view, and offers static helpers that
 * turn world positions into map positions and draw dots with labels. OnStart ties
 * UpdateAlphaPerDepth to the view's position and zoom, so a change of either rebuilds the table
 * from the current target; OnDestroy unties the same view. The helpers keep no state of their own:
 * they read the planets' map holders and the element drawer published in Map.
 */
#include "src/world/maps/MapDrawer.h"

#include "src/world/Location.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include "engine/core/Handler.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstddef>

namespace Tavo {

namespace {

constexpr std::size_t kMinDepths = 20;
constexpr const char* kDot = "\u25CF";  // DejaVu Sans has it

// Dividing by the signed difference lets one formula serve both directions: x = 5 from a = 6 to b
// = 4 gives -1 / -2 = 0.5. The equality test comes after the narrowing, because two different
// doubles can become the same float and would then divide by zero.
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

void MapDrawer::UpdateAlphaPerDepth() {
    // Until OnStart has stored a view, a direct call works with the one in Map.
    const MapView* view = view_ ? view_.Get() : Map::view.Get();
    const SelectableObject* target = view ? view->target.Value().Get() : nullptr;
    if (!target) return;
    double soi = 0.0;
    Double2 offset = view->position.Value();
    int referenceDepth = 0;
    if (const auto* planet = dynamic_cast<const MapPlanet*>(target)) {
        if (!planet->planet) return;
        soi = planet->planet->SOI;
        // For a moon at depth 2 the reference is 1: entries from 2 up are opaque, entry 1 fades
        // and entry 0 is hidden. For the root at depth 0 it is -1, so the whole table becomes 1.
        referenceDepth = target->OrbitDepth() - 1;
    } else {
        const Location location = target->Location();
        if (!location.planet) return;
        soi = location.planet->SOI;
        // The view's position counts from the target, so the target's own place is added to get
        // the distance from the planet's centre, which is what the planet's SOI is compared with.
        offset = location.position + offset;
        // A craft's depth is its planet's + 1: this is again the depth of the body its planet orbits.
        referenceDepth = target->OrbitDepth() - 2;
    }
    // A system deeper than the table gets entries for its deepest bodies too.
    int deepest = 0;
    if (const SolarSystemLoader* loader = Base::planetLoader.Get())
        for (const auto& [name, planet] : loader->planets)
            if (planet) deepest = std::max(deepest, planet->orbitalDepth);
    // Depths count from 0, hence the + 1: a deepest body at depth 25 needs 26 entries, while a
    // shallow system keeps 20.
    const std::size_t size = std::max<std::size_t>(kMinDepths, static_cast<std::size_t>(deepest) + 1);
    alphaPerDepth.resize(size, 0.0f);
    const double distance = view->distance.Value();
    const double offsetLength = offset.magnitude();
    for (std::size_t d = 0; d < size; ++d)
        alphaPerDepth[d] = GetDepthAlpha(static_cast<int>(d), referenceDepth, soi, offsetLength, distance);
}

float MapDrawer::GetDepthAlpha(int depth, int referenceDepth, double soi, double offset, double distance) {
    if (depth > referenceDepth) return 1.0f;
    if (depth < referenceDepth) return 0.0f;
    // Either cause is enough, so the larger fade wins. With soi = 1000, offset = 1750 and distance
    // = 0, the first fade is 0.5 squared = 0.25, the second 0, and the alpha 0.25.
    return std::max(GetFadeIn(offset, 1.5 * soi, 2.0 * soi), GetFadeIn(distance, 4.5 * soi, 6.0 * soi));
}

engine::Vector3 MapDrawer::GetPosition(const Location& location) {
    if (!location.planet) {
        const Double2 p = location.position / 1000.0;
        return {static_cast<float>(p.x), static_cast<float>(p.y), 0.0f};
    }
    return GetPosition(*location.planet, location.position);
}

engine::Vector3 MapDrawer::GetPosition(const Planet& planet, Double2 position) {
    // Holders move with the map camera, so a result goes stale once
    // MapEnvironment::PositionPlanets has run again. Without a holder the result is relative to
    // the planet alone.
    const engine::Vector3 holder = planet.mapHolder ? planet.mapHolder->position() : engine::Vector3::Zero();
    const Double2 p = position / 1000.0;
    return holder + engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

void MapDrawer::DrawPoint(float size, engine::Color color, engine::Vector3 position, std::int32_t priority,
                          bool testOverlap, std::int32_t sortingOrder) {
    World::ElementDrawer* labels = Map::elementDrawer.Get();
    if (!labels) return;
    labels->DrawTextElement(kDot, engine::Vector2::Zero(), size, color, {position.x, position.y}, priority,
                            testOverlap, sortingOrder);
}

void MapDrawer::DrawPointWithText(float dotSize, const std::string& text, float fontSize,
                                  std::int32_t priority, std::int32_t sortingOrder, engine::Color dotColor,
                                  engine::Color textColor, engine::Vector3 position,
                                  engine::Vector2 direction) {
    World::ElementDrawer* labels = Map::elementDrawer.Get();
    if (!labels) return;
    const engine::Vector2 at{position.x, position.y};
    labels->DrawTextElement(kDot, engine::Vector2::Zero(), dotSize, dotColor, at, priority, true,
                            sortingOrder);
    labels->DrawTextElement(text, direction, fontSize, textColor, at, priority, true, sortingOrder);
}

void MapDrawer::OnCreate() {
    Map::drawer = this;
}

void MapDrawer::OnStart() {
    // Subscribing computes the table for the view as it is.
    view_ = Map::view;
    if (MapView* view = view_.Get()) {
        view->position.OnChange() += engine::Handler<>::Bind(this, &MapDrawer::UpdateAlphaPerDepth);
        view->distance.OnChange() += engine::Handler<>::Bind(this, &MapDrawer::UpdateAlphaPerDepth);
    }
}

void MapDrawer::OnDestroy() {
    // The stored view is used, not Map::view, which may name another one by now: the handlers must
    // leave the view they were added to.
    if (MapView* view = view_.Get()) {
        view->position.OnChange() -= engine::Handler<>::Bind(this, &MapDrawer::UpdateAlphaPerDepth);
        view->distance.OnChange() -= engine::Handler<>::Bind(this, &MapDrawer::UpdateAlphaPerDepth);
    }
    view_ = nullptr;
    // Cleared only while it still names this drawer, so a successor that has already registered
    // stays in place.
    if (Map::drawer.Get() == this) Map::drawer = nullptr;
}

}  // namespace Tavo
