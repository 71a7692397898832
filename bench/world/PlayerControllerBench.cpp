// The player controller's end-of-frame step on a rocket of 50 burning engines and 10 RCS blocks of four
// thrusters (only the last thruster firing, so every block is looked at), flying through the air with two
// camera shakes running: the player's location with the drag offset (no switch offset left), the
// effects' shake, the rocket's own and the air's, a random point in the disc, and the view moved. Beside
// it the same sums over flat arrays. Checked once: both shake sums agree, and the view lands within the
// shake of the player.
#include "bench/world/CheckedMain.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/Part.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/aero/Aero.h"
#include "src/world/scene/PlayerController.h"
#include "tests/world/RocketRig.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::PlayerController;

constexpr int kEngines = 50;
constexpr int kRcsBlocks = 10;
// Also the stride with which Flat::Sum walks the target times, so the constructor's thruster list
// and that loop must keep the same grouping.
constexpr int kThrusters = 4;

// Opens the end-of-frame step to direct calls, so it can be timed alone instead of with a whole
// driver frame.
class StepController final : public PlayerController {
public:
    void Step() { LateUpdate(); }
};

// Builds the scene in its constructor. The driver is the first member, so it exists before the
// others are built and outlives them on destruction. The pointers refer to components of scene
// objects and are not deleted here.
struct Game {
    engine::HeadlessDriver driver{0.02f};
    testing::SolarSystem system{testing::EarthAndMoon()};
    testing::RocketRig rig;
    StepController* controller = nullptr;
    WorldView* view = nullptr;
    std::vector<EngineModule*> engines;
    std::vector<MoveModule*> thrusters;

    Game() {
        WorldFields::Register();
        auto* managers = engine::SceneObject::Create("World");
        view = managers->AddComponent<WorldView>();
        managers->AddComponent<Cameras::ActiveCameraManager>();
        auto* cameraObject = engine::SceneObject::Create("World Camera");
        cameraObject->AddComponent<engine::Camera>();
        auto* camera = cameraObject->AddComponent<Cameras::CameraManager>();
        view->worldCamera = camera;
        auto* cameras = managers->AddComponent<World::WorldCameras>();
        cameras->world_Camera = camera;
        controller = managers->AddComponent<StepController>();

        Planet& earth = system["Earth"];
        // Starts 8000 above the surface on the y axis, moving sideways at 900 and sinking at 40.
        const Location start(&earth, Double2(0.0, earth.Radius() + 8000.0), Double2(900.0, -40.0));
        view->SetViewLocation(start);
        rig = testing::RocketRig::Make();
        std::vector<Part*> parts;
        for (int i = 0; i < kEngines; ++i) {
            Part* part = testing::StandInRockets::MakePart("Engine " + std::to_string(i));
            part->SetPosition({0.0f, static_cast<float>(i)});
            engine::SceneObject* nozzle = engine::SceneObject::Create("Nozzle", part->transform());
            // The nozzle stays inactive while its module is added and given its inputs, and is
            // switched on only once they are complete.
            nozzle->SetActive(false);
            auto* module = nozzle->AddComponent<EngineModule>();
            module->thrust.input = std::to_string(10 + i);
            module->ISP.input = "250";
            module->hasGimbal = false;
            nozzle->SetActive(true);
            engines.push_back(module);
            parts.push_back(part);
        }
        for (int i = 0; i < kRcsBlocks; ++i) {
            Part* part = testing::StandInRockets::MakePart("RCS " + std::to_string(i));
            part->SetPosition({1.0f, static_cast<float>(i)});
            auto* block = part->sceneObject()->AddComponent<RcsModule>();
            for (int k = 0; k < kThrusters; ++k) {
                auto* effect =
                    engine::SceneObject::Create("Effect", part->transform())->AddComponent<MoveModule>();
                block->thrusters.push_back({{0.0f, 1.0f}, effect});
                // Appended block by block, so every run of kThrusters entries belongs to one
                // block. Flat::Sum relies on this order.
                thrusters.push_back(effect);
            }
            parts.push_back(part);
        }
        rig.SetChain(parts);
        rig.location->SetValue(start);
        driver.Step();  // everything starts
        controller->player.SetValue(rig.rocket);
        // Throttles run from 0.25 to 0.74, so every engine adds to the thrust sum and no two add
        // the same.
        for (std::size_t i = 0; i < engines.size(); ++i)
            engines[i]->throttle_Out.SetValue(0.25f + 0.01f * static_cast<float>(i));
        thrusters.back()->SetTargetTime(1.0f);
        controller->cameraOffset.SetValue({3.0f, -2.0f});
        // Long shakes: they never end while timed.
        controller->CreateShakeEffect(0.5f, 1e9f, 0.0f, {});
        controller->CreateShakeEffect(0.2f, 1e9f, 0.0f, {});
    }
};

// The same work over plain arrays: the sums of the step, a random point, the view location.
struct Flat {
    // Thrust and throttle are parallel: the same index means the same engine.
    std::vector<float> thrust;
    std::vector<float> throttle;
    std::vector<float> targetTime;  // kThrusters per block
    std::vector<PlayerController::ShakeEffect> shakes;
    Location player;
    engine::Vector2 offset;
    Location view;

    float Sum(float now) const {
        float sum = 0.0f;
        for (const PlayerController::ShakeEffect& shake : shakes) {
            // The clamp holds the progress between 0 and 1, and the strength fades from full to
            // nothing. At 0 the factor is 1, at 0.5 it is 1 / 5.5 - 0.05, about 0.13, and at 1 it
            // is 0.1 - 0.1 = 0. The duration must not be zero.
            const float c = std::clamp((now - shake.startTime) / shake.duration, 0.0f, 1.0f);
            sum += shake.strength * (1.0f / (9.0f * c + 1.0f) - 0.1f * c);
        }
        float total = 0.0f;
        for (std::size_t i = 0; i < thrust.size(); ++i) total += thrust[i] * throttle[i];
        // A total of 1000 gives a shake of 0.15, beside which the thrusters' 0.003 is small.
        float rocket = 0.00015f * total;
        // The number of target times must be a multiple of kThrusters, or the inner loop would
        // read past the end.
        for (std::size_t block = 0; block < targetTime.size(); block += kThrusters) {
            bool firing = false;
            for (std::size_t k = 0; k < kThrusters; ++k) firing = firing || targetTime[block + k] > 0.0f;
            if (firing) {
                rocket += 0.003f;
                // The thrusters' share is added once, however many blocks fire, so the first
                // firing block ends the search.
                break;
            }
        }
        sum += rocket;
        // The air is read at the player's own location, before the camera offset or any shake.
        const World::Drag::Aero::AeroState air = World::Drag::Aero::GetTemperatureAndShockwave(player);
        return sum + PlayerController::AtmosphereShake(air);
    }

    void Step(float now) {
        // Works on a copy, so offset and shake start from the same player location every step and
        // do not add up over the iterations.
        Location location = player;
        const float sum = Sum(now);
        location.position = location.position + offset;
        // The random point lies in the unit disc, so the view moves by at most the sum. Without
        // shake no random number is drawn.
        if (sum > 0.0f)
            location.position = location.position + engine::Random::shared().InsideUnitCircle() * sum;
        view = location;
    }
};

// Takes a snapshot of a Game that is fully set up. Later changes to the game do not reach the
// arrays.
Flat MakeFlat(Game& game) {
    Flat flat;
    for (EngineModule* engine : game.engines) {
        flat.thrust.push_back(engine->thrust.Value());
        flat.throttle.push_back(engine->throttle_Out.Value());
    }
    for (MoveModule* effect : game.thrusters) flat.targetTime.push_back(effect->targetTime.Value());
    flat.shakes = game.controller->shakeEffects;
    flat.player = game.rig.location->Value();
    flat.offset = game.controller->cameraOffset.Value();
    return flat;
}

// Adds up the shake from the controller's own functions, compares it with the flat sum at the same
// time, then runs one real step and measures how far the view lands from the player plus camera
// offset. The view cannot be compared exactly, because the shake picks a random point.
void Check() {
    Game game;
    Flat flat = MakeFlat(game);
    const float now = engine::Time::time();
    const Location at = game.rig.location->Value();
    float ours = PlayerController::RocketShake(*game.rig.rocket) +
                 PlayerController::AtmosphereShake(World::Drag::Aero::GetTemperatureAndShockwave(at));
    for (const PlayerController::ShakeEffect& shake : game.controller->shakeEffects)
        ours += PlayerController::ShakeStrength(shake, now);
    const float reference = flat.Sum(now);
    game.controller->Step();
    const Double2 aim = at.position + flat.offset;
    const double miss = (game.view->ViewLocation().position - aim).magnitude();
    // The sums may differ by a millionth, relative to the reference once that exceeds 1. The
    // negated comparison also fails on a NaN, and the lower bound keeps a shake of nearly zero
    // from passing. The view gets a thousandth beyond the shake for rounding.
    if (std::abs(ours - reference) > 1e-6f * std::max(1.0f, reference) || !(reference > 0.01f) ||
        miss > static_cast<double>(reference) + 1e-3) {
        std::fprintf(stderr, "shake %g / %g, view %g m from the aim\n", ours, reference, miss);
        std::exit(1);
    }
}

// The scene is built before the timed loop and the driver is not stepped inside it, so every
// iteration does the same work on an unchanged rocket.
void ControllerFrameEnd(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.controller->Step();
        benchmark::DoNotOptimize(game.view->ViewLocation().position);
    }
}

void FlatArraysFrameEnd(benchmark::State& state) {
    Game game;
    Flat flat = MakeFlat(game);
    // Read once, so the loop times the sums and the view move without the clock lookup.
    const float now = engine::Time::time();
    for (auto _ : state) {
        flat.Step(now);
        benchmark::DoNotOptimize(flat.view.position);
    }
}

BENCHMARK(ControllerFrameEnd);
BENCHMARK(FlatArraysFrameEnd);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
