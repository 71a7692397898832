// Navigation and the warp to a point in the running flight scene over the built-in system: the selection
// menu's navigate sets a rocket as target, the map shows the burn point, a click and the warp button warp
// there until the transfer can be made, and a click on the craft's own orbit warps exactly to that point.
#include "tests/game/FlightManagerScene.h"

#include "src/app/AppVersion.h"
#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/BurnPointChoice.h"
#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitPointChoice.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/text/TextRenderer.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR1 = 400000.0;  // m from Earth's centre
constexpr double kR2 = 800000.0;

class MapNavigationSceneTest : public testing::FlightManagerScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        engine::Display::SetSize(540, 960);
        const double radius = Earth().Radius();
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        save.rockets->push_back(InOrbit("Chaser", kR1 - radius, 0.0));
        save.rockets->push_back(InOrbit("Target", kR2 - radius, 150.0));
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Rocket:0";
        save.state.mapPosition = Double3(0, 0, 4.0e6);
        save.state.mapView = false;
        StorePersistent(save);
        ASSERT_NO_FATAL_FAILURE(LoadFlightScene(false));
        ASSERT_TRUE(Map::manager && Map::navigation && Map::manager->timewarpTo && Map::elementDrawer);
        ASSERT_EQ(GameManager::main->rockets.size(), 2u);
        chaser = GameManager::main->rockets[0].Get();
        target = GameManager::main->rockets[1].Get();
    }

    static Planet& Earth() { return **Base::planetLoader->planets.Find("Earth"); }
    static double Mu() { return Earth().mass; }
    static double HohmannTime() {
        const double a = (kR1 + kR2) / 2.0;
        return kPi * std::sqrt(a * a * a / Mu());
    }
    static double HohmannLead() { return kPi - HohmannTime() * std::sqrt(Mu() / (kR2 * kR2 * kR2)); }
    static double HohmannDeltaV() {
        return std::sqrt(Mu() / kR1) * (std::sqrt(2.0 * kR2 / (kR1 + kR2)) - 1.0);
    }

    static std::vector<std::string> LabelTexts() {
        std::vector<std::string> texts;
        const World::ElementDrawer& labels = *Map::elementDrawer;
        for (int i = 0; i < labels.listIndex; ++i)
            if (const engine::TextRenderer* label =
                    labels.textElements.at(static_cast<std::size_t>(i)).renderer.Get())
                texts.push_back(label->text());
        return texts;
    }
    static bool HasLabel(const std::string& text) {
        for (const std::string& label : LabelTexts())
            if (label.find(text) != std::string::npos) return true;
        return false;
    }
    // The number of the " +" speed label, in m/s.
    static double ShownDeltaV() {
        for (const std::string& label : LabelTexts()) {
            const std::size_t plus = label.find(" +");
            if (plus == std::string::npos) continue;
            std::string digits;
            for (char c : label.substr(plus + 2))
                if ((c >= '0' && c <= '9') || c == '.')
                    digits += c;
                else if (c != ',')
                    break;
            double value = NAN;
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return value;
        }
        return NAN;
    }

    static double AngleOf(const Rocket* rocket) { return rocket->location->Value().position.AngleRadians(); }
    static MapTimewarpTo& WarpTo() { return *Map::manager->timewarpTo; }

    // Frames until the running warp to a point ends; the world-time steps of each frame.
    std::vector<double> WarpToTheEnd(int maxFrames) {
        std::vector<double> steps;
        for (int i = 0; i < maxFrames && WarpTo().warp; ++i) {
            const double t0 = WorldTime::main->worldTime;
            driver.Step();
            steps.push_back(WorldTime::main->worldTime - t0);
        }
        return steps;
    }

    Rocket* chaser = nullptr;
    Rocket* target = nullptr;
};

TEST_F(MapNavigationSceneTest, NavigateWarpToTheBurnThenToAPointOfTheOrbit) {
    // The selection menu's navigate makes the target rocket the navigation target.
    Map::manager->mapMode.SetValue(true);
    driver.Step();
    World::SelectionMenu& menu = *World::SelectionMenu::main;
    menu.selected_Map.SetValue(target->mapPlayer.Get());
    menu.Navigate();
    ASSERT_EQ(Map::navigation->target.Value().Get(), target->mapPlayer.Get());
    driver.Step();
    const MapNavigation::TransferWindow window = Map::navigation->window;
    ASSERT_TRUE(window.hasBurnPoint);
    ASSERT_TRUE(window.burnLocation);
    EXPECT_TRUE(HasLabel("Transfer"));

    // A click on the burn point and the warp button. The burn point lies on the craft's orbit, so the click
    // is near both: the burn point wins.
    const engine::Vector3 burn = MapDrawer::GetPosition(*window.burnLocation);
    ASSERT_TRUE(WarpTo().TrySelect({burn.x, burn.y}));
    ASSERT_TRUE(dynamic_cast<const BurnPointChoice*>(WarpTo().selected.get()));
    const double now = WorldTime::main->worldTime;
    const double duration = window.burnLocation->time - now;
    WarpTo().StartTimewarp();
    ASSERT_TRUE(WarpTo().warp);
    EXPECT_DOUBLE_EQ(WorldTime::main->timewarpSpeed,
                     std::min(duration / (std::log10(duration) + 2.0), WorldTime::main->MaxTimewarpSpeed()));

    // It slows near the burn and stops one frame after the transfer can be made.
    const std::vector<double> steps = WarpToTheEnd(20000);
    ASSERT_FALSE(WarpTo().warp);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NEAR(steps.back(), engine::Time::deltaTime(), 1e-6);
    driver.Step();
    const double lead = std::remainder(AngleOf(target) - AngleOf(chaser), 2.0 * kPi);
    EXPECT_NEAR(lead, HohmannLead(), kPi / 180.0);
    EXPECT_TRUE(Map::navigation->window.transferNow);
    EXPECT_NEAR(ShownDeltaV() / HohmannDeltaV(), 1.0, 0.005);

    // A click a quarter turn ahead on the craft's own orbit: the warp ends exactly there, on Earth's view.
    const double quarter = AngleOf(chaser) + kPi / 2.0;
    const engine::Vector3 holder = Earth().mapHolder->position();
    const engine::Vector3 point = MapDrawer::GetPosition(Earth(), Double2::CosSin(quarter, kR1));
    ASSERT_TRUE(WarpTo().TrySelect({point.x, point.y})) << holder.x;
    const auto* choice = dynamic_cast<const OrbitPointChoice*>(WarpTo().selected.get());
    ASSERT_TRUE(choice);
    WarpTo().StartTimewarp();
    const auto* running = dynamic_cast<const OrbitPointWarp*>(WarpTo().warp.get());
    ASSERT_TRUE(running);
    const double end = running->endTime;
    for (int i = 0; i < 2000 && (Map::view->IsTransitioning()); ++i) driver.Step();
    const Double2 offset = Map::view->position.Value();
    WarpToTheEnd(20000);
    ASSERT_FALSE(WarpTo().warp);
    EXPECT_EQ(WorldTime::main->worldTime, end);
    EXPECT_EQ(Map::view->target.Value().Get(), Earth().mapPlanet.Get());
    // The camera stands where it stood over the craft at the end (the view reads the craft's place as its
    // location last had it, a frame's motion at most from the end point), not over Earth.
    const Double2 craftThere = chaser->mapPlayer->Trajectory()->paths.front()->GetLocation(end).position;
    EXPECT_LT((Map::view->position.Value() - (craftThere + offset)).magnitude(), 0.01 * kR1);
}

}  // namespace
}  // namespace Tavo
