// One frame of the flight HUD's readouts over a rocket with 12 tank groups: the height and speed texts,
// the turn indicator, the rocket info panel and the resource panel (its bar state built and compared, the
// rows drawn once), beside a plain loop that formats the same numbers with fmt. The texts are checked
// equal once, before any timing.
#include "bench/world/CheckedMain.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/RocketResources.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/ResourceDrawer.h"
#include "src/world/scene/hud/RocketInfoMenu.h"
#include "src/world/scene/hud/TurnIndicator.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/PropulsionParts.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Builds a complete flight scene in Game, steps it through the headless driver, and compares what
// the HUD shows with strings and bar fills written directly by Plain. Game's constructor wires the
// rocket, the tank groups and the HUD, then runs one frame, so the timed loops start from a HUD
// that has already been through a step. Texts is the common form for both sides: Read collects it
// from the widgets and Plain::Frame writes it from numbers. Each benchmark builds its own Game
// before its loop, which keeps the setup out of the timing.
constexpr int kGroups = 12;
constexpr double kHeight = 1500.25;  // m: the terrain-height text, in whole metres
constexpr double kSpeed = 123.46;    // m/s
constexpr float kMass = 37.5f;       // t
constexpr int kParts = 3;

// Makes a child object carrying both components. The label goes on before the adapter, so the
// adapter's object already has one when it is added.
TextAdapter* Text(const std::string& name, engine::Transform* parent) {
    auto* object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::TextLabel>();
    return object->AddComponent<TextAdapter>();
}

struct Texts {
    std::string height, speed, mass, thrust, ratio, parts, warp;
    std::array<float, kGroups> fills{};
    // The comparison is exact, fills included. It can hold because Plain narrows each percentage
    // from double to float before storing it.
    bool operator==(const Texts&) const = default;
};

// Member order matters: the driver comes first, so it is there before the solar system and the
// rockets are set up and is destroyed after them.
struct Game {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    testing::SolarSystem system{{testing::BareBody("Earth", 315000.0)}};
    testing::StandInRockets rockets;
    std::vector<std::shared_ptr<ResourceType>> types{std::make_shared<ResourceType>(),
                                                     std::make_shared<ResourceType>()};
    Rocket* rocket = nullptr;
    std::vector<ResourceModule*> groups;
    World::FlightInfoDrawer* info = nullptr;
    World::RocketInfoMenu* menu = nullptr;
    World::ResourceDrawer* drawer = nullptr;

    Game() {
        WorldFields::Register();
        engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
        auto* controller = engine::SceneObject::Create("Player")->AddComponent<World::PlayerController>();
        types[0]->displayName.TranslatableName = "Liquid Fuel";
        types[0]->displayName.plainText = true;
        types[1]->displayName.TranslatableName = "Oxidizer";
        types[1]->displayName.plainText = true;

        std::vector<Part*> parts;
        for (int i = 0; i < kParts; ++i) parts.push_back(testing::StandInRockets::MakePart("Part"));
        testing::PropulsionParts::AddEngine(*parts[0], "60");
        // The pairs are indices into `parts`: 0 joins 1 and 1 joins 2, a chain of three with the
        // engine at one end.
        rocket = rockets.MakeRocket(parts, {{0, 1}, {1, 2}});
        auto* body = rocket->sceneObject()->GetComponent<engine::RigidBody>();
        // Reuses the rigid body if the rocket already has one, so the mass is not set on a second
        // body beside it.
        rocket->rb2d = body ? body : rocket->sceneObject()->AddComponent<engine::RigidBody>();
        rocket->rb2d->SetMass(kMass);
        rocket->location = rocket->sceneObject()->AddComponent<WorldLocation>();
        Planet& earth = system["Earth"];
        // Places the rocket on the y axis at 315000 + 1500.25 = 316500.25 m from the planet's
        // centre and moves it along x, at right angles to the height, so the speed is simply
        // kSpeed.
        rocket->location->SetValue(
            Location(&earth, Double2(0, earth.Radius() + kHeight), Double2(kSpeed, 0)));
        auto* resources = rocket->sceneObject()->AddComponent<RocketResources>();
        rocket->resources = resources;
        for (int i = 0; i < kGroups; ++i) {
            // The groups sit on objects of their own and are not added to `parts`, so the expected
            // part count stays at kParts.
            auto* group = engine::SceneObject::Create("Group")->AddComponent<ResourceModule>();
            // Types alternate, six groups each: even indices get "Liquid Fuel" and odd ones
            // "Oxidizer". Read has to undo this interleaving.
            group->resourceType = types[static_cast<std::size_t>(i % 2)];
            group->wetMass.SetValue(4.0 + i);
            // Levels run from 5% for group 0 to 60% for group 11, all different, so a bar showing
            // the wrong group fails the check.
            group->resourcePercent.SetValue(0.05 * (i + 1));
            resources->localGroups.push_back(group);
            groups.push_back(group);
        }

        auto* hud = engine::SceneObject::Create("HUD");
        // The HUD stays switched off while its components are added and their fields filled in,
        // and is switched on once everything is wired. New widgets belong between the two calls.
        hud->SetActive(false);
        info = hud->AddComponent<World::FlightInfoDrawer>();
        info->heightText = Text("Height", hud->transform());
        info->velocityText = Text("Velocity", hud->transform());
        info->heightTextSide = Text("Height Side", hud->transform());
        info->velocityTextSide = Text("Velocity Side", hud->transform());
        auto* angleRow = engine::SceneObject::Create("Angle Row", hud->transform());
        info->angleText = Text("Angle", angleRow->transform());
        // The indicator is wired so that it takes part in the timed frames; Read takes nothing
        // from it.
        auto* indicatorObject = engine::SceneObject::Create("Turn Indicator", hud->transform());
        auto* indicator = indicatorObject->AddComponent<World::TurnIndicator>();
        indicator->canvasGroup = indicatorObject->AddComponent<engine::CanvasGroup>();
        indicator->rocket = engine::SceneObject::Create("Rocket", indicatorObject->transform())->transform();
        indicator->targetAngle =
            engine::SceneObject::Create("Target", indicatorObject->transform())->transform();
        menu = hud->AddComponent<World::RocketInfoMenu>();
        menu->menuHolder = engine::SceneObject::Create("Panel", hud->transform());
        menu->timewarpText = Text("Warp", hud->transform());
        menu->massText = Text("Mass", hud->transform());
        menu->thrustText = Text("Thrust", hud->transform());
        menu->thrustToWeightText = Text("Ratio", hud->transform());
        menu->partCountText = Text("Parts", hud->transform());

        // The title row and the bar below are templates: they are created without the HUD as
        // parent and left inactive.
        auto* title = engine::SceneObject::Create("Title Row");
        Text("Text", title->transform());
        title->SetActive(false);
        auto* barObject = engine::SceneObject::Create("Bar Row");
        auto* bar = barObject->AddComponent<ProgressBar>();
        bar->bar = engine::SceneObject::Create("Fill", barObject->transform())->AddComponent<engine::Image>();
        bar->countText = Text("Count", barObject->transform());
        barObject->SetActive(false);
        auto* panel = engine::SceneObject::Create("Resource Drawer", hud->transform());
        drawer = panel->AddComponent<World::ResourceDrawer>();
        drawer->resourcesHolder = engine::SceneObject::Create("Resources", panel->transform());
        drawer->titleRowTemplate = title;
        drawer->barTemplate = bar;
        hud->SetActive(true);
        // The player is set only after the HUD is active, and the step that follows runs the first
        // frame with both in place.
        controller->player.SetValue(rocket);
        driver.Step();
    }

    void Frame() { driver.Step(); }

    Texts Read() const {
        Texts t;
        t.height = info->heightText->Text();
        t.speed = info->velocityText->Text();
        t.mass = menu->massText->Text();
        t.thrust = menu->thrustText->Text();
        t.ratio = menu->thrustToWeightText->Text();
        t.parts = menu->partCountText->Text();
        t.warp = menu->timewarpText->Text();
        const auto& bars = drawer->BarPool()->Items();
        // Bars are handed out type by type: even groups first, then odd ones.
        for (std::size_t i = 0; i < bars.size() && i < kGroups; ++i) {
            // Turns a bar's place back into its group's index. Bar 2 is in the first half, so it
            // shows group 4 at 25%; bar 7 is in the second, so it shows group 2 * (7 - 6) + 1 = 3
            // at 20%. A group without a bar keeps a fill of 0 and fails the check, as no group is
            // empty.
            const std::size_t group = i < kGroups / 2 ? 2 * i : 2 * (i - kGroups / 2) + 1;
            t.fills[group] = bars[i]->bar->fillAmount();
        }
        return t;
    }
};

// The same numbers written straight with fmt, and the bar fills copied from the groups.
struct Plain {
    double height = kHeight, speed = kSpeed;
    float mass = kMass, thrust = 0;
    int parts = kParts;
    double warp = 1;
    std::array<double, kGroups> percents{};
    Texts out;

    void Frame() {
        // The formats must match the HUD's texts to the character, leading spaces included. With
        // the constants above, the height comes out as 1500m, the speed as 123.5m/s and the mass
        // as 37.50t.
        out.height = fmt::format("Height (Terrain): {:.0f}m", height);
        out.speed = fmt::format("Velocity: {:.1f}m/s", speed);
        out.mass = fmt::format(" {:.2f}t", mass);
        out.thrust = fmt::format(" {}t", thrust);
        // The test on mass avoids a division by zero and gives a ratio of 0 instead.
        out.ratio = fmt::format(" {:.2f}", mass > 0 ? thrust / mass : 0.0f);
        out.parts = fmt::format("{}", parts);
        out.warp = fmt::format("{}x", warp);
        for (std::size_t i = 0; i < percents.size(); ++i) out.fills[i] = static_cast<float>(percents[i]);
    }
};

Plain MakePlain(const Game& game) {
    Plain plain;
    for (std::size_t i = 0; i < game.groups.size(); ++i)
        plain.percents[i] = game.groups[i]->resourcePercent.Value();
    // Thrust comes from the menu's own Measure rather than a constant, so the thrust and ratio
    // texts are compared as two ways of writing the same measured value.
    plain.thrust = World::RocketInfoMenu::Measure(*game.rocket).thrust;
    return plain;
}

void Check() {
    Game game;
    // Steps once more after the constructor's frame, so the texts read below come from a frame run
    // the same way as the timed ones.
    game.Frame();
    Plain plain = MakePlain(game);
    plain.Frame();
    const Texts ours = game.Read();
    if (!(ours == plain.out)) {
        std::fprintf(
            stderr,
            "HUD texts differ: '%s' '%s' '%s' '%s' '%s' '%s' '%s' vs '%s' '%s' '%s' '%s' '%s' '%s' '%s'\n",
            ours.height.c_str(), ours.speed.c_str(), ours.mass.c_str(), ours.thrust.c_str(),
            ours.ratio.c_str(), ours.parts.c_str(), ours.warp.c_str(), plain.out.height.c_str(),
            plain.out.speed.c_str(), plain.out.mass.c_str(), plain.out.thrust.c_str(),
            plain.out.ratio.c_str(), plain.out.parts.c_str(), plain.out.warp.c_str());
        std::exit(1);
    }
}

void HudFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.Frame();
        benchmark::DoNotOptimize(game.info->currentAngleInfo);
    }
}

void PlainFmtFrame(benchmark::State& state) {
    Game game;
    // The game only supplies the numbers here; it is not stepped inside the loop.
    Plain plain = MakePlain(game);
    for (auto _ : state) {
        plain.Frame();
        benchmark::DoNotOptimize(plain.out);
    }
}

// The engine's own frame over the same scene with the HUD switched off: what HudFrame spends besides the
// HUD.
void FrameWithoutHud(benchmark::State& state) {
    Game game;
    // `info` sits on the HUD's root object, so switching that object off takes the child texts and
    // panels with it. The rocket and its groups live outside it and stay active.
    game.info->transform()->sceneObject()->SetActive(false);
    for (auto _ : state) game.Frame();
}

BENCHMARK(HudFrame);
BENCHMARK(FrameWithoutHud);
BENCHMARK(PlainFmtFrame);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &Tavo::Check);
}
