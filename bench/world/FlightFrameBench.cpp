// Whole frames of the flight scene with a large rocket: the scene built headless from its template over
// the built-in solar system, a generated rocket of N parts of the game's own templates spawned on the pad
// and joined as the spawner joins them, its first stage lit at full throttle, the HUD up and every draw
// handed to a device that draws nothing. Timed per frame after 120 warm-up frames, in the first stage's
// burn: the whole frame at 100, 300 and 1000 parts; the bare Box2D step of the same bodies and shapes; the
// same flight at the highest physics warp; and the frames around a staging. Each checks once, outside the
// timed frames, that the rockets in the scene hold all the parts asked for and that the player climbs.
// Allocations are counted through the replaced operator new and reported per frame, as are the Box2D steps
// (a fast body splits a physics step into sub-steps). With KESTREL_PERF_CONTROL=<fifo> the timed frames are
// bracketed by "enable" and "disable" on that fifo, for `perf record -D -1 --control=fifo:<fifo>`, so a
// profile holds the timed frames only (the fifo is left alone when nobody reads it).
#include "src/app/services/WorldTime.h"
#include "src/world/Rocket.h"
#include "src/world/scene/FlightWorldTime.h"
#include "tests/game/LargeRocketFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/world/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> allocations{0};

// With KESTREL_ALLOC_SITES=<frames> in the environment, BM_FlightFrame and BM_FlightFrameWarp first record
// the call stack of every allocation in that many steady frames and print the stacks, most frequent first,
// as addresses in this program (`addr2line -C -f -e <program> <address>...` names them).
struct AllocationSites {
    static constexpr int kDepth = 12;
    static constexpr int kCapacity = 1 << 15;
    struct Stack {
        void* frames[kDepth];
        int depth;
    };
    std::atomic<bool> on{false};
    int count = 0;
    Stack stacks[kCapacity];

    // Kept out of line: the stacks skip a fixed number of frames (Record, Counted, operator new).
    [[gnu::noinline]] void Record() {
        if (count == kCapacity) return;
        on.store(false, std::memory_order_relaxed);  // backtrace may allocate itself
        Stack& s = stacks[count++];
        s.depth = backtrace(s.frames, kDepth);
        on.store(true, std::memory_order_relaxed);
    }
};
AllocationSites sites;

[[gnu::noinline]] void* Counted(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (sites.on.load(std::memory_order_relaxed)) sites.Record();
    return std::malloc(size ? size : 1);
}

}  // namespace

// Every plain form is replaced, so that what one form allocates another never frees.
void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace Tavo {
namespace {

using testing::LargeRocketFlight;

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 300;  // all well inside the first stage's burn
constexpr int kFramesAroundStaging = 10;

// CPU seconds this thread has used.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The physics steps the engine runs, counted from its hook, and the CPU time of the world's step (its
// sync, every Box2D sub-step, the write-back and the contact callbacks): the world's handler is the only
// one between the last handler of the step's behaviours and this counter's own, added after it.
struct StepCounter {
    engine::HandlerKey key{this};
    long long steps = 0;
    double physicsSeconds = 0.0;
    double stepStart = 0.0;
    explicit StepCounter(engine::Engine& engine) {
        engine.onPhysicsUpdatesDone.Add(engine::Handler<>::Keyed(key, [this] { stepStart = ThreadSeconds(); }));
        engine.onPhysicsWorldStep.Add(engine::Handler<>::Keyed(key, [this] {
            ++steps;
            physicsSeconds += ThreadSeconds() - stepStart;
        }));
    }
};

std::unique_ptr<LargeRocketFlight> StartFlight(benchmark::State& state, int parts) {
    auto flight = std::make_unique<LargeRocketFlight>(parts);
    if (!flight->error.empty()) {
        state.SkipWithError(flight->error.c_str());
        return nullptr;
    }
    flight->Frames(kWarmUpFrames);
    return flight;
}

// The once-only check: every part is in some rocket, and the player goes up and climbs.
void CheckFlight(benchmark::State& state, int parts, double startRadius) {
    const int counted = LargeRocketFlight::PartsInRockets();
    const double radius = LargeRocketFlight::PlayerRadius();
    const double climb = LargeRocketFlight::PlayerClimb();
    if (counted != parts || !(radius > startRadius) || !(climb > 0.0)) {
        const std::string why = "rockets hold " + std::to_string(counted) + " of " + std::to_string(parts) +
                                " parts, the player rose " + std::to_string(radius - startRadius) +
                                " m, climbs at " + std::to_string(climb) + " m/s";
        std::fprintf(stderr, "%s\n", why.c_str());
        state.SkipWithError(why.c_str());
    }
}

// Prints the stacks recorded over `frames` frames (see AllocationSites), skipping the counter's own frames.
void PrintAllocationSites(LargeRocketFlight& flight, int frames) {
    void* warm[AllocationSites::kDepth];
    backtrace(warm, AllocationSites::kDepth);  // loads the unwinder before recording starts
    sites.count = 0;
    sites.on = true;
    flight.Frames(frames);
    sites.on = false;
    static constexpr int kSkip = 3;  // Record, Counted, operator new
    std::vector<int> order(static_cast<std::size_t>(sites.count));
    for (int i = 0; i < sites.count; ++i) order[static_cast<std::size_t>(i)] = i;
    const auto key = [](int i) {
        const AllocationSites::Stack& s = sites.stacks[i];
        return std::vector<void*>(s.frames + std::min(kSkip, s.depth), s.frames + s.depth);
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<std::pair<int, int>> groups;  // count, first stack
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && key(order[j]) == key(order[i])) ++j;
        groups.emplace_back(static_cast<int>(j - i), order[i]);
        i = j;
    }
    std::sort(groups.begin(), groups.end(), [](auto a, auto b) { return a.first > b.first; });
    std::fprintf(stderr, "%d allocations in %d frames at %zu call stacks\n", sites.count, frames,
                 groups.size());
    for (const auto& [n, first] : groups) {
        std::fprintf(stderr, "%6d:", n);
        const AllocationSites::Stack& s = sites.stacks[first];
        for (int f = kSkip; f < s.depth; ++f) {
            Dl_info info{};
            const bool known = dladdr(s.frames[f], &info) != 0 && info.dli_fbase;
            const auto base = known ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
            std::fprintf(stderr, " %#zx",
                         static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(s.frames[f]) - base - 1));
        }
        std::fprintf(stderr, "\n");
    }
}

// With KESTREL_PERF_CONTROL=<fifo> in the environment, the timed frames are framed by "enable" and
// "disable" written to that fifo, so `perf record -D -1 --control=fifo:<fifo>` samples only them. The
// fifo is opened once, without waiting: with no reader on it the benchmarks run unsampled.
class PerfControl {
public:
    static void Say(const char* command) {
        static const PerfControl control;
        if (control.fd_ < 0) return;
        const std::string line = std::string(command) + "\n";
        if (write(control.fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::fprintf(stderr, "KESTREL_PERF_CONTROL: could not write \"%s\"\n", command);
    }

private:
    PerfControl() {
        const char* path = std::getenv("KESTREL_PERF_CONTROL");
        if (!path) return;
        fd_ = open(path, O_WRONLY | O_NONBLOCK);
        if (fd_ < 0) std::fprintf(stderr, "KESTREL_PERF_CONTROL: nobody reads %s; not sampled\n", path);
        else std::signal(SIGPIPE, SIG_IGN);  // a reader that leaves must not end the run
    }
    ~PerfControl() {
        if (fd_ >= 0) close(fd_);
    }
    int fd_ = -1;
};

// Runs `frames` between perf's "enable" and "disable"; returns the CPU seconds it took.
template <class Frames>
double SampledSeconds(Frames frames) {
    PerfControl::Say("enable");
    const double start = ThreadSeconds();
    frames();
    const double seconds = ThreadSeconds() - start;
    PerfControl::Say("disable");
    return seconds;
}

double Box2DSteps() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    return world ? static_cast<double>(world->box2dSteps()) : 0.0;
}

// What the timed frames did, per frame.
struct FrameCosts {
    double seconds = 0.0;         // CPU time
    double physicsSeconds = 0.0;  // of which the world's step, sub-steps included
    double engineSteps = 0.0;     // the engine's physics steps
    double box2dSteps = 0.0;      // Box2D steps: a fast body splits a physics step into sub-steps
    double allocations = 0.0;
    double draws = 0.0;
};

// Measures the frames `runFrames` runs (it returns how many) and checks the flight afterwards.
template <class RunFrames>
FrameCosts MeasureFrames(benchmark::State& state, LargeRocketFlight& flight, StepCounter& counter,
                         RunFrames runFrames) {
    const double startRadius = LargeRocketFlight::PlayerRadius();
    const long long steps = counter.steps;
    const double physicsStart = counter.physicsSeconds;
    const double box2dStart = Box2DSteps();
    const long long draws = flight.device->draws;
    const long long allocated = allocations.load();
    long long frameCount = 0;
    const double seconds = SampledSeconds([&] { frameCount = runFrames(); });
    const auto frames = static_cast<double>(std::max(frameCount, 1LL));
    const FrameCosts costs{seconds / frames,
                           (counter.physicsSeconds - physicsStart) / frames,
                           static_cast<double>(counter.steps - steps) / frames,
                           (Box2DSteps() - box2dStart) / frames,
                           static_cast<double>(allocations.load() - allocated) / frames,
                           static_cast<double>(flight.device->draws - draws) / frames};
    CheckFlight(state, flight.partCount, startRadius);  // after the counts: the check allocates
    return costs;
}

FrameCosts TimeFrames(benchmark::State& state, LargeRocketFlight& flight, StepCounter& counter) {
    if (const char* frames = std::getenv("KESTREL_ALLOC_SITES"))
        PrintAllocationSites(flight, std::atoi(frames));
    const FrameCosts costs = MeasureFrames(state, flight, counter, [&] {
        for (auto _ : state) flight.Frame();
        return static_cast<long long>(state.iterations());
    });
    state.counters["allocs/frame"] = costs.allocations;
    state.counters["steps/frame"] = costs.engineSteps;
    state.counters["box2d/frame"] = costs.box2dSteps;
    state.counters["draws/frame"] = costs.draws;
    state.counters["physics ms"] = 1e3 * costs.physicsSeconds;
    return costs;
}

void BM_FlightFrame(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    std::unique_ptr<LargeRocketFlight> flight = StartFlight(state, parts);
    if (!flight) return;
    StepCounter counter(flight->driver.engine());
    TimeFrames(state, *flight, counter);
}

// The same flight and frames without warp, timed in the same run as the reference of the warp frame.
FrameCosts PlainFrames(benchmark::State& state, int parts) {
    std::unique_ptr<LargeRocketFlight> flight = StartFlight(state, parts);
    if (!flight) return {};
    StepCounter counter(flight->driver.engine());
    flight->Frames(2);  // as the warp flight settles
    return MeasureFrames(state, *flight, counter, [&] {
        flight->Frames(kTimedFrames);
        return static_cast<long long>(kTimedFrames);
    });
}

// Why a run's step counts cannot be divided by, or nothing.
std::string StepsMissing(const char* run, const FrameCosts& costs) {
    if (costs.engineSteps > 0.0 && costs.box2dSteps > 0.0 && costs.physicsSeconds > 0.0) return {};
    return std::string(run) + " flight: " + std::to_string(costs.engineSteps) + " engine steps, " +
           std::to_string(costs.box2dSteps) + " Box2D steps, " + std::to_string(costs.physicsSeconds) +
           " s of physics a frame";
}

// The highest physics warp level the world's difficulty allows, reached after the warm-up. Beside it, the
// plain flight's frames in the same run: a warp frame runs one long engine step, which Box2D takes in
// sub-steps so that no body outruns its move limit. "ratio/steps" is warp frame ÷ (plain frame × engine
// steps per frame ÷ the plain frame's), "ratio/box2d" the same with Box2D steps. Finer, from the world's
// step timed in both runs: "ratio/rest" compares the frame's work outside the world's step, "ratio/b2step"
// the world's step per Box2D step.
void BM_FlightFrameWarp(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const FrameCosts plain = PlainFrames(state, parts);
    if (state.error_occurred()) return;
    if (const std::string missing = StepsMissing("plain", plain); !missing.empty())
        return state.SkipWithError(missing.c_str());
    std::unique_ptr<LargeRocketFlight> flight = StartFlight(state, parts);
    if (!flight) return;
    auto* clock = dynamic_cast<World::FlightWorldTime*>(WorldTime::main.Get());
    if (!clock) return state.SkipWithError("no flight clock");
    const int warpIndex = clock->MaxPhysicsTimewarpIndex();
    clock->SetTimewarpIndex_ForLoad(warpIndex);
    flight->Frames(2);  // the new speed settles into the step
    const double speed = clock->timewarpSpeed;
    if (clock->timewarpIndex != warpIndex || !(speed > 1.0)) {
        const std::string why = "not at the highest physics warp: level " + std::to_string(clock->timewarpIndex) +
                                " of " + std::to_string(warpIndex) + ", speed " + std::to_string(speed);
        return state.SkipWithError(why.c_str());
    }
    state.counters["warp"] = speed;
    StepCounter counter(flight->driver.engine());
    const FrameCosts warp = TimeFrames(state, *flight, counter);
    if (state.error_occurred()) return;
    if (const std::string missing = StepsMissing("warp", warp); !missing.empty())
        return state.SkipWithError(missing.c_str());
    if (clock->timewarpIndex != warpIndex || clock->timewarpSpeed != speed)
        return state.SkipWithError("the warp changed during the timed frames");
    state.counters["plain ms"] = 1e3 * plain.seconds;
    state.counters["plain physics ms"] = 1e3 * plain.physicsSeconds;
    state.counters["ratio/steps"] = warp.seconds / (plain.seconds * warp.engineSteps / plain.engineSteps);
    state.counters["ratio/box2d"] = warp.seconds / (plain.seconds * warp.box2dSteps / plain.box2dSteps);
    state.counters["ratio/rest"] = (warp.seconds - warp.physicsSeconds) / (plain.seconds - plain.physicsSeconds);
    state.counters["ratio/b2step"] =
        (warp.physicsSeconds / warp.box2dSteps) / (plain.physicsSeconds / plain.box2dSteps);
}

// A Box2D world of its own holding copies of every body and fixture of the game's world as it stands
// after the warm-up, stepped as the game's physics step does, with gravity added as velocity.
struct BareWorld {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> moving;
    b2Vec2 gravityStep{0.0f, 0.0f};

    explicit BareWorld(const b2World& source) {
        for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
            b2BodyDef def;
            def.type = body->GetType();
            def.position = body->GetPosition();
            def.angle = body->GetAngle();
            def.linearVelocity = body->GetLinearVelocity();
            def.angularVelocity = body->GetAngularVelocity();
            def.allowSleep = body->IsSleepingAllowed();
            def.awake = body->IsAwake();
            def.fixedRotation = body->IsFixedRotation();
            def.bullet = body->IsBullet();
            def.enabled = body->IsEnabled();
            b2Body* copy = world.CreateBody(&def);
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                b2FixtureDef fixtureDef;
                fixtureDef.shape = fixture->GetShape();
                fixtureDef.density = fixture->GetDensity();
                fixtureDef.friction = fixture->GetFriction();
                fixtureDef.restitution = fixture->GetRestitution();
                fixtureDef.isSensor = fixture->IsSensor();
                fixtureDef.filter = fixture->GetFilterData();
                copy->CreateFixture(&fixtureDef);
            }
            if (def.type == b2_dynamicBody) {
                b2MassData mass;
                body->GetMassData(&mass);
                copy->SetMassData(&mass);
                moving.push_back(copy);
            }
        }
    }

    void Step(float dt) {
        for (b2Body* body : moving) body->SetLinearVelocity(body->GetLinearVelocity() + gravityStep);
        world.Step(dt, 8, 3);
    }
};

void BM_FlightFrameBareBox2D(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    std::unique_ptr<LargeRocketFlight> flight = StartFlight(state, parts);
    if (!flight) return;
    Rocket* player = LargeRocketFlight::Player();
    const b2Body* body = player && player->rb2d ? player->rb2d->box2dBody() : nullptr;
    if (!body) return state.SkipWithError("the player has no body in the physics world");
    const float dt = engine::Time::fixedDeltaTime();
    BareWorld bare(*body->GetWorld());
    bare.gravityStep = b2Vec2(0.0f, -9.8f * dt);
    // One physics step per frame at this frame rate, as the game's counter shows for BM_FlightFrame.
    const b2Vec2 start = bare.moving.empty() ? b2Vec2(0, 0) : bare.moving.front()->GetPosition();
    int shapes = 0;
    for (const b2Body* b = bare.world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++shapes;
    SampledSeconds([&] {
        for (auto _ : state) bare.Step(dt);
    });
    state.counters["bodies"] = bare.world.GetBodyCount();
    state.counters["fixtures"] = shapes;
    // The copy moves too: it starts with the rocket's speed.
    if (bare.moving.empty() || bare.moving.front()->GetPosition() == start)
        state.SkipWithError("the copied bodies did not move");
    CheckFlight(state, parts, 0.0);
}

// From 10 frames before the second stage fires to 10 after it, each run from a new flight; reported per
// frame.
void BM_FlightFrameStaging(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    constexpr int kFrames = 2 * kFramesAroundStaging + 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<LargeRocketFlight> flight = StartFlight(state, parts);
        if (!flight) return;
        const double startRadius = LargeRocketFlight::PlayerRadius();
        state.ResumeTiming();
        flight->Frames(kFramesAroundStaging);
        LargeRocketFlight::UseNextStage();
        flight->Frames(kFramesAroundStaging + 1);
        state.PauseTiming();
        const std::size_t rockets = LargeRocketFlight::Rockets().size();
        if (rockets < 2) state.SkipWithError("the stage fired did not drop a piece");
        CheckFlight(state, parts, startRadius);
        flight.reset();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FlightFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightFrameBareBox2D)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightFrameWarp)->Arg(300)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightFrameStaging)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tavo

BENCHMARK_MAIN();
