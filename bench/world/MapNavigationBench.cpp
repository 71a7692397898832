// Times one map navigation frame while a target is set, for a target around the craft's body, a planet
// around the parent, and the parent itself, each beside the same frame written straight through: the plain
// searches of the planners, the same checks, and the same draw calls. Both sides record their dashed
// orbits into flat buffers, checked once for the same bits (and the same window) before anything is timed.
#include "bench/world/CheckedMain.h"
#include "bench/world/PlainTransferPlanning.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/OrbitDrawer.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/TestWorld.h"
#include "tests/world/maps/NavigationDoubles.h"
#include "tests/world/maps/TransferFixtures.h"

#include "src/parts/Units.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tavo;
using namespace Tavo::plain;
using testing::SolarTransferFixture;

// One dashed orbit as drawn: the orbit's elements and times after the draw call set them, and the flags.
struct DashedRecord {
    // The planet is compared by its address, so both sides must draw orbits around the very same
    // Planet object to count as equal.
    const Planet* planet;
    double sma, ecc, arg, periapsisPassageTime, orbitStartTime, orbitEndTime;
    PathType pathType;
    bool showApsides, showStartLabel, showEndLabel;
};

// The flat buffer both sides draw into.
std::vector<DashedRecord> drawn;

// Copies the orbit's values at the moment of the call, so later changes to the orbit don't reach
// the buffer, and anything that sets its end or path type has to run first.
void Record(Orbit& orbit, bool apsides, bool start, bool end) {
    drawn.push_back({orbit.Planet().Get(), orbit.sma, orbit.ecc, orbit.arg, orbit.periapsisPassageTime,
                     orbit.orbitStartTime, orbit.orbitEndTime, orbit.pathType, apsides, start, end});
}

// Order counts: the i-th orbit drawn by one side is held against the i-th of the other. The
// doubles go through SameBits with no tolerance, so the plain frame has to do its arithmetic in
// the same way, not just come close.
bool SameRecords(const std::vector<DashedRecord>& a, const std::vector<DashedRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DashedRecord& x = a[i];
        const DashedRecord& y = b[i];
        if (x.planet != y.planet || !SameBits(x.sma, y.sma) || !SameBits(x.ecc, y.ecc) ||
            !SameBits(x.arg, y.arg) || !SameBits(x.periapsisPassageTime, y.periapsisPassageTime) ||
            !SameBits(x.orbitStartTime, y.orbitStartTime) || !SameBits(x.orbitEndTime, y.orbitEndTime) ||
            x.pathType != y.pathType || x.showApsides != y.showApsides ||
            x.showStartLabel != y.showStartLabel || x.showEndLabel != y.showEndLabel)
            return false;
    }
    return true;
}

// Ends the whole process with status 1, so a failed check leaves no timings behind.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
}

// The frame's speed-change text, drawn the way the navigation draws it.
void DrawDeltaV(const Location& a, const Location& b) {
    // The difference of the two speeds, not the length of the velocity difference: going from 100
    // to 120 gives +20 whatever the directions are.
    const double v = b.velocity.magnitude() - a.velocity.magnitude();
    const std::string text = (v > 0 ? " +" : " ") + Units::FormatSpeed(v, true, true) + " ";
    const engine::Vector2 d(static_cast<float>(b.position.x), static_cast<float>(b.position.y));
    const float length = d.Magnitude();
    // The text is pushed away from the planet's centre along the unit vector of the position. At
    // the centre itself the length is zero, and a default vector stands in for the division.
    MapDrawer::DrawPointWithText(15, text, 45, 4, 4, engine::Color::White(), engine::Color::White(),
                                 MapDrawer::GetPosition(b), length > 0.0f ? d / length : engine::Vector2());
}

Location StartOf(Orbit& orbit) {
    return orbit.GetLocation(orbit.orbitStartTime);
}

// The three cases of the navigation's unit tests, in one engine scene: the craft and target of each are
// made current before its frames run.
struct Scenes : testing::TestWorld {
    static constexpr double kR1 = 400000.0;
    static constexpr double kR2 = 800000.0;

    // What one frame needs, worked out beforehand so that the plain frames don't pay for the
    // lookups. The raw pointers refer to scene objects and own nothing; the two orbits are shared
    // with the trajectories they came from.
    struct Case {
        testing::TestPlayer* player = nullptr;
        testing::TestMapPlayer* craft = nullptr;
        SelectableObject* goal = nullptr;
        Location location;
        std::shared_ptr<Orbit> from;
        std::shared_ptr<Orbit> to;
        double tolerance = 0.0;
    };

    engine::HeadlessDriver driver{0.02f};
    testing::TestClock* clock = nullptr;
    // Optional because each system is built in the constructor body, after the scene exists. The
    // cases keep pointers to the planets inside, so neither may be replaced afterwards.
    std::optional<testing::SolarSystem> solar;  // Sun, Earth, Mars, Venus: Mars 3 degrees short of its lead
    std::optional<testing::SolarSystem> moon;   // Sun, Earth and a Moon
    Case local, interplanetary, toParent;

    Scenes() {
        engine::Display::SetSize(800, 600);
        BuildScene();
        Prepare(system());
        clock = engine::SceneObject::Create("Clock")->AddComponent<testing::TestClock>();
        driver.Step();
        // Set back to zero after the step, because each craft and target below starts from a
        // Location at time 0.
        clock->worldTime = 0;

        Planet& earth = system()["Earth"];
        // Half an ellipse touching both circles: its semi-major axis is (400000 + 800000) / 2 =
        // 600000. The planet's mass field serves as the gravitational parameter, with no separate
        // constant.
        const double a = (kR1 + kR2) / 2.0;
        const double hohmannTime = std::numbers::pi * std::sqrt(a * a * a / earth.mass);
        // The craft sweeps half a turn while the target moves on by its own angular speed times
        // the transfer time. That is 0.75^1.5 = 0.65 of a half turn here, so the target has to
        // start about 63 degrees ahead.
        const double lead = std::numbers::pi - hohmannTime * std::sqrt(earth.mass / (kR2 * kR2 * kR2));
        // The craft sits at angle 0, which makes the target's angle equal to its lead.
        local = Craft("Local Craft", Circle(earth, kR1, 0.0));
        local.goal = Rocket("Target", Circle(earth, kR2, lead));

        using Solar = SolarTransferFixture;
        solar.emplace(Solar::Bodies(Solar::HohmannLead(Solar::kMarsSma) - 3.0 * std::numbers::pi / 180.0,
                                    Solar::HohmannLead(Solar::kVenusSma)));
        Prepare(*solar);
        Planet& solarEarth = (*solar)["Earth"];
        // The speed of a circular orbit at the parking radius. The velocity points a quarter turn
        // behind the position angle, so this craft circles clockwise, unlike those made by Circle.
        const double parkingSpeed = std::sqrt(solarEarth.mass / Solar::kParking);
        interplanetary =
            Craft("Solar Craft", Location(0.0, &solarEarth, Double2::CosSin(1.0, Solar::kParking),
                                          Double2::CosSin(1.0 - std::numbers::pi / 2.0, parkingSpeed)));
        interplanetary.goal = (*solar)["Mars"].mapPlanet.Get();

        std::vector<testing::SolarSystem::Body> bodies =
            Solar::Bodies(Solar::HohmannLead(Solar::kMarsSma), Solar::HohmannLead(Solar::kVenusSma));
        // Keeps just the first two bodies of the list; the Moon then goes in as the third, with
        // Earth named as its parent.
        bodies.resize(2);
        testing::SolarSystem::Body body = testing::BareBody("Moon", 100000.0);
        body.gravity = 1.62;
        body.parent = "Earth";
        body.sma = 2.0e7;
        body.fileDirection = 1;
        bodies.push_back(body);
        moon.emplace(bodies);
        Prepare(*moon);
        Planet& homeMoon = (*moon)["Moon"];
        // 1.3 times the escape speed at this radius, so the craft is already leaving the Moon.
        // With the velocity at right angles to the position, the eccentricity is 2 * 1.69 - 1 =
        // 2.38.
        const double speed = 1.3 * std::sqrt(2.0 * homeMoon.mass / 300000.0);
        toParent = Craft("Moon Craft", Location(0.0, &homeMoon, Double2::CosSin(3.7, 300000.0),
                                                Double2::CosSin(3.7 - std::numbers::pi / 2.0, speed)));
        toParent.goal = (*moon)["Earth"].mapPlanet.Get();

        // Runs once each goal is set, since Craft leaves goal, to and tolerance unfilled. The cast
        // is unchecked: a goal's trajectory must begin with an Orbit.
        for (Case* c : {&local, &interplanetary, &toParent}) {
            const Trajectory* trajectory = c->goal->Trajectory();
            c->to = std::static_pointer_cast<Orbit>(trajectory->paths.front());
            c->tolerance = c->goal->Navigation_Tolerance();
        }
        // Replaces the shared drawing hook, so from here on the navigation's dashed orbits land in
        // the buffer through the same Record that the plain frames call. The colour is dropped and
        // takes no part in the comparison.
        OrbitDrawer::DrawOrbitDashed = [](Orbit& orbit, bool apsides, bool start, bool end, engine::Color) {
            Record(orbit, apsides, start, end);
        };
    }

    // Needed for each system before craft are placed in it. Planets that already have a map holder
    // keep it; the others get an empty object's transform.
    static void Prepare(const testing::SolarSystem& planets) {
        testing::RegisterAsLoaded(planets);
        for (Planet* planet : planets.order)
            if (!planet->mapHolder)
                planet->mapHolder = engine::SceneObject::Create(planet->codeName + " Holder")->transform();
    }

    // A counterclockwise circular orbit at time 0: the velocity is a quarter turn ahead of the
    // position, with speed sqrt(mass / r).
    static Location Circle(Planet& planet, double r, double angle) {
        return Location(0.0, &planet, Double2::CosSin(angle, r),
                        Double2::CosSin(angle + std::numbers::pi / 2.0, std::sqrt(planet.mass / r)));
    }

    // Adds a craft whose trajectory starts at the given location. The case is returned by value
    // with its goal, target orbit and tolerance still to be set.
    Case Craft(const std::string& name, const Location& location) {
        auto added = AddPlayer(name, *location.planet, location.position);
        added.player->location->SetValue(location);
        added.map->trajectory = Trajectory::CreateTrajectory(location);
        Case c;
        c.player = added.player;
        c.craft = added.map;
        c.from = std::static_pointer_cast<Orbit>(added.map->trajectory->paths.front());
        // Read back from the orbit instead of taking the argument, so the plain frames start from
        // the position the orbit itself gives at time 0.
        c.location = c.from->GetLocation(0.0);
        return c;
    }

    // Builds a target in two scene objects, one for the player with its location and one for its
    // map side, and links them in both directions.
    static testing::TestMapRocket* Rocket(const std::string& name, const Location& location) {
        auto* object = engine::SceneObject::Create(name);
        auto* worldLocation = object->AddComponent<WorldLocation>();
        worldLocation->SetValue(location);
        auto* player = object->AddComponent<testing::TestPlayer>();
        player->location = worldLocation;
        auto* map = engine::SceneObject::Create(name + " Map")->AddComponent<testing::TestMapRocket>();
        map->player = player;
        map->trajectory = Trajectory::CreateTrajectory(location);
        player->mapPlayer = map;
        return map;
    }

    // Makes the case's craft the player and its goal the target.
    void Use(const Case& c) {
        // Controller, view and navigation are shared by the three cases, so the last call wins; a
        // navigation frame run without it would time the previous case.
        controller->player.SetValue(c.player);
        view->SetViewLocation(c.location);
        navigation->SetTarget(c.goal);
    }
};

// Built on the first call and kept until the program ends. The drawing hook is installed by that
// first call too.
Scenes& TheScenes() {
    static Scenes scenes;
    return scenes;
}

std::function<std::string()> EncounterText(const SelectableObject* goal) {
    // Captures the pointer and asks for the text when the function is called, so the goal has to
    // outlive the orbit that holds it.
    return [goal] { return goal->EncounterText(); };
}

// ---- The frames written straight through ----

MapNavigation::TransferWindow PlainLocalFrame(const Scenes::Case& c) {
    const Location& location = c.location;
    // The planning starts from the cached location and orbits, so the frame depends on nothing
    // that Use sets.
    const std::vector<Leg> path = CheapestOne(PlainPlanTransfer(location, c.from, *c.to, c.tolerance));
    const bool below =
        Kepler::GetRadiusAtAngle(*c.to, location.position.AngleRadians()) > location.position.magnitude();
    // A transfer around the same body is a single leg that has to meet the target orbit at an
    // apsis. Otherwise the frame draws nothing and returns a default window.
    if (path.size() != 1 || !MapNavigation::MeetsAtApsis(*path[0].orbit, *c.to, below)) return {};
    Orbit& transfer = *path[0].orbit;
    DrawDeltaV(location, StartOf(transfer));
    // The encounter goes in before Record, which copies the path type and end time straight away.
    transfer.SetEncounter(nullptr, path[0].meetingTime, EncounterText(c.goal));
    Record(transfer, false, false, true);
    return {false, std::nullopt, true, false};
}

MapNavigation::TransferWindow PlainInterplanetaryFrame(const Scenes::Case& c, double clock) {
    const Location& location = c.location;
    const Planet& planet = *c.from->Planet();
    // True when the craft's own orbit stays inside the planet's sphere of influence. It decides
    // whether the point where the two legs join is labelled.
    const bool labels = c.from->apoapsis <= planet.SOI;
    // The target orbits the planet's parent, so the inside-or-outside test uses the planet's
    // position there, not the craft's position around the planet.
    const Location planetNow = planet.GetLocation(location.time);
    const bool below =
        Kepler::GetRadiusAtAngle(*c.to, planetNow.position.AngleRadians()) > planetNow.position.magnitude();
    const std::vector<Leg> path = PlainPlanFromLocation(location, *c.to, c.tolerance);
    // The first leg leaves the planet and the second meets the target. Both tests must pass before
    // anything is drawn, so a rejected plan leaves the buffer empty.
    if (path.size() != 2 || !MapNavigation::IsEscapeAligned(location, 6, *path[0].orbit) ||
        !MapNavigation::MeetsAtApsis(*path[1].orbit, *c.to, below))
        return {};
    DrawDeltaV(location, StartOf(*path[0].orbit));
    Record(*path[0].orbit, false, false, labels);
    path[1].orbit->SetEncounter(nullptr, path[1].meetingTime, EncounterText(c.goal));
    Record(*path[1].orbit, false, labels, true);
    // A second search, from the whole parking orbit instead of the present position. Its legs
    // aren't drawn; they settle just the transferNow flag, but the search is still part of the
    // frame's cost.
    const std::vector<Leg> escape =
        PlainPlanFromOrbit(c.from, location.time, *c.to, c.tolerance,
                           c.from->direction * MapNavigation::kEscapeAngleOffset, clock);
    const bool now = escape.size() == 2 && MapNavigation::MeetsAtApsis(*escape[1].orbit, *c.to, below);
    return {false, std::nullopt, now, false};
}

MapNavigation::TransferWindow PlainToParentFrame(const Scenes::Case& c) {
    const Location& location = c.location;
    const Planet& planet = *c.from->Planet();
    Planet* parent = planet.parentBody.Get();
    // A circular orbit around the parent, turning the same way as the planet does, serves as the
    // goal of the escape search.
    const Orbit low(parent->TimewarpRadius_Descend(), 0.0, 0.0, planet.orbit->direction, parent,
                    PathType::Eternal, nullptr);
    const bool notEscape = c.from->apoapsis <= planet.SOI;
    const std::optional<EscapeOrbits> escape = PlainFindEscapeFromLocation(location, low, 1000);
    // The alignment limit is 6 for a craft whose orbit stays inside the sphere of influence and 18
    // for one already on its way out.
    if (!escape || !MapNavigation::IsEscapeAligned(location, notEscape ? 6 : 18, *(*escape)[0])) return {};
    DrawDeltaV(location, StartOf(*(*escape)[0]));
    Orbit& escapeLeg = *(*escape)[0];
    Orbit& parentLeg = *(*escape)[1];
    Record(escapeLeg, false, false, notEscape);
    // The parent leg ends at its next periapsis, true anomaly 0, counted from the leg's own start.
    // There is no target to meet, so no text function is given.
    parentLeg.SetEncounter(nullptr, parentLeg.GetNextTimeAtTrueAnomaly(parentLeg.orbitStartTime, 0.0),
                           nullptr);
    Record(parentLeg, false, notEscape, false);
    return {false, std::nullopt, true, false};
}

// ---- Checks ----

struct Flags {
    // The parts of a window that are compared. The burn location counts by its presence alone, not
    // by its value.
    bool hasBurnPoint, hasBurnLocation, transferNow, roughBurnPoint;
    bool operator==(const Flags&) const = default;
};

Flags Of(const MapNavigation::TransferWindow& w) {
    return {w.hasBurnPoint, w.burnLocation.has_value(), w.transferNow, w.roughBurnPoint};
}

// Runs one navigation frame and one plain frame for the same case and compares orbits and flags.
void CheckFrame(const Scenes::Case& c, const std::function<MapNavigation::TransferWindow()>& plain,
                std::size_t legs, const char* what) {
    Scenes& s = TheScenes();
    s.Use(c);
    drawn.clear();
    s.navigation->DrawNavigation();
    // A copy, because the plain frame is about to clear and refill the same buffer.
    const std::vector<DashedRecord> ours = drawn;
    const MapNavigation::TransferWindow ourWindow = s.navigation->window;
    drawn.clear();
    const MapNavigation::TransferWindow plainWindow = plain();
    // Equal results aren't enough: two frames that both gave up would match with empty buffers.
    // The expected leg count and transferNow make sure the full path through the planners ran.
    if (ours.size() != legs || !ourWindow.transferNow) Fail(what);
    if (!SameRecords(ours, drawn) || !(Of(ourWindow) == Of(plainWindow))) Fail(what);
}

void CheckSameResults() {
    Scenes& s = TheScenes();
    // One leg for the same-body transfer; the other two cases cross a sphere of influence and draw
    // two.
    CheckFrame(
        s.local, [&] { return PlainLocalFrame(s.local); }, 1, "the same-body frame and its reference");
    CheckFrame(
        s.interplanetary, [&] { return PlainInterplanetaryFrame(s.interplanetary, s.clock->worldTime); }, 2,
        "the interplanetary frame and its reference");
    CheckFrame(
        s.toParent, [&] { return PlainToParentFrame(s.toParent); }, 2,
        "the to-parent frame and its reference");
}

// ---- Benchmarks ----

void OurFrames(benchmark::State& state, const Scenes::Case& c) {
    Scenes& s = TheScenes();
    // Done once outside the loop, so switching the craft and target isn't timed.
    s.Use(c);
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so after the first frames the recording no longer
        // allocates.
        drawn.clear();
        s.navigation->DrawNavigation();
        benchmark::DoNotOptimize(drawn.data());
    }
}

// Times any callable that returns a window. Use isn't called, because the plain frames take their
// input from the Case.
template <class Frame>
void PlainFrames(benchmark::State& state, Frame&& frame) {
    for (auto _ : state) {
        drawn.clear();
        benchmark::DoNotOptimize(frame());
        benchmark::DoNotOptimize(drawn.data());
    }
}

void BM_SameBody(benchmark::State& state) {
    OurFrames(state, TheScenes().local);
}
BENCHMARK(BM_SameBody);

void BM_SameBody_Reference(benchmark::State& state) {
    Scenes& s = TheScenes();
    PlainFrames(state, [&] { return PlainLocalFrame(s.local); });
}
BENCHMARK(BM_SameBody_Reference);

void BM_Interplanetary(benchmark::State& state) {
    OurFrames(state, TheScenes().interplanetary);
}
BENCHMARK(BM_Interplanetary);

void BM_Interplanetary_Reference(benchmark::State& state) {
    Scenes& s = TheScenes();
    // The clock is read anew in each frame and passed in, as in the check.
    PlainFrames(state, [&] { return PlainInterplanetaryFrame(s.interplanetary, s.clock->worldTime); });
}
BENCHMARK(BM_Interplanetary_Reference);

void BM_ToParent(benchmark::State& state) {
    OurFrames(state, TheScenes().toParent);
}
BENCHMARK(BM_ToParent);

void BM_ToParent_Reference(benchmark::State& state) {
    Scenes& s = TheScenes();
    PlainFrames(state, [&] { return PlainToParentFrame(s.toParent); });
}
BENCHMARK(BM_ToParent_Reference);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
