// Times one frame of 5000 world particles (the world's own simulation in the physics step, the engine's
// ageing in the frame, the quads rebuilt for the camera) beside a plain loop over an array of structs that
// works the same formula and builds the same quads.
#include "src/world/WorldView.h"
#include "src/world_base/WorldParticles.h"
#include "bench/world/CheckedMain.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/ColorGradient.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/particles/ParticleSystemRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector3;

// Used as the effect's capacity, the number emitted and the expected quad count, so the check
// looks for 5000 * 4 = 20000 vertices.
constexpr int kParticles = 5000;
constexpr float kStep = 0.02f;  // s: the frame and the physics step, so each frame has one step
// Goes to the game's component and into PlainFrame's drag factor; the two sides agree only while
// both use the same value.
constexpr float kDrag = 10.0f;
// Fraction of the frame by which PlainFrame's second pass advances: 0.02 * 0.001 = 0.00002 s.
constexpr float kEngineSpeed = 0.001f;

// White to half grey over the lifetime, with alpha falling slowly to 0.8 and then quickly to 0.
// PlainFrame multiplies it with the start colour, so it tints rather than replaces.
engine::ColorGradient Fade() {
    return engine::ColorGradient({{0, engine::Color(1, 1, 1)}, {1, engine::Color(0.5f, 0.5f, 0.5f)}},
                                 {{0, 1}, {0.6f, 0.8f}, {1, 0}});
}
// A factor on the start size, from 1 at birth to 2 at death.
engine::FloatCurve Growth() {
    return engine::FloatCurve({{0, 1, 0, 0}, {1, 2, 0, 0}});
}

// The same particle as the engine's, in a plain array.
struct PlainParticle {
    // Refill fills this struct by position in a braced list, so the order of the fields has to
    // match the order there.
    Vector3 position;
    Vector3 velocity;
    // Degrees, counter-clockwise from the x axis; turned into radians only when the corners are
    // built.
    float rotation;
    Vector3 startSize;
    engine::Color startColor;
    float remainingLifetime;
    float startLifetime;
};

// Dust over Earth, 50 m up, the scene frame moving at 8 m/s.
struct Scene {
    // Declared first, so it is built before the graphics, which needs its engine, and destroyed
    // after everything below.
    engine::HeadlessDriver driver{kStep};
    std::unique_ptr<engine::Graphics> graphics;
    testing::SolarSystem system{testing::EarthAndMoon()};
    WorldView* view = nullptr;
    World::WorldParticles* particles = nullptr;
    engine::ParticleSystemRenderer* renderer = nullptr;
    // The same two curves are assigned to the effect and evaluated by PlainFrame.
    engine::ColorGradient fade = Fade();
    engine::FloatCurve growth = Growth();

    std::vector<PlainParticle> plain;
    // Output of PlainFrame, four entries per particle in each array, rebuilt on every call.
    std::vector<Vector3> vertices;
    std::vector<Vector3> uvs;
    std::vector<engine::Color> colors;

    Scene() {
        engine::Time::SetFixedDeltaTime(kStep);
        graphics = std::make_unique<engine::Graphics>(driver.engine(),
                                                      std::make_unique<engine::HeadlessRenderDevice>());
        auto* camera = engine::SceneObject::Create("Camera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->SetOrthographic(true);
        camera->GetComponent<engine::Camera>()->SetOrthographicSize(1e6f);
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        Planet& earth = system["Earth"];
        // Straight above the planet's centre on the y axis, so gravity here points down along -y.
        view->SetViewLocation(Location(0.0, &earth, Double2(0.0, earth.Radius() + 50.0), Double2()));
        // PlainFrame reads this back as the speed of the frame through the air, which makes dust
        // at rest in the scene feel an 8 m/s wind.
        view->velocityOffset.SetValue(Double2(8.0, 0.0));

        auto* object = engine::SceneObject::Create("Dust");
        auto* effect = object->AddComponent<engine::ParticleSystem>();
        effect->maxParticles = kParticles;
        effect->colorOverLifetime = fade;
        effect->sizeOverLifetime = growth;
        renderer = object->AddComponent<engine::ParticleSystemRenderer>();
        particles = object->AddComponent<World::WorldParticles>();
        particles->effect = effect;
        particles->drag = kDrag;
        driver.Step();  // started: the engine's own speed is now all but 0
        // Filled after that step, so the particles have not yet been moved when the comparison
        // starts.
        Refill();
    }

    // The same 5000 particles in both: long-lived, so none dies while timed.
    void Refill() {
        engine::ParticleSystem& effect = *particles->effect;
        // Emptied first, so a second call starts over with 5000 particles instead of adding to
        // those already there.
        effect.Clear();
        // A fixed seed, so that each refill in a run gives the same particles again.
        engine::Random random(5000);
        for (int i = 0; i < kParticles; ++i) {
            engine::ParticleSystem::EmitParams p;
            p.position = Vector3(random.Range(-20.0f, 20.0f), random.Range(0.0f, 5.0f), 0.0f);
            p.velocity = Vector3(random.Range(-30.0f, 30.0f), random.Range(-5.0f, 20.0f), 0.0f);
            p.rotation = 0.0f;
            const float o = random.Range(0.05f, 0.25f);
            p.startSize = Vector3(o, o, o);
            p.startColor = engine::Color(0.6f, 0.5f, 0.4f, 1.0f);
            // At about 0.02 s a frame, even the shortest of these lives lasts millions of frames.
            p.startLifetime = random.Range(1e5f, 2e5f);
            effect.Emit(p, 1);
        }
        plain.clear();
        // Copied from what the effect holds, not from the random draws, so both sides start from
        // identical values.
        for (const engine::ParticleSystem::Particle& p : std::as_const(effect).particles())
            plain.push_back({p.position, p.velocity, p.rotation, p.startSize, p.startColor,
                             p.remainingLifetime, p.startLifetime});
    }

    // One frame of the game: the physics step simulates, the frame ages, the camera's draw builds quads.
    void GameFrame() { driver.Step(); }

    // The same work on the plain array: gravity, motion, lifetime, drag and heading at the step; ageing
    // and motion at the engine's own speed, dropping the dead; then four corners per particle.
    void PlainFrame() {
        // Density and gravity are taken once a frame at the view's location and shared by all
        // particles, which are tiny distances away compared with the planet's radius.
        const Location& location = view->ViewLocation();
        const Planet& planet = *location.planet;
        const float density = static_cast<float>(planet.GetAtmosphericDensity(location.Height()));
        const Double2 g = planet.GetGravity(location.position);
        const Vector3 gravityStep = Vector3(static_cast<float>(g.x), static_cast<float>(g.y), 0.0f) * kStep;
        const Double2 u = view->velocityOffset.Value();
        const Vector3 air(static_cast<float>(u.x), static_cast<float>(u.y), 0.0f);
        const float dragFactor = kStep * density * kDrag;
        for (PlainParticle& p : plain) {
            // Velocity changes before position, so the move already includes this step's gravity.
            // Swapping the two would shift every particle by gravityStep * kStep and part it from
            // the game's result.
            p.velocity += gravityStep;
            p.position += p.velocity * kStep;
            p.remainingLifetime -= kStep;
            // Velocity relative to the air: a particle moving at (-8, 0) in the scene stands still
            // in the air and gets no drag.
            const Vector3 w = air + p.velocity;
            const float airspeed = w.Magnitude();
            // Keeps the division below away from zero.
            if (airspeed > 0.00001f) {
                // Drag grows with the square of the airspeed but is capped at the airspeed itself,
                // so it can stop a particle in the air but not throw it backwards. With a drag
                // factor of 0.2, 3 m/s loses 1.8 m/s; 10 m/s would lose 20 and is held to 10.
                const float slowing = std::min(dragFactor * w.SqrMagnitude(), airspeed);
                p.velocity -= w * slowing / airspeed;
            }
            // Heading after drag, so the quad points along the velocity that the particle leaves
            // the step with.
            p.rotation = std::atan2(p.velocity.y, p.velocity.x) * 57.29578f;
        }
        const float dt = kStep * kEngineSpeed;
        std::size_t kept = 0;
        for (PlainParticle& p : plain) {
            p.remainingLifetime -= dt;
            if (p.remainingLifetime <= 0.0f) continue;
            p.position += p.velocity * dt;
            // Closes the gaps in place and keeps the order. The write index never passes the read
            // index, so no particle is overwritten before it has been read.
            plain[kept++] = p;
        }
        plain.resize(kept);
        // Clearing keeps the memory, so later frames with no more particles refill the arrays
        // without allocating.
        vertices.clear();
        uvs.clear();
        colors.clear();
        for (const PlainParticle& p : plain) {
            // Share of the life that has passed, 0 at birth and 1 at death, held in range against
            // rounding.
            const float t = std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
            const Vector3 size = p.startSize * growth.Evaluate(t);
            const engine::Color color = p.startColor * fade.Evaluate(t);
            const float hx = size.x * 0.5f;
            const float hy = size.y * 0.5f;
            const float angle = p.rotation * (std::numbers::pi_v<float> / 180.0f);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            // Corners run bottom left, top left, top right, bottom right. The UVs below follow the
            // same order, and the check compares by index, so the engine's mesh must use it too.
            const float cornerX[4] = {-hx, -hx, hx, hx};
            const float cornerY[4] = {-hy, hy, hy, -hy};
            for (int k = 0; k < 4; ++k) {
                // Rotates the corner about the particle's centre. At 90 degrees (c = 0, s = 1) the
                // corner (-hx, -hy) lands at (hy, -hx).
                vertices.emplace_back(p.position.x + cornerX[k] * c - cornerY[k] * s,
                                      p.position.y + cornerX[k] * s + cornerY[k] * c, p.position.z);
                colors.push_back(color);
            }
            uvs.emplace_back(0.0f, 0.0f, 1.0f);
            uvs.emplace_back(0.0f, 1.0f, 1.0f);
            uvs.emplace_back(1.0f, 1.0f, 1.0f);
            uvs.emplace_back(1.0f, 0.0f, 1.0f);
        }
    }
};

// One scene, built on first use and shared by the check and both benchmarks. Each side's particles
// carry on from wherever its last frame left them.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Absolute tolerance of 1e-5 up to a magnitude of 1, relative above it: at 20 m the two may differ
// by 0.0002.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a));
}

// From the same particles, one frame each way gives the same quads and colours.
void CheckSameResults() {
    Scene& scene = TheScene();
    scene.GameFrame();
    scene.PlainFrame();
    const engine::Mesh& mesh = scene.renderer->mesh();
    // The counts are compared first because the loop below uses one index for both sets of arrays.
    if (mesh.vertexCount() != kParticles * 4 || scene.vertices.size() != mesh.vertices().size()) {
        std::fprintf(stderr, "game %d vertices, plain %zu\n", mesh.vertexCount(), scene.vertices.size());
        std::exit(1);
    }
    for (std::size_t i = 0; i < scene.vertices.size(); ++i) {
        const Vector3 a = mesh.vertices()[i];
        const Vector3 b = scene.vertices[i];
        const engine::Color ca = mesh.colors()[i];
        const engine::Color cb = scene.colors[i];
        // Positions and colours went through float arithmetic and get a tolerance; the UVs are
        // plain zeros and ones and must match exactly.
        if (!Near(a.x, b.x) || !Near(a.y, b.y) || !Near(a.z, b.z) || !Near(ca.a, cb.a) || !Near(ca.r, cb.r) ||
            !(mesh.uvs(0)[i] == scene.uvs[i])) {
            std::fprintf(stderr, "vertex %zu: game (%g, %g) plain (%g, %g)\n", i, a.x, a.y, b.x, b.y);
            std::exit(1);
        }
    }
    std::fprintf(stderr, "checked: %d quads the same both ways\n", kParticles);
    // Both sides have moved on by a frame, so they are put back to the seeded start before any
    // timing.
    scene.Refill();
}

void BM_WorldParticlesFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.GameFrame();
        benchmark::DoNotOptimize(scene.renderer->mesh().vertices().data());
    }
    // Makes the report give particles per second, comparable between the two benchmarks.
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_WorldParticlesFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainParticleArrayFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.PlainFrame();
        benchmark::DoNotOptimize(scene.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_PlainParticleArrayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
