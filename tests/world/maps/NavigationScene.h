#pragma once
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/WorldSceneFixture.h"
#include "tests/world/maps/NavigationDoubles.h"
#include "tests/world/maps/TransferFixtures.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// The world side of a flight scene with the map's navigation and warp to a point, the test clock, the
// planets' map objects and holders, and the dashed lines recorded. Craft and rockets move on circles made
// from state vectors, as a craft's orbit is.
class NavigationScene : public WorldScene {
protected:
    static constexpr double kR1 = 400000.0;
    static constexpr double kR2 = 800000.0;

    void SetUp() override {
        BuildScene();
        Prepare(system());
        warpTo = mapManager->sceneObject()->AddComponent<MapTimewarpTo>();
        mapManager->timewarpTo = warpTo;
        clock = engine::SceneObject::Create("Clock")->AddComponent<TestClock>();
        driver.Step();
        clock->worldTime = 0;
    }
    void TearDown() override { Base::planetLoader = nullptr; }

    static void Prepare(const SolarSystem& planets) {
        RegisterAsLoaded(planets);
        for (Planet* planet : planets.order)
            if (!planet->mapHolder)
                planet->mapHolder = engine::SceneObject::Create(planet->codeName + " Holder")->transform();
    }

    Planet& Earth() { return system()["Earth"]; }
    Planet& Moon() { return system()["Moon"]; }

    static Location Circle(Planet& planet, double r, double angle, double t = 0.0, int direction = 1) {
        return Location(
            t, &planet, Double2::CosSin(angle, r),
            Double2::CosSin(angle + direction * std::numbers::pi / 2.0, std::sqrt(planet.mass / r)));
    }

    // The current player on the path from `location`; the world view looks at it.
    TestMapPlayer* AddCraft(const Location& location) {
        auto added = AddPlayer("Craft", *location.planet, location.position);
        added.player->location->SetValue(location);
        added.map->trajectory = Trajectory::CreateTrajectory(location);
        controller->player.SetValue(added.player);
        view->SetViewLocation(location);
        craft = added.map;
        return added.map;
    }
    TestMapRocket* AddRocket(const std::string& name, const Location& location) {
        auto* object = engine::SceneObject::Create(name);
        auto* worldLocation = object->AddComponent<WorldLocation>();
        worldLocation->SetValue(location);
        auto* player = object->AddComponent<TestPlayer>();
        player->location = worldLocation;
        auto* map = engine::SceneObject::Create(name + " Map")->AddComponent<TestMapRocket>();
        map->player = player;
        map->trajectory = Trajectory::CreateTrajectory(location);
        player->mapPlayer = map;
        return map;
    }

    Orbit& CraftOrbit() { return static_cast<Orbit&>(*craft->trajectory->paths.front()); }

    // Two-body expectations around Earth.
    double HohmannTime() {
        const double a = (kR1 + kR2) / 2.0;
        return std::numbers::pi * std::sqrt(a * a * a / Earth().mass);
    }
    double HohmannDeltaV() {
        return std::sqrt(Earth().mass / kR1) * (std::sqrt(2.0 * kR2 / (kR1 + kR2)) - 1.0);
    }
    double HohmannLead() {
        return std::numbers::pi - HohmannTime() * std::sqrt(Earth().mass / (kR2 * kR2 * kR2));
    }

    // The craft on the low circle at angle 0 and the target rocket on the high one, `lead` ahead.
    TestMapRocket* CraftAndTarget(double lead) {
        AddCraft(Circle(Earth(), kR1, 0.0));
        TestMapRocket* target = AddRocket("Target", Circle(Earth(), kR2, lead));
        navigation->SetTarget(target);
        return target;
    }

    bool Drawn() const {
        return !recorder.calls.empty() || navigation->window.hasBurnPoint || navigation->window.transferNow;
    }

    DashedOrbitCopies recorder;
    MapTimewarpTo* warpTo = nullptr;
    TestClock* clock = nullptr;
    TestMapPlayer* craft = nullptr;
};

}  // namespace Tavo::testing
