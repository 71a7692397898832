#pragma once
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/GameManager.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/StageSave.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/game/GameLayersScope.h"

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/testing/HeadlessDriver.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// A render device that draws nothing and keeps nothing: the frame still collects, sorts and hands over
// every draw, counted.
class CountingRenderDevice final : public engine::RenderDevice {
public:
    void BeginFrame(int, int) override {}
    void BeginPass(const engine::RenderPass&) override {}
    void Draw(const engine::DrawCall&) override { ++draws; }
    void EndPass() override {}
    void EndFrame() override {}
    std::vector<engine::Color32> ReadPixels(const engine::RenderTarget*, int& width, int& height) override {
        width = height = 0;
        return {};
    }
    void Blit(const engine::Texture&, const engine::RenderTarget&) override {}
    void CopyToTarget(const engine::RenderTarget*, const engine::RenderTarget&) override {}

    long long draws = 0;
};

// A rocket of `parts` parts from the game's own templates, as one column standing on the pad, bottom up:
// three stages of engine units (an engine, two tanks and an RCS block on the right; every fifth unit of
// the first stage also a solid booster on the left), a separator under each upper stage, then the capsule
// with its parachute. Stage 1 lights the first stage's engines and boosters; stage 2 fires the first
// separator and lights the second stage; stage 3 the next. Part counts below 16 give a shorter rocket of the
// same kinds.
class LargeRocketDesign {
public:
    static Blueprint Make(int parts) {
        LargeRocketDesign design;
        const int body = std::max(parts - 2, 0);  // all but the capsule and its parachute
        const int shares[3] = {body / 2, body * 3 / 10, body - body / 2 - body * 3 / 10};
        for (int stage = 0; stage < 3; ++stage) design.AddStage(stage, shares[stage]);
        design.Stack("Capsule_0_0");
        design.Stack("Parachute");
        std::vector<StageSave> stages;
        for (int stage = 0; stage < 3; ++stage)
            if (!design.staged[stage].empty()) stages.push_back(StageSave{stage + 1, design.staged[stage]});
        std::vector<PartSave> saves = PartSave::CreateSaves(design.made);
        for (Part* part : design.made) engine::DestroyImmediate(part->sceneObject());
        return Blueprint(std::move(saves), std::move(stages), 0, 0, true);
    }

private:
    // A part by variant name, or by part name for a part without variants; null when the game has neither.
    static Part* Create(const std::string& name) {
        PartsLoader& loader = *Base::partsLoader;
        if (const auto found = loader.partVariants.find(name); found != loader.partVariants.end())
            return loader.CreatePart(found->second, false);
        const auto part = loader.parts.find(name);
        if (part == loader.parts.end() || !part->second) return nullptr;
        return loader.CreatePart(VariantRef(part->second.Get(), -1, -1), false);
    }

    // On top of the column, centred on it.
    int Stack(const std::string& name) {
        Part* part = Create(name);
        if (!part) return -1;
        engine::Rect bounds;
        if (!PartGridUtility::GetBuildBounds(bounds, false, {part})) bounds = engine::Rect(0, 0, 0, 0);
        PartGridUtility::MoveParts({-bounds.center().x, top - bounds.yMin()}, false, {part});
        lastBounds = engine::Rect(bounds.x - bounds.center().x, top, bounds.width, bounds.height);
        top += bounds.height;
        made.push_back(part);
        return static_cast<int>(made.size()) - 1;
    }

    // Beside the part stacked last, level with its middle, against its right side or its left.
    int Side(const std::string& name, bool right) {
        Part* part = Create(name);
        if (!part) return -1;
        engine::Rect bounds;
        if (!PartGridUtility::GetBuildBounds(bounds, false, {part})) bounds = engine::Rect(0, 0, 0, 0);
        const float x = right ? lastBounds.xMax() - bounds.xMin() : lastBounds.xMin() - bounds.xMax();
        PartGridUtility::MoveParts({x, lastBounds.center().y - bounds.center().y}, false, {part});
        made.push_back(part);
        return static_cast<int>(made.size()) - 1;
    }

    void AddStage(int stage, int count) {
        int left = count;
        if (stage > 0 && left > 0) {
            staged[stage].push_back(Stack("Separator_0_0"));
            --left;
        }
        const char* engineName = stage == 0 ? "Engine Hawk_0_0" : "Engine Valiant_0_0";
        for (int unit = 0; left > 0; ++unit) {
            staged[stage].push_back(Stack(engineName));
            --left;
            for (int tank = 0; tank < 2 && left > 0; ++tank, --left) Stack("Fuel Tank_0_0");
            if (left > 0) {
                Side("RCS Thruster_0_0", true);
                --left;
            }
            if (stage == 0 && unit % 5 == 4 && left > 0) {
                staged[stage].push_back(Side("Solid Rocket Booster_0_0", false));
                --left;
            }
        }
    }

    std::vector<Part*> made;
    std::vector<int> staged[3];
    float top = 0;
    engine::Rect lastBounds;
};

// The game started headless as `kestrel` starts it, over a data folder of its own, into the flight scene
// built from its template over the built-in solar system, with a LargeRocketDesign of `parts` parts
// spawned on the launch pad, its first stage lit at full throttle. Drawing goes to a counting device.
// Check `error` (empty when the flight is ready).
class LargeRocketFlight {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit LargeRocketFlight(int parts) : partCount(parts) { Start(parts); }
    ~LargeRocketFlight() {
        engine::Input::Detach(driver.engine());
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        layers.reset();
        engine::Display::Reset();
        engine::Log::SetDefaultSinkEnabled(true);
    }
    LargeRocketFlight(const LargeRocketFlight&) = delete;
    LargeRocketFlight& operator=(const LargeRocketFlight&) = delete;

    void Frame() { driver.Step(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) driver.Step();
    }

    static Rocket* Player() {
        World::PlayerController* controller = World::PlayerController::main.Get();
        return controller ? dynamic_cast<Rocket*>(controller->player.Value().Get()) : nullptr;
    }
    static std::vector<Rocket*> Rockets() {
        std::vector<Rocket*> rockets;
        if (GameManager::main)
            for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
                if (rocket) rockets.push_back(rocket.Get());
        return rockets;
    }
    static int PartsInRockets() {
        int count = 0;
        for (Rocket* rocket : Rockets())
            if (rocket->partHolder) count += static_cast<int>(rocket->partHolder->parts.size());
        return count;
    }
    // The player's height over the planet's centre, m.
    static double PlayerRadius() {
        Rocket* rocket = Player();
        return rocket && rocket->location ? rocket->location->position.Value().magnitude() : 0.0;
    }
    // The player's speed away from the planet's centre, m/s.
    static double PlayerClimb() {
        Rocket* rocket = Player();
        if (!rocket || !rocket->location) return 0.0;
        const Double2 p = rocket->location->position.Value();
        const Double2 v = rocket->location->velocity.Value();
        const double r = p.magnitude();
        return r > 0 ? (p.x * v.x + p.y * v.y) / r : 0.0;
    }

    // Fires the next stage as the staging drawer's button does.
    static void UseNextStage() {
        if (StagingDrawer::main) StagingDrawer::main->UseFirstStage();
    }

    int partCount;
    std::string error;
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{kFrameSeconds};
    std::optional<engine::Graphics> graphics;
    CountingRenderDevice* device = nullptr;
    std::optional<GameLayersScope> layers;

private:
    void Start(int parts) {
        engine::Log::SetDefaultSinkEnabled(false);
        auto owned = std::make_unique<CountingRenderDevice>();
        device = owned.get();
        graphics.emplace(driver.engine(), std::move(owned));
        engine::Display::SetSize(1920, 1080);
        layers.emplace(false);
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        GameStartup::Start(driver.engine());
        if (!WaitFor(SceneLoader::SceneName("Home"))) return Fail("the home scene never came");
        if (!Base::planetLoader) return Fail("no planet loader");
        StringLog log;
        bool loaded = false;
        Base::planetLoader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
        if (!loaded) return Fail("the solar system did not load: " + log.Text());
        Base::sceneLoader->LoadWorldScene();
        if (!WaitFor(SceneLoader::SceneName("World"))) return Fail("the flight scene never came");
        driver.Step();
        RocketManager::SpawnBlueprint(LargeRocketDesign::Make(parts));
        driver.Step();
        Rocket* rocket = Player();
        if (!rocket) return Fail("no player rocket");
        rocket->throttle->throttleOn.SetValue(true);
        rocket->throttle->throttlePercent.SetValue(1.0f);
        if (!StagingDrawer::main) return Fail("no staging drawer");
        StagingDrawer::main->UseFirstStage();
        if (rocket->staging->stages.size() != 2) return Fail("the first stage did not fire");
    }

    bool WaitFor(const std::string& scene) {
        for (int i = 0; i < 200; ++i) {
            const engine::Scene* active = driver.engine().scenes().activeScene();
            if (active && active->name() == scene) return true;
            driver.Step();
        }
        return false;
    }
    void Fail(std::string why) { error = std::move(why); }
};

}  // namespace Tavo::testing
