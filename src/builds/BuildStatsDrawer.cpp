/*
 * Part changes only enable this component; the end-of-frame pass disables it again and recomputes
 * every figure from the holder's parts. The recompute sums the masses, snapshots the parts'
 * collider polygons into blockers_, then tests a line behind each engine and booster against that
 * snapshot. Nothing is adjusted incrementally, so the result depends only on the parts as they
 * stand when the pass runs.
 */
#include "src/builds/BuildStatsDrawer.h"

#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/translations/TextLines.h"

#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tavo {

namespace {

// Grows both the blockers' boxes and the exhaust's box, so a perfectly vertical exhaust still has
// an area with width. It only affects the quick rejection; the polygon test decides.
constexpr float kBoundsMargin = 1.0f;
constexpr float kBlockTolerance = -0.1f;

engine::Vector2 ToVector2(const engine::Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

// Built afresh for every += and -=, so removal relies on handlers bound to the same object and
// method comparing equal.
engine::Handler<> BuildStatsDrawer::DirtyHandler() {
    return engine::Handler<>::Bind(this, &BuildStatsDrawer::MarkDirty);
}

void BuildStatsDrawer::OnStart() {
    if (PartHolder* holder = partHolder.Get()) {
        holder->TrackParts(
            [this](Part* part) {
                part->mass.OnChange() += DirtyHandler();
                part->centerOfMass.OnChange() += DirtyHandler();
                MarkDirty();
            },
            // Released with the part, so a part taken away no longer wakes the numbers.
            [this](Part* part) {
                part->mass.OnChange() -= DirtyHandler();
                part->centerOfMass.OnChange() -= DirtyHandler();
            },
            [this] { MarkDirty(); });
    }
    // Needed without a holder too: the first pass then writes zeros to the label.
    MarkDirty();
}

void BuildStatsDrawer::MarkDirty() {
    SetEnabled(true);
}

void BuildStatsDrawer::OnFrameEnd() {
    // Disabled before the work, so a change raised during UpdateStats enables the component again
    // instead of being lost.
    SetEnabled(false);
    UpdateStats();
}

void BuildStatsDrawer::UpdateStats() {
    mass = 0.0f;
    if (PartHolder* holder = partHolder.Get())
        for (Part* part : holder->parts) mass += part->mass.Value();
    thrust = CalculateThrust();
    // A build without mass shows 0 rather than dividing by zero; thrust 300 over mass 100 gives 3.
    TWR = mass > 0.0f ? thrust / mass : 0.0f;
    if (engine::TextLabel* label = stats.Get()) {
        const std::array<std::string, 3> lines{Units::FormatMass(mass, false, 2), Units::FormatThrust(thrust),
                                               Units::FormatThrustToWeight(TWR)};
        TextLines::SetLines(*label, lines);
    }
}

// Collects the polygons once per computation, so the exhaust tests need not rebuild them for each
// engine.
void BuildStatsDrawer::BuildBlockers(PartHolder& holder) {
    blockers_.clear();
    blockers_.reserve(holder.parts.size());
    for (Part* part : holder.parts) {
        Blocker& blocker = blockers_.emplace_back(Blocker{part, part->GetBuildColliderPolygons(false), {}});
        bool any = false;
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        for (const ConvexPolygon& piece : blocker.pieces)
            for (const engine::Vector2& point : piece.vertices()) {
                // The first point seeds the box. Starting from the zeros would stretch it to the
                // origin: points from x 5 to 7 would give 0 to 7.
                if (!any) {
                    xMin = xMax = point.x;
                    yMin = yMax = point.y;
                    any = true;
                    continue;
                }
                xMin = std::min(xMin, point.x);
                xMax = std::max(xMax, point.x);
                yMin = std::min(yMin, point.y);
                yMax = std::max(yMax, point.y);
            }
        // A part without vertices keeps empty bounds, and ExhaustIsFree skips it.
        if (any)
            blocker.bounds = engine::Rect::MinMaxRect(xMin - kBoundsMargin, yMin - kBoundsMargin,
                                                      xMax + kBoundsMargin, yMax + kBoundsMargin);
    }
}

float BuildStatsDrawer::CalculateThrust() {
    PartHolder* holder = partHolder.Get();
    if (!holder) return 0.0f;
    // Must come before the tests below, which read blockers_ and would otherwise see the previous
    // computation's parts.
    BuildBlockers(*holder);
    float total = 0.0f;
    for (Part* part : holder->parts)
        for (EngineModule* engine : part->GetModules<EngineModule>())
            if (ExhaustIsFree(part, *engine->transform(), engine->thrustNormal.Value(),
                              engine->thrustPosition.Value()))
                total += engine->thrust.Value();
    for (Part* part : holder->parts)
        for (BoosterModule* booster : part->GetModules<BoosterModule>()) {
            // The vector holds both direction and strength: (3, 4) counts as a thrust of 5.
            const engine::Vector2 vector = booster->thrustVector.Value();
            if (ExhaustIsFree(part, *booster->transform(), vector, booster->thrustPosition.Value()))
                total += vector.Magnitude();
        }
    return total;
}

bool BuildStatsDrawer::ExhaustIsFree(const Part* owner, const engine::Transform& transform,
                                     engine::Vector2 direction, engine::Vector2 origin) const {
    // Normalized after the transform, so the part's scale does not change the exhaust's length.
    const engine::Vector2 d =
        ToVector2(transform.TransformDirection({direction.x, direction.y, 0.0f})).Normalized();
    const engine::Vector2 p = ToVector2(transform.TransformPoint({origin.x, origin.y, 0.0f}));
    // Exhaust leaves against the thrust: direction (0, 1) at the origin gives (0, -10), and an
    // area from (-1, -11) to (1, 1).
    const engine::Vector2 exhaust = d * -kExhaustLength;
    const engine::Vector2 end = p + exhaust;
    const engine::Rect area =
        engine::Rect::MinMaxRect(std::min(p.x, end.x) - kBoundsMargin, std::min(p.y, end.y) - kBoundsMargin,
                                 std::max(p.x, end.x) + kBoundsMargin, std::max(p.y, end.y) + kBoundsMargin);
    for (const Blocker& blocker : blockers_) {
        // The cheap checks come first, and a part never blocks its own exhaust.
        if (!blocker.bounds || !blocker.bounds->Overlaps(area) || blocker.part == owner) continue;
        if (Polygon::Intersect(p, exhaust, blocker.pieces, kBlockTolerance)) return false;
    }
    return true;
}

}  // namespace Tavo
