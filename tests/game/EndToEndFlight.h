#pragma once
// The game's own mission driven as a player drives it, for the end-to-end tests: the home screen, a new
// world, an example rocket launched and flown by a small pilot through the key bindings and the HUD, and
// the steps of the flight one by one, each leaving the game where the next one starts.
#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/career/RevertMenu.h"
#include "src/parts/DestructionReason.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/app/services/WorldTime.h"
#include "src/builds/BuildSceneManager.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/TextBox.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/CategoryParts.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/career/CareerManager.h"
#include "src/input/Pointcast.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/logs/LogId.h"
#include "src/input/ScreenManager.h"
#include "src/input/Touchable.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/world/Location.h"
#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Rocket.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/AeroEffectMesh.h"
#include "src/world/Throttle.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/ui/widgets/IconButton.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/RecoverButton.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldMode.h"
#include "src/world_base/DifficultyLevel.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/modules/ResourceModule.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/game/FinalState.h"
#include "tests/game/SecondTestProcess.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo::testing {

using engine::KeyCode;
constexpr double kPi = std::numbers::pi;
constexpr double kG0 = 9.8;  // m/s², the rocket equation's standard gravity

inline double Wrap180(double degrees) {
    return std::remainder(degrees, 360.0);
}
inline double AngleOf(Double2 v) {
    return std::atan2(v.y, v.x) * 180.0 / kPi;
}

// The number in a readout ("1,234.5km" reads as 1234500), in metres or metres per second.
inline double ReadoutValue(const std::string& text) {
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9') && text[i] != '-') ++i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            digits += c;
        else if (c != ',')
            break;
    }
    double value = NAN;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return text.compare(i, 2, "km") == 0 ? value * 1000.0 : value;
}

// Every active object of the loaded scenes with this name.
inline std::vector<engine::SceneObject*> Shown(engine::Engine& engine, const std::string& name) {
    std::vector<engine::SceneObject*> found;
    engine::Scenes& scenes = engine.scenes();
    for (std::size_t s = 0; s < scenes.loadedCount(); ++s)
        for (engine::SceneObject* root : scenes.GetLoaded(s)->GetRootObjects())
            for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>())
                if (t->sceneObject()->name() == name && t->sceneObject()->activeInHierarchy())
                    found.push_back(t->sceneObject());
    return found;
}

class EndToEndFlight;

// Flies the player's rocket with the keys: the turn keys steer towards a heading, the throttle keys set it,
// the stage key stages. Keeps the rocket-equation sum of each burn.
class Pilot {
public:
    explicit Pilot(EndToEndFlight& test) : test_(test) {}

    // A frame steering towards `heading` (world degrees of the thrust direction).
    void Steer(double heading);
    void Release();
    // The throttle at full and the ignition on, or the ignition off.
    void FullThrottle();
    void CutThrottle();
    void Stage();

    // A burn starts or ends: the mass and specific impulse at its ends give its Δv.
    void BeginBurn();
    void EndBurn();

    double spent = 0;  // m/s

private:
    void hold(KeyCode key, bool down);
    void tap(KeyCode key);

    EndToEndFlight& test_;
    double burnMass_ = 0;
    double isp_ = 0;
};

class EndToEndFlight : public BuildSceneGame {
    friend class Pilot;

protected:
    void TearDown() override {
        for (KeyCode key : held) engine::Input::QueueKey(key, false);
        held.clear();
        BuildSceneGame::TearDown();
    }

    // --- what a player does ------------------------------------------------------------------------------

    void ClickNamed(const std::string& name) {
        const std::vector<engine::SceneObject*> found = Shown(driver.engine(), name);
        ASSERT_EQ(found.size(), 1u) << name;
        ClickOn(found.front());
    }
    void Tap(KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    // Holds the key down from the next frame until Hold(key, false).
    void Hold(KeyCode key, bool down) {
        const auto it = std::find(held.begin(), held.end(), key);
        if (down == (it != held.end())) return;
        engine::Input::QueueKey(key, down);
        if (down)
            held.push_back(key);
        else
            held.erase(it);
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) driver.Step();
        return done();
    }

    // --- what the test reads -----------------------------------------------------------------------------

    // The rocket flown; a test that lost it stops here with the last step it reached, not on a null.
    Rocket* Player() const {
        World::PlayerController* controller = World::PlayerController::main.Get();
        Rocket* rocket = controller ? dynamic_cast<Rocket*>(controller->player.Value().Get()) : nullptr;
        if (!rocket) throw std::runtime_error(NoPlayer());
        return rocket;
    }
    Location Here() const { return Player()->location->Value(); }
    // Where the mission lost its rocket and, when the game lost it, why.
    std::string NoPlayer() const {
        std::string text = "no player rocket in " + phase + ", after the picture \"" + lastStep + "\"";
        const RevertMenu* failure = RevertMenu::main.Get();
        if (failure && (failure->FailurePending() || failure->IsCurrent())) {
            text += ": the rocket was lost to ";
            text += Cause(failure->reason);
        }
        return text;
    }
    static const char* Cause(DestructionReason reason) {
        switch (reason) {
            case DestructionReason::TerrainCollision: return "a terrain collision";
            case DestructionReason::RocketCollision: return "a rocket collision";
            case DestructionReason::Overheat: return "overheating";
            case DestructionReason::Intentional: return "an intended destruction";
        }
        return "an unknown cause";
    }
    static Planet& PlanetNamed(const char* name) { return **Base::planetLoader->planets.Find(name); }
    Orbit* MapOrbit() const {
        const Trajectory* trajectory = Player()->mapPlayer->Trajectory();
        return trajectory && !trajectory->paths.empty()
                   ? dynamic_cast<Orbit*>(trajectory->paths.front().get())
                   : nullptr;
    }
    static World::FlightWorldTime& Clock() {
        return *dynamic_cast<World::FlightWorldTime*>(WorldTime::main.Get());
    }
    float Mass() const { return Player()->rb2d->mass(); }
    std::vector<EngineModule*> LitEngines() const {
        std::vector<EngineModule*> lit;
        for (EngineModule* engine : Player()->partHolder->GetModules<EngineModule>())
            if (engine->engineOn.Value()) lit.push_back(engine);
        return lit;
    }

    static bool RecoverButton() { return World::RecoverButton::main && World::RecoverButton::main->Shown(); }
    // Seconds from now until the player's orbit next passes its apoapsis.
    double UntilApoapsis() const {
        const Orbit& orbit = *MapOrbit();
        const double d = std::fmod(orbit.periapsisPassageTime + orbit.period / 2 - WorldTime::main->worldTime,
                                   orbit.period);
        return d < 0 ? d + orbit.period : d;
    }
    // Warps with the warp keys, each level as high as the difficulty and the remaining time allow, until
    // `remaining()` seconds are left at normal speed.
    void WarpFor(const std::function<double()>& remaining, double stopAt) {
        for (int i = 0; i < 20000; ++i) {
            const double left = remaining() - stopAt;
            if (left <= 0) break;
            World::FlightWorldTime& clock = Clock();
            const double frame = kFrameSeconds;
            const int next = clock.timewarpIndex + 1;
            if (clock.timewarpIndex > 0 && left < clock.timewarpSpeed * frame * 4)
                Tap(KeyCode::Comma);
            else if (next <= clock.MaxTimewarpIndex() && left > clock.LevelSpeed(next) * frame * 20)
                Tap(KeyCode::Period);
            else
                driver.Step();
        }
        while (Clock().timewarpIndex > 0) Tap(KeyCode::Comma);
    }

    // --- the mission, step by step (each fails fatally where the flight cannot go on) ---------------------

    // Home, Play, a new world of this mode and difficulty (their buttons' names), its space centre, the
    // build scene.
    void OpenNewWorld(const char* mode, const char* difficulty);
    // The example rocket under this label of the build menu's examples, launched without a warning.
    void LaunchExample(const std::string& label);
    // Full throttle, the first stage lit, a gravity turn after 1 km; staged when a stage runs dry; cut at
    // the target apoapsis, a coast on rails to it and a prograde burn until the periapsis clears the air.
    void FlyToOrbit();
    // The orbit: clear of the air, as drawn, bought at a fair price, nothing lost but the stage.
    void CheckOrbit();
    // A full period at the highest warp the difficulty allows: back where it was.
    void FullPeriodOnRails();
    // The map, the Moon picked on it and navigated to; the planned transfer's burn point warped to.
    void TransferToTheMoon();
    // Retrograde until the periapsis is deep in the air, the capsule off, down on its parachute, at rest.
    void DeorbitAndLand();
    // The recover button, the end-mission menu pressed through, the recovery and the world's statistics.
    void EndMissionAndRecover();
    // Every step above in turn: a Sandbox world on Normal, the example "Staged Rocket", orbit, the Moon's
    // transfer, the way home and the recovery.
    void FlyTheSandboxMission();

    // A picture of this moment of the mission; nothing headless (the window run saves one).
    virtual void Shot(const char* step) { (void)step; }
    // The mission reached `step`: its picture taken, and the step named by failures after it.
    void Reached(const char* step) {
        lastStep = step;
        Shot(step);
    }
    std::string lastStep = "none yet";
    std::string phase = "the start";  // the part of the mission under way
    // The final state of the mission: the same in a second run of the whole test.
    void FinishWithFinalState();

    // What the steps leave for the later ones.
    std::size_t designParts = 0;
    Planet* earth = nullptr;
    double radius = 0;
    double atmosphere = 0;
    double targetApoapsis = 0;
    int stagings = 0;

    std::vector<KeyCode> held;
    Pilot pilot{*this};

    // --- the map as a player works it: the wheel and the screen points of what it draws ------------------

    // One wheel step with the pointer at `at`; a negative step zooms out.
    void Wheel(engine::Vector2 at, float step) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueScroll({0.0f, step});
        driver.Step();
    }
    // The screen point of a point of the map's plane.
    static engine::Vector2 OnScreen(engine::Vector3 mapPoint) {
        const float plane = static_cast<float>(Map::view->distance.Value() / 1000.0);
        const engine::Camera& camera = *Cameras::ActiveCameraManager::Camera()->camera;
        const engine::Vector3 screen = camera.WorldToScreenPoint({mapPoint.x, mapPoint.y, plane});
        return {screen.x, screen.y};
    }
    // A press on the named button at the first point along its middle that no other element covers.
    void ClickWhereShown(const std::string& name) {
        const std::vector<engine::SceneObject*> found = Shown(driver.engine(), name);
        ASSERT_EQ(found.size(), 1u) << name;
        const auto corners = engine::RectTransform::Of(found.front()->transform())->GetWorldCorners();
        const float y = (corners[0].y + corners[2].y) / 2;
        for (float x = corners[0].x + 4.0f; x < corners[2].x; x += 4.0f) {
            const auto* on = dynamic_cast<const engine::Component*>(Pointcast::FindTouchable({{x, y}}));
            if (on && on->sceneObject() == found.front()) {
                ClickAt({x, y});
                return;
            }
        }
        FAIL() << name << " is covered all along";
    }
    // Clear of the HUD along the screen's edges.
    static bool InOpenScreen(engine::Vector2 pixel) {
        const float w = static_cast<float>(engine::Display::width());
        const float h = static_cast<float>(engine::Display::height());
        return pixel.x > 0.3f * w && pixel.x < 0.7f * w && pixel.y > 0.3f * h && pixel.y < 0.7f * h;
    }

    // --- two runs of one test: the same test in a second process beside this one, the same final state ---

    // Set for the second run: where it writes its final state instead of comparing.
    static constexpr const char* kFinalStateVariable = "KESTREL_FINAL_STATE";

    // The game's shared random numbers (the stats' sampling offsets, the camera's shake, the flames) start
    // alike in every run, as its clock does; a fixture with a SetUp of its own calls this too.
    static void SeedSharedRandom() { engine::Random::shared().SetSeed(81); }

    void SetUp() override {
        BuildSceneGame::SetUp();
        SeedSharedRandom();
        // The second run starts no third; its pictures would only overwrite the first run's.
        if (!SecondTestProcess::RecordPath(kFinalStateVariable))
            secondRun.emplace(SecondTestProcess::CurrentTest(), kFinalStateVariable, false,
                              std::initializer_list<const char*>{"KESTREL_SHOTS_DIR"});
    }
    // The world time, every loaded rocket's bodies and parts, the funds of a career and every file of the
    // saved worlds.
    static FinalState CaptureFinalState();

    std::optional<SecondTestProcess> secondRun;

    // --- the recovery's record and the career hop --------------------------------------------------
    // A button of the end-mission window by its name, clicked a frame after it showed.
    void PressEndMissionButton(const char* name);
    // The two columns of the last mission log shown, and the world as saved once the mission ended.
    std::vector<std::string> missionLog;
    std::vector<std::string> missionRewards;
    WorldSave worldAfterMission;
    // The world's logs after the mission are these, with one re-entry of the home planet.
    void ExpectWorldLogs(const std::set<LogId>& reached);
    // Home, Play, a world under the career's name typed over the default, this difficulty (its button's
    // name), the prototype message closed; its space centre.
    void OpenNewCareer(const char* difficulty);
    // The new world's Space Center button, the hub, its greetings closed.
    void EnterSpaceCenter();
    // The hub's build button, the build scene.
    void EnterBuildFromHub();
    // The part's icon pressed in its picker category and dragged onto the build area by the pointer, let
    // go with the part's bottom centre at `bottom` (world).
    void DragFromPicker(const std::string& part, engine::Vector2 bottom);
    // Up at full throttle until the fuel is gone, over the top, the parachute staged on the way down, at
    // rest; keeps the highest point and whether it left the air.
    void HopAndLand();
    // A click on the part where the camera shows it: the part is used.
    void TapPart(Part& part);
    double peakHeight = 0;
    std::size_t landedParts = 0;
};


inline FinalState EndToEndFlight::CaptureFinalState() {
    FinalState state;
    const auto pair = [](double x, double y) { return FinalState::Exact(x) + " " + FinalState::Exact(y); };
    if (WorldTime::main) state.Add("world time", WorldTime::main->worldTime);
    if (CareerManager::IsCareerWorld() && CareerManager::main)
        state.Add("funds", CareerManager::main->state->funds);
    if (GameManager::main) {
        const auto& rockets = GameManager::main->rockets;
        state.Add("rockets", std::to_string(rockets.size()));
        for (std::size_t r = 0; r < rockets.size(); ++r) {
            Rocket* rocket = rockets[r].Get();
            const std::string named = "rocket " + std::to_string(r);
            if (!rocket) continue;
            state.Add(named + " name", rocket->sceneObject()->name());
            if (const engine::RigidBody* body = rocket->rb2d.Get()) {
                state.Add(named + " body position", pair(body->position().x, body->position().y));
                state.Add(named + " body velocity", pair(body->velocity().x, body->velocity().y));
                state.Add(named + " body angle", body->rotation());
                state.Add(named + " body spin", body->angularVelocity());
            }
            if (rocket->location) {
                const Location at = rocket->location->Value();
                state.Add(named + " planet", at.planet ? at.planet->codeName : std::string("none"));
                state.Add(named + " position", pair(at.position.x, at.position.y));
                state.Add(named + " velocity", pair(at.velocity.x, at.velocity.y));
            }
            if (!rocket->partHolder) continue;
            const std::vector<Part*>& parts = rocket->partHolder->parts;
            state.Add(named + " parts", std::to_string(parts.size()));
            for (std::size_t p = 0; p < parts.size(); ++p) {
                Part& part = *parts[p];
                const std::string one =
                    named + " part " + std::to_string(p) + " " + part.sceneObject()->name();
                const engine::Vector3 at = part.transform()->localPosition();
                const engine::Quaternion turn = part.transform()->localRotation();
                state.Add(one + " position", pair(at.x, at.y) + " " + FinalState::Exact(at.z));
                state.Add(one + " angle", pair(turn.x, turn.y) + " " + pair(turn.z, turn.w));
                state.Add(one + " temperature", part.temperature);
                const std::vector<ResourceModule*> tanks = part.GetModules<ResourceModule>();
                for (std::size_t t = 0; t < tanks.size(); ++t)
                    state.Add(one + " tank " + std::to_string(t), tanks[t]->resourcePercent.Value());
            }
        }
    }
    // The worlds' files as saved; the date a world was last played is the player's own clock.
    const std::filesystem::path worlds = FileLocations::GetWorldsFolder().ToPathString();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(worlds)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        state.AddFile(std::filesystem::relative(entry.path(), worlds).generic_string(),
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      {"lastPlayedTime_Ticks"});
    }
    return state;
}

inline void EndToEndFlight::FinishWithFinalState() {
    const FinalState state = CaptureFinalState();
    // Two runs that saved nothing would agree on nothing.
    EXPECT_TRUE(std::any_of(state.values.begin(), state.values.end(), [](const auto& entry) {
        return entry.first.starts_with("file ");
    })) << "no world file saved";
    if (const char* path = SecondTestProcess::RecordPath(kFinalStateVariable)) {
        state.Write(path);
        return;
    }
    ASSERT_TRUE(secondRun);
    ASSERT_EQ(secondRun->Wait(), 0) << "the second run failed:\n" << secondRun->Output();
    EXPECT_EQ(FinalState::FirstDifference(state, FinalState::Read(secondRun->record().string())), "")
        << "the second run ended elsewhere";
}

inline void Pilot::Steer(double heading) {
    Rocket* rocket = test_.Player();
    const double error = Wrap180(heading - rocket->GetRotation());
    const double wanted = std::clamp(error * 1.5, -25.0, 25.0);  // deg/s
    const double spin = rocket->rb2d->angularVelocity();         // deg/s, anticlockwise
    // The second turn key turns clockwise.
    hold(KeyCode::Q, spin < wanted - 1.0);
    hold(KeyCode::E, spin > wanted + 1.0);
}
inline void Pilot::Release() {
    hold(KeyCode::Q, false);
    hold(KeyCode::E, false);
}
inline void Pilot::FullThrottle() {
    tap(KeyCode::Z);
    if (!test_.Player()->throttle->throttleOn.Value()) tap(KeyCode::Space);
}
inline void Pilot::CutThrottle() {
    if (test_.Player()->throttle->throttleOn.Value()) tap(KeyCode::Space);
}
inline void Pilot::Stage() { tap(KeyCode::Return); }
inline void Pilot::BeginBurn() {
    burnMass_ = test_.Mass();
    const std::vector<EngineModule*> lit = test_.LitEngines();
    isp_ = lit.empty() ? 0.0 : lit.front()->ISP.Value();
}
inline void Pilot::EndBurn() {
    const double m1 = test_.Mass();
    if (burnMass_ > 0 && m1 > 0) spent += isp_ * kG0 * std::log(burnMass_ / m1);
    burnMass_ = 0;
}
inline void Pilot::hold(KeyCode key, bool down) { test_.Hold(key, down); }
inline void Pilot::tap(KeyCode key) { test_.Tap(key); }

inline void EndToEndFlight::OpenNewWorld(const char* mode, const char* difficulty) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    driver.StepFrames(30);
    Reached("home");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Play Button"));
    driver.StepFrames(3);
    Reached("worlds");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Create World Button"));
    driver.StepFrames(3);
    ASSERT_NO_FATAL_FAILURE(ClickNamed(mode));
    ASSERT_NO_FATAL_FAILURE(ClickNamed(difficulty));
    Reached("world creation");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Create"));
    driver.StepFrames(3);
    ASSERT_NO_FATAL_FAILURE(EnterSpaceCenter());
    ASSERT_NO_FATAL_FAILURE(EnterBuildFromHub());
}

inline void EndToEndFlight::LaunchExample(const std::string& label) {
    Tavo_Translation& texts = TranslationState::current();
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Menu Button"));
    driver.Step();
    ASSERT_NE(MenuButton(texts.Example_Rockets_OpenMenu().ToText()), nullptr);
    ClickOn(MenuButton(texts.Example_Rockets_OpenMenu().ToText())->sceneObject());
    driver.Step();
    ASSERT_NE(MenuButton(label), nullptr);
    ClickOn(MenuButton(label)->sceneObject());
    driver.Step();
    designParts = ActiveParts().size();
    Reached("build scene with the rocket");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Launch Button"));
    EXPECT_EQ(manager->warnings(), "");
    ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
    driver.StepFrames(5);
    ASSERT_NE(Player(), nullptr);
    Reached("the pad");
    earth = &PlanetNamed("Earth");
    radius = earth->Radius();
    atmosphere = earth->AtmosphereHeightPhysics();
    targetApoapsis = radius + 100000.0;
    ASSERT_LT(atmosphere, 100000.0);
}

inline void EndToEndFlight::FlyToOrbit() {
    phase = "the climb to orbit";
    pilot.FullThrottle();
    pilot.Stage();
    ASSERT_FALSE(LitEngines().empty()) << "the first stage lit nothing";
    pilot.BeginBurn();
    stagings = 0;
    int dryFrames = 0;
    for (int frame = 0; frame < 60 * 400; ++frame) {
        const Location here = Here();
        const double height = here.Height();
        // Leaning from the vertical, clockwise, to 80 degrees by 16 km: the air is thin above 10 km, and every
        // second spent climbing steeply there is paid to gravity; a flatter climb would heat the rocket.
        const double lean =
            height < 1000.0 ? 0.0 : 80.0 * std::pow(std::min((height - 1000.0) / 15000.0, 1.0), 0.4);
        pilot.Steer(AngleOf(here.position) - lean);
        // Past the first kilometre the climb goes at the fastest physics warp.
        if (height > 1000.0 && Clock().timewarpIndex < Clock().MaxPhysicsTimewarpIndex())
            Tap(KeyCode::Period);
        driver.Step();
        if (frame == 180) Reached("ascent with the flame");
        const Orbit* orbit = MapOrbit();
        if (orbit && orbit->apoapsis > targetApoapsis) break;
        bool dry = true;
        for (EngineModule* engine : LitEngines()) dry = dry && engine->throttle_Out.Value() == 0.0f;
        dryFrames = dry ? dryFrames + 1 : 0;
        if (dryFrames == 3) {
            pilot.EndBurn();
            pilot.Stage();
            pilot.FullThrottle();
            ++stagings;
            pilot.BeginBurn();
            driver.StepFrames(10);
            Reached("staging");
        }
    }
    pilot.CutThrottle();
    pilot.EndBurn();
    pilot.Release();
    ASSERT_NE(MapOrbit(), nullptr);
    EXPECT_GT(MapOrbit()->apoapsis, targetApoapsis) << "height " << Here().Height();
    EXPECT_EQ(stagings, 1);
    // Coast out of the thin upper air, then to the apoapsis on rails, then burn prograde until the periapsis
    // clears the air.
    ASSERT_TRUE(StepUntil([this] { return Here().Height() > atmosphere; }, 60 * 300))
        << "the coast falls back short of the air's top, height " << Here().Height();
    WarpFor([this] { return UntilApoapsis(); }, 20.0);
    EXPECT_LT(UntilApoapsis(), 30.0);
    pilot.FullThrottle();
    pilot.BeginBurn();
    for (int frame = 0; frame < 60 * 120; ++frame) {
        pilot.Steer(AngleOf(Here().velocity));
        driver.Step();
        if (MapOrbit() && MapOrbit()->periapsis > radius + atmosphere + 10000.0) break;
    }
    pilot.CutThrottle();
    pilot.EndBurn();
    pilot.Release();
    driver.Step();
    Reached("orbit");
}

inline void EndToEndFlight::CheckOrbit() {
    phase = "the orbit check";
    const Orbit* drawn = MapOrbit();
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(drawn->periapsis - radius, atmosphere);
    EXPECT_GT(drawn->apoapsis - radius, atmosphere);
    const Orbit own(Here(), true, false);
    EXPECT_NEAR(own.sma / drawn->sma, 1.0, 1e-6);
    EXPECT_NEAR(own.ecc, drawn->ecc, 1e-6);
    EXPECT_NEAR(own.periapsis / drawn->periapsis, 1.0, 1e-6);
    EXPECT_NEAR(Wrap180((own.arg - drawn->arg) * 180 / kPi), 0.0, 0.01);
    const double mu = earth->mass;
    const double ra = drawn->apoapsis;
    const double lift = std::sqrt(mu * 2 * ra / (radius * (radius + ra)));
    const double ideal = lift + (std::sqrt(mu / ra) - lift * radius / ra);
    EXPECT_GT(pilot.spent, ideal);
    // Gravity and drag losses of a fair gravity turn; the record shows how close the flight comes.
    EXPECT_LT(pilot.spent, 1.4 * ideal);
    RecordProperty("DeltaVOverIdeal", std::to_string(pilot.spent / ideal));
    EXPECT_EQ(Player()->partHolder->parts.size(), designParts - 3) << "only the first stage is gone";
    World::FlightInfoDrawer& info = *World::FlightInfoDrawer::main;
    EXPECT_NEAR(ReadoutValue(info.heightText->Text()), Here().Height(), 100.0) << info.heightText->Text();
    EXPECT_NEAR(ReadoutValue(info.velocityText->Text()), Here().velocity.magnitude(), 0.1)
        << info.velocityText->Text();
}

inline void EndToEndFlight::FullPeriodOnRails() {
    phase = "the period on rails";
    ASSERT_NE(MapOrbit(), nullptr);
    const Double2 start = Here().position;
    const double end = WorldTime::main->worldTime + MapOrbit()->period;
    WarpFor([end] { return end - WorldTime::main->worldTime; }, 0.5);
    StepUntil([end] { return WorldTime::main->worldTime >= end; }, 120);
    EXPECT_LT((Here().position - start).magnitude(), 1000.0);
}

inline void EndToEndFlight::TransferToTheMoon() {
    phase = "the transfer on the map";
    Tap(KeyCode::M);
    driver.StepFrames(30);
    ASSERT_TRUE(Map::manager->mapMode.Value()) << "the map key opened no map";
    Planet& moon = PlanetNamed("Moon");
    // The Moon lies far beyond the map's first view: the wheel zooms out over the screen's middle until it
    // shows in the open part of the screen.
    const engine::Vector2 middle{engine::Display::width() / 2.0f, engine::Display::height() / 2.0f};
    const auto moonOnScreen = [&moon] { return InOpenScreen(OnScreen(moon.mapHolder->position())); };
    for (int tick = 0; tick < 400 && !moonOnScreen(); ++tick) Wheel(middle, -1.0f);
    ASSERT_TRUE(moonOnScreen()) << "the Moon never came into view";
    ClickAt(OnScreen(moon.mapHolder->position()));
    World::SelectionMenu& selection = *World::SelectionMenu::main;
    ASSERT_EQ(selection.selected_Map.Value().Get(), moon.mapPlanet.Get())
        << "the click at the Moon picked nothing";
    driver.StepFrames(2);
    ASSERT_TRUE(selection.navigateButton && selection.navigateButton->button);
    ClickOn(selection.navigateButton->button->sceneObject());
    ASSERT_EQ(Map::navigation->target.Value().Get(), moon.mapPlanet.Get());
    ASSERT_TRUE(StepUntil(
        [] { return Map::navigation->window.hasBurnPoint && Map::navigation->window.burnLocation; }, 600))
        << "no transfer planned";
    Reached("the map with the orbit and the transfer");
    // The burn point sits by Earth and the craft at this zoom: the wheel over it zooms in until a click
    // there can mean nothing else.
    const auto burnPoint = [] { return MapDrawer::GetPosition(*Map::navigation->window.burnLocation); };
    const auto crowded = [&] {
        const engine::Vector3 burn = burnPoint();
        return Map::manager->GetObjectAtPoint({burn.x, burn.y}) != nullptr;
    };
    for (int tick = 0; tick < 400 && crowded(); ++tick) Wheel(OnScreen(burnPoint()), 1.0f);
    ASSERT_FALSE(crowded()) << "the burn point stays under a map object";
    ASSERT_TRUE(InOpenScreen(OnScreen(burnPoint())));
    ClickAt(OnScreen(burnPoint()));
    MapTimewarpTo& warpTo = *Map::manager->timewarpTo;
    ASSERT_TRUE(warpTo.selected) << "the click at the burn point selected nothing";
    driver.Step();
    // The point's menu opens beside it and may run under the HUD's edge: pressed where it shows.
    ASSERT_NO_FATAL_FAILURE(ClickWhereShown("Timewarp To"));
    ASSERT_TRUE(warpTo.warp) << "the warp button started no warp";
    StepUntil([&warpTo] { return !warpTo.warp; }, 20000);
    EXPECT_FALSE(warpTo.warp) << "the warp never ended";
    EXPECT_TRUE(Map::navigation->window.transferNow) << "the warp did not end at the burn";
    Tap(KeyCode::M);
    driver.StepFrames(30);
}

inline void EndToEndFlight::DeorbitAndLand() {
    phase = "the way down";
    for (int frame = 0; frame < 600; ++frame) {
        pilot.Steer(AngleOf(Here().velocity) + 180.0);
        driver.Step();
        if (std::abs(Wrap180(AngleOf(Here().velocity) + 180.0 - Player()->GetRotation())) < 2.0 && frame > 60)
            break;
    }
    pilot.FullThrottle();
    pilot.BeginBurn();
    for (int frame = 0; frame < 60 * 120; ++frame) {
        pilot.Steer(AngleOf(Here().velocity) + 180.0);
        driver.Step();
        if (MapOrbit() && MapOrbit()->periapsis < radius + 10000.0) break;
    }
    pilot.CutThrottle();
    pilot.EndBurn();
    ASSERT_LT(MapOrbit()->periapsis, radius + 10000.0);
    pilot.Stage();
    driver.StepFrames(5);
    ASSERT_EQ(Player()->partHolder->parts.size(), 3u) << "the capsule did not separate";
    auto chutes = Player()->partHolder->GetModules<ParachuteModule>();
    ASSERT_EQ(chutes.size(), 1u);
    ParachuteModule* chute = chutes.front();
    // Down to the air on rails, the heat shield first through it.
    WarpFor([&] { return Here().Height() > atmosphere ? 1e9 : 0.0; }, 0.0);
    bool glowShot = false;
    bool chuteShot = false;
    // The glow's picture is taken as the heat of the air on the shield passes its peak, with the flames
    // drawn: a fixed height would catch the capsule before the air is thick enough to heat it.
    constexpr float kVisibleHeat = 1000.0f;  // degrees: the flames are at half their strength
    float hottest = 0.0f;
    for (int frame = 0; frame < 60 * 1200 && !RecoverButton(); ++frame) {
        const Location here = Here();
        const float heat = World::Drag::Aero::GetTemperatureAndShockwave(here).temperature;
        hottest = std::max(hottest, heat);
        if (!glowShot && hottest > kVisibleHeat && heat < hottest * 0.98f) {
            const World::Drag::Aero_Rocket* aero = Player()->aero.Get();
            const World::Drag::AeroEffectMesh* flames = aero ? aero->reentryEdge.Get() : nullptr;
            EXPECT_TRUE(flames && flames->sceneObject()->activeInHierarchy()) << "no flames at " << heat;
            Reached("re-entry glow");
            glowShot = true;
        }
        if (!chuteShot && chute->state.Value() > 1.5f) {
            Reached("parachute");
            chuteShot = true;
        }
        if (chute->targetState.Value() == 0.0f)
            pilot.Steer(AngleOf(here.velocity) + 180.0);
        else
            pilot.Release();
        driver.Step();
        if (frame % 60 == 0 && chute->targetState.Value() == 0.0f && here.Height() < 20000.0) pilot.Stage();
    }
    ASSERT_TRUE(RecoverButton()) << "the capsule never came to rest";
    Reached("landed");
    EXPECT_EQ(Player()->partHolder->parts.size(), 3u) << "the capsule lost parts";
}

inline void EndToEndFlight::FlyTheSandboxMission() {
    ASSERT_NO_FATAL_FAILURE(OpenNewWorld("Sandbox", "Normal"));
    ASSERT_EQ(Base::worldBase->settings->mode.mode, WorldMode::Mode::Sandbox);
    ASSERT_EQ(Base::worldBase->settings->difficulty.difficulty, DifficultyLevel::Normal);
    ASSERT_NO_FATAL_FAILURE(LaunchExample(TranslationState::current().Stages().ToText()));
    ASSERT_EQ(designParts, 9u);
    ASSERT_NO_FATAL_FAILURE(FlyToOrbit());
    ASSERT_NO_FATAL_FAILURE(CheckOrbit());
    ASSERT_NO_FATAL_FAILURE(FullPeriodOnRails());
    ASSERT_NO_FATAL_FAILURE(TransferToTheMoon());
    ASSERT_NO_FATAL_FAILURE(DeorbitAndLand());
    ASSERT_NO_FATAL_FAILURE(EndMissionAndRecover());
}

inline void EndToEndFlight::EndMissionAndRecover() {
    phase = "the recovery";
    Tavo_Translation& texts = TranslationState::current();
    ASSERT_NE(BranchManager::main, nullptr);
    const std::set<LogId> before = BranchManager::main->completeLogs;
    const int branch = Player()->stats->branch;
    const std::string home = Base::planetLoader->spaceCenter.address;
    ClickOn(World::RecoverButton::main->button.Get());
    driver.Step();
    ASSERT_TRUE(World::EndMissionMenu::main && World::EndMissionMenu::main->IsCurrent())
        << "no end-mission menu";
    World::EndMissionMenu& menu = *World::EndMissionMenu::main;
    Reached("end-mission menu");
    // The challenges first, then the log; nothing is recorded until the mission is ended.
    ASSERT_TRUE(menu.OnChallengesPage());
    ASSERT_EQ(menu.nextButtonText->Text(), texts.Continue_To_Log().ToText());
    ASSERT_NO_FATAL_FAILURE(PressEndMissionButton("Next"));
    ASSERT_FALSE(menu.OnChallengesPage());
    ASSERT_EQ(menu.nextButtonText->Text(), texts.Recover_Rocket().ToText());
    Reached("mission log");
    missionLog.clear();
    missionRewards.clear();
    for (const engine::Ref<engine::SceneObject>& row : menu.logRows) {
        const std::vector<TextAdapter*> columns = row->GetComponentsInChildren<TextAdapter>(true);
        ASSERT_EQ(columns.size(), 2u);
        missionLog.push_back(columns[0]->Text());
        missionRewards.push_back(columns[1]->Text());
    }
    // The way home ends the log (a career adds its total below).
    const std::string homeText = texts.Recover_Home().ToText().substr(0, 15);
    const auto isHome = [&homeText](const std::string& row) {
        return row.find(homeText) != std::string::npos;
    };
    const auto wayHome = std::find_if(missionLog.rbegin(), missionLog.rend(), isHome);
    ASSERT_NE(wayHome, missionLog.rend()) << "no way home in the log";
    EXPECT_TRUE(wayHome == missionLog.rbegin() ||
                (wayHome == missionLog.rbegin() + 1 && missionLog.back().empty()));
    EXPECT_EQ(BranchManager::main->completeLogs, before) << "recorded before the mission ended";
    ASSERT_NO_FATAL_FAILURE(PressEndMissionButton("Next"));
    // Where next: the space centre.
    Button* hub = MenuButton(texts.Go_To_Space_Center().ToText());
    ASSERT_NE(hub, nullptr) << "no choice of where to go next";
    ClickOn(hub->sceneObject());
    ASSERT_TRUE(StepUntil(
        [this] { return IsActive(SceneLoader::SceneName("Hub")) && !Base::sceneLoader->isLoading; }, 600));
    driver.StepFrames(5);
    ASSERT_NE(HubSceneManager::main, nullptr);
    Reached("hub");
    // What the world keeps of the flight, as it was written.
    SavingCache::WaitForSaves();
    StringLog log;
    std::optional<WorldSave> saved;
    ASSERT_TRUE(WorldSave::TryLoad(Base::worldBase->paths->worldPersistentPath, true, log, saved))
        << log.Text();
    worldAfterMission = std::move(*saved);
    const std::set<LogId>& logs = worldAfterMission.completeLogs;
    EXPECT_TRUE(std::includes(logs.begin(), logs.end(), before.begin(), before.end())) << "a log was lost";
    EXPECT_TRUE(logs.contains(LogId{LogType::Landed, 0, home})) << "the landing at home is not recorded";
    for (const RocketSave& rocket : *worldAfterMission.rockets)
        EXPECT_NE(rocket.branch, branch) << "the recovered rocket is still in the world";
    // Its history, take-off first, stays in the world's branches until the next flight tidies them.
    ASSERT_TRUE(worldAfterMission.branches.has_value());
    const std::map<int, Branch>& branches = *worldAfterMission.branches;
    bool tookOff = false;
    bool landed = false;
    for (int id = branch; branches.contains(id); id = branches.at(id).parentA)
        for (const std::vector<std::string>& event : branches.at(id).logEvents)
            if (event.size() > 2 && event[0] == "Landed") (event[2] == "False" ? tookOff : landed) = true;
    EXPECT_TRUE(tookOff && landed) << "the flight's history lacks its take-off or its landing";
}

inline void EndToEndFlight::ExpectWorldLogs(const std::set<LogId>& reached) {
    std::set<LogId> logs = worldAfterMission.completeLogs;
    // The hottest re-entry is kept, whatever its figure: one for the home planet.
    const std::string home = Base::planetLoader->spaceCenter.address;
    const auto reentries = std::erase_if(logs, [&home](const LogId& id) {
        return id.type == LogType::Reentry && id.planet == home && id.value > 100;
    });
    EXPECT_EQ(reentries, 1u) << "no re-entry recorded";
    EXPECT_EQ(logs, reached);
}

// --- the recovery's record and the career hop ------------------------------------------------------------

inline void EndToEndFlight::OpenNewCareer(const char* difficulty) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    driver.StepFrames(30);
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Play Button"));
    driver.StepFrames(3);
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Create World Button"));
    driver.StepFrames(3);
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Name Box"));
    driver.StepFrames(10);
    Hold(KeyCode::LeftControl, true);
    Tap(KeyCode::A);
    Hold(KeyCode::LeftControl, false);
    engine::Input::QueueText("Demo Voyage");
    driver.StepFrames(2);
    {
        const std::vector<engine::SceneObject*> box = Shown(driver.engine(), "Name Box");
        ASSERT_EQ(box.size(), 1u);
        ASSERT_EQ(box.front()->GetComponent<TextBox>()->Text().value_or(""), "Demo Voyage");
    }
    ASSERT_NO_FATAL_FAILURE(ClickNamed(difficulty));
    Reached("career world creation");
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Create"));
    driver.StepFrames(3);
    // The career announces itself as a prototype.
    MessageMenu* message = Menu::read.Get();
    ASSERT_TRUE(message && message->IsCurrent()) << "no prototype message";
    EXPECT_NE(message->text->text().find("Career mode"), std::string::npos) << message->text->text();
    engine::SceneObject* close = message->closeButtonBlack->activeInHierarchy()
                                     ? message->closeButtonBlack.Get()
                                     : message->closeButtonTranslucent.Get();
    ClickOn(close);
    driver.StepFrames(3);
    ASSERT_FALSE(message->IsCurrent());
    ASSERT_NO_FATAL_FAILURE(EnterSpaceCenter());
}

inline void EndToEndFlight::EnterSpaceCenter() {
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Space Center Button"));
    ASSERT_TRUE(StepUntil(
        [this] { return IsActive(SceneLoader::SceneName("Hub")) && !Base::sceneLoader->isLoading; }, 600));
    driver.StepFrames(5);
    for (int i = 0; i < 5 && MenuButton("Continue"); ++i) {
        ClickOn(MenuButton("Continue")->sceneObject());
        driver.StepFrames(3);
    }
}

inline void EndToEndFlight::EnterBuildFromHub() {
    ASSERT_NO_FATAL_FAILURE(ClickNamed("Build Button"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("Build"));
    driver.Step();
    manager = BuildSceneManager::main.Get();
    ASSERT_NE(manager, nullptr);
}

inline void EndToEndFlight::DragFromPicker(const std::string& part, engine::Vector2 bottom) {
    PickGrid& picker = *manager->pickGrid;
    CategoryButton* category = nullptr;
    for (const auto& [list, button] : picker.categoriesMenu->buttons)
        for (const CategoryParts::Entry& entry : list->parts)
            if (entry.listed && entry.variant.part->sceneObject()->name() == part) category = button.Get();
    ASSERT_NE(category, nullptr) << part << " is not listed";
    ClickOn(category->button->sceneObject());
    driver.StepFrames(2);
    const std::vector<engine::SceneObject*> icons = Shown(driver.engine(), "Icon: " + part);
    ASSERT_FALSE(icons.empty()) << part;  // the first of its variants
    const auto corners = engine::RectTransform::Of(icons.front()->transform())->GetWorldCorners();
    const engine::Vector2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // The part hangs a unit above the pointer that took it.
    const engine::Vector3 target = Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint(
        {bottom.x, bottom.y - 1.0f, 0});
    const engine::Vector2 to{target.x, target.y};
    engine::Input::QueueMousePosition(from);
    engine::Input::QueueKey(KeyCode::MouseLeft, true);
    driver.Step();
    // Sideways first, so the drag takes the part rather than scrolling the list.
    const engine::Vector2 side{from.x + (to.x > from.x ? 40.0f : -40.0f), from.y};
    engine::Input::QueueMousePosition(side);
    driver.Step();
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        engine::Input::QueueMousePosition({side.x + (to.x - side.x) * t, side.y + (to.y - side.y) * t});
        driver.Step();
    }
    engine::Input::QueueKey(KeyCode::MouseLeft, false);
    driver.StepFrames(2);
    ASSERT_FALSE(manager->holdGrid->HasParts(false)) << part << " is still held";
}

inline void EndToEndFlight::HopAndLand() {
    phase = "the career hop";
    // The design has no stages: the engine and the chute are tapped.
    Part* engine = nullptr;
    Part* chutePart = nullptr;
    for (Part* part : Player()->partHolder->parts) {
        if (part->HasModule<EngineModule>()) engine = part;
        if (part->HasModule<ParachuteModule>()) chutePart = part;
    }
    ASSERT_TRUE(engine && chutePart);
    pilot.FullThrottle();
    TapPart(*engine);
    ASSERT_FALSE(LitEngines().empty()) << "the tapped engine did not light";
    peakHeight = 0;
    bool burning = true;
    int dryFrames = 0;
    ParachuteModule* chute = nullptr;
    for (int frame = 0; frame < 60 * 1200 && !RecoverButton(); ++frame) {
        const Location here = Here();
        const double height = here.Height();
        peakHeight = std::max(peakHeight, height);
        pilot.Steer(AngleOf(here.position));
        // The climb and the fall go at the fastest physics warp, once off the pad.
        if (height > 200.0 && Clock().timewarpIndex < Clock().MaxPhysicsTimewarpIndex()) Tap(KeyCode::Period);
        driver.Step();
        if (frame == 120) Reached("career ascent");
        if (burning) {
            bool dry = true;
            for (EngineModule* engine : LitEngines()) dry = dry && engine->throttle_Out.Value() == 0.0f;
            dryFrames = dry ? dryFrames + 1 : 0;
            if (dryFrames == 3) {
                pilot.CutThrottle();
                burning = false;
            }
            continue;
        }
        // On the way down the chute's stage, until it opens.
        const auto chutes = Player()->partHolder->GetModules<ParachuteModule>();
        ASSERT_EQ(chutes.size(), 1u);
        chute = chutes.front();
        if (frame % 60 == 0 && chute->targetState.Value() == 0.0f && here.velocity.y * here.position.y < 0 &&
            height < 10000.0)
            TapPart(*chutePart);
        if (chute->state.Value() > 1.5f && frame % 600 == 0) Reached("career parachute");
    }
    pilot.Release();
    while (Clock().timewarpIndex > 0) Tap(KeyCode::Comma);
    ASSERT_TRUE(RecoverButton()) << "the capsule never came to rest; peak " << peakHeight;
    landedParts = Player()->partHolder->parts.size();
    ASSERT_NE(chute, nullptr);
    EXPECT_GT(chute->targetState.Value(), 0.0f) << "came down without its parachute";
    Reached("career landed");
}

inline void EndToEndFlight::TapPart(Part& part) {
    const engine::Vector2 local = part.centerOfMass.Value();
    const engine::Vector3 at = part.transform()->TransformPoint({local.x, local.y, 0.0f});
    const engine::Vector3 screen =
        Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint({at.x, at.y, 0});
    ClickAt({screen.x, screen.y});
}

inline void EndToEndFlight::PressEndMissionButton(const char* name) {
    driver.Step();
    engine::SceneObject* button =
        World::EndMissionMenu::main->menuHolder->Find(std::string("Panel/") + name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    ClickOn(button);
}

}  // namespace Tavo::testing
