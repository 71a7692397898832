/*
 * Plans and draws the velocity arrows around the player's rocket. Location and map mode events
 * lead to Redraw, which hides both arrows or gathers a Situation from the scene. PlanArrows turns
 * that into directions, lengths and texts without touching the scene, and DrawArrows clamps the
 * result to the safe area and hands it to the two Arrow members. Vectors are computed in world
 * directions and rotated by `turn` just before they become screen directions.
 */
#include "src/world/scene/hud/VelocityArrowDrawer.h"

#include "src/world/scene/hud/ArrowScreenClamp.h"

#include "src/app/Base.h"
#include "src/app/services/CameraManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Handler.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cmath>

namespace Tavo::World {

using engine::Vector2;

namespace {

Vector2 ToScreen(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

constexpr double kQuarterTurn = 1.57079632679489661923;  // rad

float Sign(double value) {
    return value > 0.0 ? 1.0f : (value < 0.0 ? -1.0f : 0.0f);
}

std::string Speed(double metresPerSecond) {
    return Units::FormatSpeed(metresPerSecond, true, false);
}

// The arrow text from a table entry, each value in the drawing colour, the whole a little fainter.
Arrow::TextFunction Framed(TranslationField& (Tavo_Translation::*key)(),
                           std::vector<std::pair<std::string, std::string>> values) {
    // The table key is kept rather than the text, so each draw uses the current translation. The
    // values carry their own colour tag inside the outer one, so with a drawing alpha of 1 they
    // stay at 1 while the words around them get 0.7.
    return [key, values = std::move(values)](engine::Color colour) {
        Tavo_Translation& texts = TranslationState::current();
        InjectedText text((texts.*key)().ToInjected(0));
        for (const auto& [name, value] : values)
            text.InjectText(VelocityArrowDrawer::WrapText(value, VelocityArrowDrawer::kValueTextSize, colour),
                            name);
        engine::Color faint = colour;
        faint.a *= VelocityArrowDrawer::kTextAlpha;
        return VelocityArrowDrawer::WrapText(text.GetText(), VelocityArrowDrawer::kArrowTextSize, faint);
    };
}

}  // namespace

// Logarithmic growth keeps fast arrows on screen: 0.5 gives 1.5, 8 gives 5 and 1024 gives 12. Both
// formulas give 2 at a value of 1, so the length does not jump there. Callers pass magnitudes, as
// a negative value would count as small.
float VelocityArrowDrawer::ArrowSize(double value, bool cutSmall) {
    if (value < 0.1 && cutSmall) return 0.0f;
    if (value < 1.0) return static_cast<float>(value + 1.0);
    return static_cast<float>(std::log2(value) + 2.0);
}

std::string VelocityArrowDrawer::WrapText(const std::string& text, float size, engine::Color colour) {
    return fmt::format("<size={}><color=#{}>{}</color></size>", size, colour.ToHtmlRGBA(), text);
}

bool VelocityArrowDrawer::BelowArrowHeight(const Location& location) {
    const Planet* planet = location.planet.Get();
    if (!planet) return false;
    const double arrowHeight = planet->data.basics.velocityArrowsHeight;
    // NaN marks a planet without an arrow height of its own. The two limits are measured
    // differently, one with Height and the other with TerrainHeight.
    if (std::isnan(arrowHeight)) return location.Height() < planet->data.basics.timewarpHeight;
    return location.TerrainHeight() < arrowHeight;
}

// The cases are tried in order and the first that applies decides: near target, near ground, then
// plain flight. A plan left untouched has `shown` false, so returning early hides its arrow.
VelocityArrowDrawer::Plans VelocityArrowDrawer::PlanArrows(const Situation& s) {
    Plans plans;
    const Location& at = s.location;
    const float R = s.radiusPixels;

    if (s.target) {
        const Double2 dp = at.position - s.target->position;
        const double distance = dp.magnitude();
        // A target farther away is ignored, and the rocket gets the ground or flight arrows
        // instead.
        if (distance < kTargetRange) {
            // With size radii of 5 and 8 the arrows vanish below 33 m. The gap also keeps the
            // distance above zero from here on, so the direction to the target is defined.
            if (distance < s.sizeRadius + s.targetSizeRadius + kDockedGap) return plans;
            const Double2 dv = at.velocity - s.target->velocity;
            const double speed = dv.magnitude();
            // With no relative velocity there is no direction of it: both speeds are 0.
            const Double2 along = speed > 0.0 ? dv / speed : Double2::zero();
            // Points from the rocket to the target, so a positive closing speed means approaching.
            // For a target along +x and a relative velocity of (3, 4), speed is 5, closing is 3
            // and the sideways speed has magnitude 4.
            const Double2 n = (-dp).normalized();
            const Double2 side = n.Rotate(kQuarterTurn);
            const double closing = Double2::Dot(along, n) * speed;
            const double sideSpeed = Double2::Dot(along, side) * speed;

            if (speed > kFastRelative) {
                Plan& x = plans.x;
                // At 32 m/s ArrowSize gives 7, so the length is 42 and the reach is 72 beyond the
                // rocket's radius.
                x.length = ArrowSize(speed, true) * 6.0f;
                x.direction = ToScreen(along.Rotate(s.turn));
                x.reach = R + x.length + 30.0f;
                x.text = Framed(&Tavo_Translation::Relative_Velocity_Arrow, {{"velocity", Speed(speed)}});
                x.shown = true;
                return plans;
            }
            Plan& y = plans.y;
            // A drift under 0.1 m/s gives length 0 and no side arrow. A drift of 4 m/s gives 4 *
            // 10 = 40.
            y.length = ArrowSize(std::abs(sideSpeed), true) * 10.0f;
            if (y.length > 0.0f) {
                y.direction = ToScreen(side.Rotate(s.turn) * Sign(sideSpeed));
                y.reach = R + y.length + 30.0f;
                y.text = Framed(&Tavo_Translation::Side_Velocity_Arrow,
                                {{"velocity", Speed(std::abs(sideSpeed))}});
                y.shown = true;
            }
            Plan& x = plans.x;
            // Small values are not cut here, so this arrow stays visible even at rest, with length
            // 1 * 7 + 20 = 27. It points at the target whether the rocket approaches or recedes;
            // the sign in the text tells which.
            x.length = ArrowSize(std::abs(closing), false) * 7.0f + 20.0f;
            x.direction = ToScreen(n.Rotate(s.turn));
            x.reach = R + x.length + 30.0f;
            x.text = Framed(&Tavo_Translation::Forward_Velocity_Arrow,
                            {{"distance", Units::FormatDistance(distance, true)},
                             {"velocity", (closing > 0.0 ? "+" : "") + Speed(closing)}});
            x.shown = true;
            return plans;
        }
    }

    // The vertical speed is signed, so a falling rocket passes at any speed and only a climb of 25
    // m/s or more goes on to the flight arrow.
    if (!s.spaceCenterPlanet && s.belowArrowHeight && at.VerticalVelocity() < kMaxVerticalSpeed) {
        if (s.landed) return plans;
        // The velocity is turned into screen directions before it is split, so the two arrows lie
        // along the screen's axes even when the camera is rolled.
        const Double2 w = at.velocity.Rotate(s.turn);
        // The plans are held by reference, so the loop writes straight into the result.
        const struct {
            Plan& plan;
            double speed;
            Vector2 direction;
        } axes[] = {{plans.x, w.x, {Sign(w.x), 0.0f}}, {plans.y, w.y, {0.0f, Sign(w.y)}}};
        for (const auto& axis : axes) {
            axis.plan.length = ArrowSize(std::abs(axis.speed), true) * 6.0f;
            // Written as a negation so that a NaN length is skipped as well as 0.
            if (!(axis.plan.length > 0.0f)) continue;
            axis.plan.direction = axis.direction;
            axis.plan.reach = R + axis.plan.length + 50.0f;
            axis.plan.plainText = Speed(std::abs(axis.speed));
            axis.plan.shown = true;
        }
        return plans;
    }

    Plan& x = plans.x;
    // The flight arrow has no label. A speed of 1024 m/s gives a length of 12 * 3 = 36.
    x.length = ArrowSize(at.velocity.magnitude(), true) * 3.0f;
    if (x.length > 0.0f) {
        x.direction = ToScreen(at.velocity.Rotate(s.turn).normalized());
        // Far out on purpose, leaving it to the screen clamp to bring the arrow inside the safe
        // area.
        x.reach = 1000.0f;
        x.plainText.clear();
        x.shown = true;
    }
    return plans;
}

// --- scene -----------------------------------------------------------------------------------------------

void VelocityArrowDrawer::OnStart() {
    subscribed_ = true;
    if (WorldView* view = WorldView::main.Get())
        view->onViewLocationChange_After += engine::Handler<const Location&, const Location&>::Bind(
            this, &VelocityArrowDrawer::OnViewLocationChange);
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() += engine::Handler<>::Bind(this, &VelocityArrowDrawer::OnPlayerChange);
    else
        OnPlayerChange();
    // An open map stops moving the world view, so the view's changes alone would leave the arrows up.
    map_ = Map::manager.Get();
    if (MapManager* map = map_.Get())
        map->mapMode.OnChange() += engine::Handler<>::Bind(this, &VelocityArrowDrawer::OnMapModeChange);
}

void VelocityArrowDrawer::OnDestroy() {
    // Set in OnStart; without it there is nothing to detach.
    if (!subscribed_) return;
    if (WorldView* view = WorldView::main.Get())
        view->onViewLocationChange_After -= engine::Handler<const Location&, const Location&>::Bind(
            this, &VelocityArrowDrawer::OnViewLocationChange);
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() -= engine::Handler<>::Bind(this, &VelocityArrowDrawer::OnPlayerChange);
    // Uses the manager remembered in OnStart, so the handler is taken from the same object it was
    // added to even if Map::manager has changed since.
    if (MapManager* map = map_.Get())
        map->mapMode.OnChange() -= engine::Handler<>::Bind(this, &VelocityArrowDrawer::OnMapModeChange);
}

void VelocityArrowDrawer::OnViewLocationChange(const Location&, const Location& now) {
    Redraw(now);
}

// Only hides. Arrows for a new rocket appear with the next location or map mode event.
void VelocityArrowDrawer::OnPlayerChange() {
    Player* player = PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
    if (!dynamic_cast<Rocket*>(player)) HideBoth();
}

// Closing the map draws the arrows at once from the current view location; opening it makes Redraw
// hide them.
void VelocityArrowDrawer::OnMapModeChange() {
    if (const WorldView* view = WorldView::main.Get())
        Redraw(view->ViewLocation());
    else
        HideBoth();
}

void VelocityArrowDrawer::HideBoth() {
    velocity_X.SetShown(false);
    velocity_Y.SetShown(false);
}

void VelocityArrowDrawer::Redraw(const Location& viewLocation) {
    Player* player = PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
    auto* rocket = dynamic_cast<Rocket*>(player);
    const WorldView* view = WorldView::main.Get();
    const Cameras::CameraManager* camera = view ? view->worldCamera.Get() : nullptr;
    const MapManager* map = Map::manager.Get();
    const bool mapOpen = map && map->mapMode.Value();
    // The distance limit grows with the rocket: a size radius of 5 allows a view distance of up to
    // 350.
    if (!rocket || mapOpen || !view || !camera || !camera->camera ||
        view->viewDistance.Value() > rocket->GetSizeRadius() * 50.0f + 100.0f) {
        HideBoth();
        return;
    }

    const engine::Camera& lens = *camera->camera;
    // Two world points one unit apart give the pixels per world unit. Using the length of the
    // difference keeps the scale right under camera roll: a shift of (8, 6) pixels is a scale of
    // 10, so a radius of 5 covers 50 pixels.
    const engine::Vector3 zero = lens.WorldToScreenPoint({0, 0, 0});
    const engine::Vector3 one = lens.WorldToScreenPoint({1, 0, 0});
    const float scale = std::hypot(one.x - zero.x, one.y - zero.y);

    Situation s;
    s.location = viewLocation;
    s.sizeRadius = rocket->GetSizeRadius();
    s.radiusPixels = s.sizeRadius * scale;
    s.turn = -static_cast<double>(camera->CameraRotationRadians());
    // The target stays unset unless the navigation target is a map rocket whose rocket and
    // location both exist; PlanArrows then skips the relative arrows.
    if (const MapNavigation* navigation = Map::navigation.Get())
        if (auto* target = dynamic_cast<MapRocket*>(navigation->target.Value().Get()))
            if (Rocket* other = target->rocket.Get(); other && other->location) {
                s.target = other->location->Value();
                s.targetSizeRadius = other->GetSizeRadius();
            }
    const Planet* home = Base::planetLoader ? Base::planetLoader->spaceCenter.Planet().Get() : nullptr;
    s.spaceCenterPlanet = viewLocation.planet.Get() == home;
    s.belowArrowHeight = BelowArrowHeight(viewLocation);
    s.landed = rocket->stats && rocket->stats->tracker.landed;

    // The location's position has to be converted to the local frame before the camera can project
    // it.
    const Vector2 local = WorldView::ToLocalPosition(viewLocation.position);
    const engine::Vector3 origin = lens.WorldToScreenPoint({local.x, local.y, 0.0f});
    DrawArrows(PlanArrows(s), {origin.x, origin.y});
}

void VelocityArrowDrawer::DrawArrows(const Plans& plans, Vector2 origin) {
    DrawPlan(velocity_X, plans.x, origin);
    DrawPlan(velocity_Y, plans.y, origin);
}

void VelocityArrowDrawer::DrawPlan(Arrow& arrow, const Plan& plan, Vector2 origin) {
    if (!plan.shown || !safeArea) {
        arrow.SetShown(false);
        return;
    }
    const Vector2 offset{plan.direction.x * plan.reach, plan.direction.y * plan.reach};
    // The function refers to `plan` by reference, and Redraw's plans end with its DrawArrows call,
    // so it must not be called after that.
    arrow.Draw([&plan](engine::Color colour) { return plan.Text(colour); }, plan.length,
               ArrowScreenClamp::Clamp(origin, offset, *safeArea), plan.direction);
}

}  // namespace Tavo::World
