#pragma once
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/maps/OrbitDrawer.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Ref.h"

#include <optional>
#include <utility>
#include <vector>

namespace Tavo::testing {

// A clock that warps whenever asked, up to `maxSpeed`, and keeps what it was set to.
class TestClock : public WorldTime {
public:
    struct State {
        double speed;
        bool realtime;
        bool message;
    };
    double maxSpeed = 1e6;
    bool allow = true;
    std::vector<State> states;

    void SetState(double speed, bool realtime, bool message) override {
        states.push_back({speed, realtime, message});
        timewarpSpeed = speed;
        realtimePhysics.SetValue(realtime);
    }
    bool CanTimewarp(bool, bool) const override { return allow; }
    double MaxTimewarpSpeed() const override { return maxSpeed; }
    void StopTimewarp(bool) override { SetState(1, true, false); }
};

// A rocket on the map without the rocket: its player and trajectory are the test's.
class TestMapRocket : public MapRocket {
public:
    engine::Ref<Tavo::Player> player;
    std::optional<Tavo::Trajectory> trajectory;

    Tavo::Player* Player() const override { return player.Get(); }
    const Tavo::Trajectory* Trajectory() const override { return trajectory ? &*trajectory : nullptr; }
    engine::Vector3 Select_MenuPosition() const override { return {}; }
};

// Keeps a copy of every dashed orbit drawn: the planned legs live only as long as the frame.
struct DashedOrbitCopies {
    struct Call {
        const Orbit* drawn;  // for identity only
        Orbit orbit;
        bool showApsides;
        bool showStartLabel;
        bool showEndLabel;
    };
    std::vector<Call> calls;

    OrbitDrawer::DashedOrbit previous = OrbitDrawer::DrawOrbitDashed;

    DashedOrbitCopies() {
        OrbitDrawer::DrawOrbitDashed = [this](Orbit& orbit, bool apsides, bool start, bool end,
                                              engine::Color) {
            calls.push_back({&orbit, orbit, apsides, start, end});
        };
    }
    ~DashedOrbitCopies() { OrbitDrawer::DrawOrbitDashed = std::move(previous); }
    DashedOrbitCopies(const DashedOrbitCopies&) = delete;
    DashedOrbitCopies& operator=(const DashedOrbitCopies&) = delete;
};

}  // namespace Tavo::testing
