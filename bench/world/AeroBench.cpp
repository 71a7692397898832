// One re-entry physics step of a 100-part rocket (a 10 × 10 grid of 1 m squares falling straight down at
// 1.9 km/s, 20 km above the fixture Earth): its drag edges, the exposure sweep, drag and heating through
// the game's aero, beside the same formula on flat arrays (edges from the squares' corners, exposure by
// subtracting what higher edges cover, the same drag and heating sums). Checked equal once: the force, its
// point and every part's temperature. No flame meshes on either side.
#include "bench/world/CheckedMain.h"
#include "src/parts/Part.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/world/aero/AeroFormula.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/WorldLocation.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/SeparatorRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Game assembles a rocket whose StepAero runs one aero update on demand, and Flat computes the
// same update from plain vectors filled by MakeFlat. Flat::Step turns the squares into the flow
// frame, keeps the edges that face the flow, cuts away covered stretches, then sums drag and warms
// parts from the pieces left. Check runs one step of each from the same start and ends the program
// if they differ. Flat's temperatures carry over from step to step.
constexpr int kSide = 10;
constexpr float kStep = 0.02f;
constexpr float kMass = 20.0f;

// Opens the physics update to direct calls and notes the force and point it applies, while still
// passing them on to the base class.
class StepAero final : public World::Drag::Aero_Rocket {
public:
    Vector2 force;
    Vector2 point;
    void Step() { PhysicsUpdate(); }
    // Simulated, without a physics component to say so.
    bool PhysicsMode() const override { return true; }
    void ApplyForceAtPoint(Vector2 f, Vector2 p) override {
        force = f;
        point = p;
        Aero_Rocket::ApplyForceAtPoint(f, p);
    }
};

struct Game {
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem system{testing::EarthAndMoon()};
    testing::StandInRockets rockets;
    std::vector<Part*> parts;
    Rocket* rocket = nullptr;
    StepAero* aero = nullptr;
    engine::RigidBody* body = nullptr;

    Game() {
        for (int i = 0; i < kSide * kSide; ++i) {
            Part* part = testing::StandInRockets::MakePart("Square");
            part->transform()->SetLocalPosition(
                {static_cast<float>(i % kSide), static_cast<float>(i / kSide), 0});
            auto* surfaces = part->sceneObject()->AddComponent<testing::GivenSurfaces>();
            // The square reaches from -0.5 to 0.5 across and from 0 to 1 up, with its origin at
            // the middle of the bottom edge. Flat's kCorners repeats these points in this order
            // and has to follow any change.
            surfaces->SetSurfaces({std::make_shared<const Surfaces>(
                std::vector<Vector2>{{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}, part->transform(),
                true)});
            parts.push_back(part);
        }
        rocket = rockets.MakeRocket(parts, {});
        body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
        body->SetMass(kMass);
        body->SetCenterOfMass({4.5f, 4.5f});
        rocket->rb2d = body;
        rocket->location = rocket->sceneObject()->AddComponent<WorldLocation>();
        aero = rocket->sceneObject()->AddComponent<StepAero>();
        auto* heating = rocket->sceneObject()->AddComponent<World::Drag::HeatManager>();
        aero->heatManager = heating;
        aero->rocket = rocket;
        // Switched off so that the engine's own frames leave the aero alone and updates come from
        // StepAero::Step.
        aero->SetEnabled(false);
        rocket->aero = aero;
        Planet& earth = system["Earth"];
        rocket->location->SetValue(
            Location(&earth, Double2(0.0, earth.Radius() + 20000.0), Double2(0.0, -1900.0)));
        driver.Step();
    }
};

// The same step over flat arrays: square corners, edges, exposure, drag sums and heating.
struct Flat {
    std::vector<Vector2> centres;  // per part, its origin in the scene
    std::vector<float> temperature;
    std::vector<float> exposedWidth;
    // The step that last warmed the part. MakeFlat's -1 can't match, because step is already 1 at
    // the first comparison.
    std::vector<int> lastStep;
    // Edges facing the flow, in the flow frame.
    std::vector<Line2> edges;
    std::vector<int> owner;
    std::vector<Line2> pieces;
    std::vector<int> pieceOwner;
    // Points to a planet in the Game's system, so a Flat must not outlive the Game it was made
    // from.
    Location location;
    Vector2 centreOfMass;
    Vector2 force;
    Vector2 point;
    int step = 0;

    void Step() {
        ++step;
        const double speed = location.velocity.magnitude();
        const double density = location.planet->GetAtmosphericDensity(location.Height());
        const World::Drag::AeroFormula::Result air = World::Drag::AeroFormula::Tuned().Compute(
            speed, location.VerticalVelocity(), density, 1.0f, 0.5f);
        // The turn from straight up to the direction of flight. Falling straight down has the
        // angle -π/2, so d is -π, and turning by -d makes the velocity point to +y.
        const float d = static_cast<float>(location.velocity.AngleRadians()) - 1.5707964f;
        const Matrix2x2 toFlow = Matrix2x2::FromAngle(-d);
        const Matrix2x2 back = Matrix2x2::FromAngle(d);
        static constexpr Vector2 kCorners[4] = {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}};
        edges.clear();
        owner.clear();
        for (std::size_t p = 0; p < centres.size(); ++p) {
            Vector2 corner[4];
            for (int k = 0; k < 4; ++k) corner[k] = Matrix2x2::Multiply(toFlow, centres[p] + kCorners[k]);
            for (int k = 0; k < 4; ++k) {
                const Vector2 a = corner[k];
                const Vector2 b = corner[(k + 1) % 4];
                // The corners run clockwise, so an edge going towards greater x has its square
                // below it and faces the flow. Here these are the squares' bottoms, turned to the
                // top.
                if (b.x > a.x) {
                    edges.emplace_back(a, b);
                    owner.push_back(static_cast<int>(p));
                }
            }
        }
        // What no edge more than 0.001 higher covers.
        pieces.clear();
        pieceOwner.clear();
        for (std::size_t i = 0; i < edges.size(); ++i) {
            std::vector<std::pair<float, float>> open = {{edges[i].start.x, edges[i].end.x}};
            const float y = (edges[i].start.y + edges[i].end.y) / 2;
            for (std::size_t j = 0; j < edges.size() && !open.empty(); ++j) {
                // Heights are compared at the edges' middles. The 0.001 keeps edges at one height,
                // such as neighbours in a row, from covering each other through rounding.
                if (j == i || (edges[j].start.y + edges[j].end.y) / 2 <= y + 0.001f) continue;
                std::vector<std::pair<float, float>> next;
                for (const auto& [x0, x1] : open) {
                    if (edges[j].end.x <= x0 || edges[j].start.x >= x1) {
                        next.emplace_back(x0, x1);
                        continue;
                    }
                    // Up to two remainders: 0 to 1 covered from 0.3 to 0.6 leaves 0 to 0.3 and 0.6
                    // to 1, while full cover leaves none.
                    if (edges[j].start.x > x0) next.emplace_back(x0, edges[j].start.x);
                    if (edges[j].end.x < x1) next.emplace_back(edges[j].end.x, x1);
                }
                open = std::move(next);
            }
            for (const auto& [x0, x1] : open) {
                pieces.emplace_back(edges[i].ClampedPointAtX(x0), edges[i].ClampedPointAtX(x1));
                pieceOwner.push_back(owner[i]);
            }
        }
        float area = 0;
        Vector2 sum;
        for (const Line2& piece : pieces) {
            const float w = piece.end.x - piece.start.x;
            // Drops slivers, such as rounding in the turn can leave of upright sides. NaN fails
            // the test too.
            if (!(w >= 0.01f)) continue;
            const float h = std::abs(piece.end.y - piece.start.y);
            // Slope lowers a piece's share: 1 wide and flat counts 1, while 1 wide and 1 high
            // counts 1 / 2 = 0.5. The ten exposed bottoms give about 10.
            const float c = w * w / (w + h);
            area += c;
            sum += (piece.start + piece.end) * c;
        }
        // start + end is twice a midpoint, hence the 2. With no exposed area the zero vector
        // avoids a division by zero.
        const Vector2 centre = area > 0 ? Matrix2x2::Multiply(back, sum / (2 * area)) : Vector2();
        const float dragFactor = area * 1.5f * static_cast<float>(location.velocity.sqrMagnitude());
        // A fifth of the way from the centre of mass to the centre of drag: an offset of 4.5
        // shrinks to 0.9.
        point = centreOfMass + (centre - centreOfMass) * 0.2f;
        const Vector2 v = location.velocity.ToVector2();
        force = -(v / v.Magnitude()) * (dragFactor * static_cast<float>(density));

        // Heat: flat pieces wider than 0.1 (the squares' bottoms have no steps to trim).
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Widths are totalled per part in a pass of their own, because warming needs the full
            // sum at the part's first piece.
            const float w = pieces[i].end.x - pieces[i].start.x;
            const float h = pieces[i].end.y - pieces[i].start.y;
            if (std::abs(h / w) < 5.0f && w > 0.1f)
                exposedWidth[static_cast<std::size_t>(pieceOwner[i])] += w;
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::size_t p = static_cast<std::size_t>(pieceOwner[i]);
            const float w = pieces[i].end.x - pieces[i].start.x;
            const float h = pieces[i].end.y - pieces[i].start.y;
            // A part with several pieces is warmed at most once per step.
            if (!(std::abs(h / w) < 5.0f && w > 0.1f) || lastStep[p] == step) continue;
            // Minus infinity marks a part not yet heated; adding to it would never give a finite
            // temperature.
            if (temperature[p] == -std::numeric_limits<float>::infinity()) temperature[p] = 0;
            const float difference = air.temperature - temperature[p];
            if (difference <= 0) continue;
            const float k = std::log10(exposedWidth[p] + 1.0f) + 1.0f;
            // Linear below 1000 and quadratic from there, meeting at 1000: a difference of 500
            // gives 500, and 2000 gives 4000.
            const float f = difference < 1000.0f ? difference : difference * difference / 1000.0f;
            temperature[p] += 0.02f * kStep * k * f;
            lastStep[p] = step;
        }
        // The totals are added to, so they have to be zero when the next step begins.
        std::fill(exposedWidth.begin(), exposedWidth.end(), 0.0f);
    }
};

// Takes positions, location and centre of mass as they are now and marks the parts as unheated, so
// it belongs before the game's first aero step.
Flat MakeFlat(const Game& game) {
    Flat flat;
    for (Part* part : game.parts) {
        const engine::Vector3 p = part->transform()->position();
        flat.centres.emplace_back(p.x, p.y);
    }
    flat.temperature.assign(game.parts.size(), -std::numeric_limits<float>::infinity());
    flat.exposedWidth.assign(game.parts.size(), 0.0f);
    flat.lastStep.assign(game.parts.size(), -1);
    flat.location = game.rocket->location->Value();
    flat.centreOfMass = game.body->worldCenterOfMass();
    return flat;
}

// The tolerance is 0.0001 up to a size of 1 and relative to b above it: 5000 allows 0.5.
bool Close(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b));
}

void Check() {
    Game game;
    Flat flat = MakeFlat(game);
    game.aero->Step();
    flat.Step();
    bool same = Close(game.aero->force.x, flat.force.x) && Close(game.aero->force.y, flat.force.y) &&
                Close(game.aero->point.x, flat.point.x) && Close(game.aero->point.y, flat.point.y);
    int warm = 0;
    for (std::size_t i = 0; i < game.parts.size(); ++i) {
        const float ours = game.parts[i]->Temperature();
        const float theirs = flat.temperature[i];
        if (std::isfinite(ours)) ++warm;
        // Equality comes first for parts unheated on both sides: minus infinity less itself is
        // NaN, which Close rejects.
        same = same && (ours == theirs || Close(ours, theirs));
    }
    // Ten warm parts are expected, the bottom row, which covers the rows above it. Drag on a
    // falling rocket has to point up.
    if (!same || warm != kSide || !(flat.force.y > 0)) {
        std::fprintf(stderr, "aero step differs: force (%g, %g) vs (%g, %g), %d warm parts\n",
                     game.aero->force.x, game.aero->force.y, flat.force.x, flat.force.y, warm);
        std::exit(1);
    }
}

void GameAeroStep(benchmark::State& state) {
    // Built outside the timed loop, which doesn't step the engine, so the time is that of the aero
    // update.
    Game game;
    for (auto _ : state) {
        game.aero->Step();
        benchmark::DoNotOptimize(game.aero->force);
    }
}

void FlatArraysStep(benchmark::State& state) {
    Game game;
    Flat flat = MakeFlat(game);
    for (auto _ : state) {
        flat.Step();
        benchmark::DoNotOptimize(flat.force);
    }
}

BENCHMARK(GameAeroStep);
BENCHMARK(FlatArraysStep);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
