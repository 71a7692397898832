// The flight-log builders: which flight events make an entry, with what id, reward and text.
#include "src/logs/LogsModule.h"
#include "tests/logs/LogWorld.h"

#include "src/world/Location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using O = State_Orbit;
using A = State_Atmosphere;
using Entry = LogEventTracker::Entry;

// Runs the LogsModule builders on a loaded Earth and Moon and compares what they log with tables
// of expected entries. A row's build function receives a callback that collects into the world's
// shared list; Logged clears that list, runs the function and returns the entry or nothing, and
// Check compares presence first, then id, reward and text. The rows of a test run in order on one
// world, so a planet's switches and landmarks must be set before the Check that relies on them,
// and they last until the test ends.
std::string Describe(const std::optional<Entry>& entry) {
    if (!entry) return "nothing";
    // An id without a planet prints as "-", and std::to_string gives the reward six decimals, so
    // 60 reads 60.000000.
    return "{" + std::to_string(static_cast<int>(entry->id.type)) + ", " + std::to_string(entry->id.value) +
           ", " + entry->id.planet.value_or("-") + ", " + std::to_string(entry->reward) + ", \"" +
           entry->text + "\"}";
}

// GoogleTest builds a new fixture for each test, so landmarks or switches that one test sets on
// the Moon never reach another.
class LogsModuleTest : public ::testing::Test {
protected:
    testing::LogWorld world;

    // What one builder call logs; a builder logs once at most.
    std::optional<Entry> Logged(const std::function<void(const LogEntryCallback&)>& build) {
        // Without the clear, the entry of an earlier row would still be at the front and pass for
        // this row's result.
        world.entries.clear();
        build(world.Catch());
        // A second entry fails the test but does not stop it: the first one is still returned and
        // compared, so the row also reports how that one differs.
        EXPECT_LE(world.entries.size(), 1u);
        if (world.entries.empty()) return std::nullopt;
        return world.entries.front();
    }

    // An empty `expected` means the builder must stay silent, which is checked as strictly as an
    // entry is. `what` only labels the failure message.
    struct Case {
        const char* what;
        std::function<void(const LogEntryCallback&)> build;
        std::optional<Entry> expected;
    };
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::optional<Entry> got = Logged(c.build);
            // A fatal assertion returns from Check alone: the remaining rows are skipped, but the
            // test that called Check goes on after it. Stopping here also keeps the lines below
            // from reading an `expected` that is empty.
            ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what << ": " << Describe(got);
            // Both sides are empty here, as just asserted, so there is nothing more to compare.
            if (!got) continue;
            EXPECT_EQ(got->id, c.expected->id) << c.what;
            // Rewards are compared exactly, without tolerance; the expected ones are whole
            // numbers, which a double holds exactly.
            EXPECT_EQ(got->reward, c.expected->reward) << c.what;
            EXPECT_EQ(got->text, c.expected->text) << c.what;
        }
    }
};

// Takes the id's parts first, as the tables read best, and puts them in Entry's own order: text,
// reward, id. Passing std::nullopt as the planet gives an id that belongs to no planet, as the
// height rows need.
Entry E(LogType type, int value, std::optional<std::string> planet, double reward, std::string text) {
    return {std::move(text), reward, {type, value, std::move(planet)}};
}

// The states are passed newest first: next, current, previous. Going from Sub to Low is therefore
// written Low, Sub, and the third state tells how the craft came to the current one.
TEST_F(LogsModuleTest, OrbitChangesPayByWhereTheyLead) {
    Planet& earth = world.earth();
    Planet& moon = world.moon();
    // The planet is captured by reference and refers to the one in `world`, which outlives the
    // table. The three states are copied, because the parameters are gone once this helper
    // returns.
    const auto orbit = [](Planet& planet, O next, O current, O previous) {
        return [&planet, next, current, previous](const LogEntryCallback& add) {
            LogsModule::LogOrbit(add, planet, next, current, previous);
        };
    };
    // The id tells less than the text and reward do. High orbit has id 3 both from Esc, paying 15,
    // and from Trans, paying 25. Low from Trans has id 1 and pays 20 either way, but reads
    // "Captured" when the state before Trans was Esc and "Descended" when it was High. Sub
    // straight to Trans or High logs nothing.
    Check({
        {"Sub to Low at home", orbit(earth, O::Low, O::Sub, O::Sub),
         E(LogType::Orbit, 0, "Earth", 60, "Reached low Earth orbit")},
        {"Sub to Low away", orbit(moon, O::Low, O::Sub, O::None),
         E(LogType::Orbit, 0, "Moon", 20, "Reached low Moon orbit")},
        {"Sub straight to Trans", orbit(earth, O::Trans, O::Sub, O::Sub), std::nullopt},
        {"Sub straight to High", orbit(earth, O::High, O::Sub, O::Sub), std::nullopt},
        {"captured from an escape", orbit(moon, O::High, O::Esc, O::Sub),
         E(LogType::Orbit, 3, "Moon", 15, "Captured into high Moon orbit")},
        {"raised from a transfer", orbit(moon, O::High, O::Trans, O::Low),
         E(LogType::Orbit, 3, "Moon", 25, "Reached high Moon orbit")},
        {"low from a transfer after an escape", orbit(moon, O::Low, O::Trans, O::Esc),
         E(LogType::Orbit, 1, "Moon", 20, "Captured into low Moon orbit")},
        {"low from a transfer otherwise", orbit(moon, O::Low, O::Trans, O::High),
         E(LogType::Orbit, 1, "Moon", 20, "Descended to low Moon orbit")},
        {"landing", orbit(earth, O::None, O::Sub, O::Sub), std::nullopt},
    });
}

// Entries belong to single steps between neighbouring layers: a jump from Lower to Outside logs
// nothing, not even the crossing of the upper layer it skipped.
TEST_F(LogsModuleTest, AtmosphereLayersLogOnlyTheirOwnCrossings) {
    Planet& earth = world.earth();
    Planet& moon = world.moon();
    // The new layer comes before the old one, so Outside, Upper means leaving and Upper, Outside
    // means entering.
    const auto layer = [](Planet& planet, A next, A old, bool suppress) {
        return [&planet, next, old, suppress](const LogEntryCallback& add) {
            LogsModule::LogAtmosphere(add, planet, next, old, suppress);
        };
    };
    // The suppress flag silences the way down only. With it set, entering the upper or lower air
    // logs nothing, while Upper to Outside at home still pays 50 and Lower to Upper at the Moon is
    // still logged. That last climb is logged away from home only.
    Check({
        {"Upper to Outside at home", layer(earth, A::Outside, A::Upper, true),
         E(LogType::Atmosphere, 3, "Earth", 50,
           "Passed the Karman line, leaving the atmosphere and reaching space")},
        {"Upper to Outside away", layer(moon, A::Outside, A::Upper, false),
         E(LogType::Atmosphere, 3, "Moon", 15, "Escaped Moon atmosphere")},
        {"Lower straight to Outside", layer(earth, A::Outside, A::Lower, false), std::nullopt},
        {"entering the upper air", layer(earth, A::Upper, A::Outside, false),
         E(LogType::Atmosphere, 1, "Earth", 0, "Entered Earth's upper atmosphere")},
        {"entering the upper air, suppressed", layer(earth, A::Upper, A::Outside, true), std::nullopt},
        {"entering the lower air", layer(moon, A::Lower, A::Upper, false),
         E(LogType::Atmosphere, 0, "Moon", 0, "Entered Moon lower atmosphere")},
        {"entering the lower air, suppressed", layer(moon, A::Lower, A::Upper, true), std::nullopt},
        {"climbing out of the lower air at home", layer(earth, A::Upper, A::Lower, false), std::nullopt},
        {"climbing out of the lower air away", layer(moon, A::Upper, A::Lower, true),
         E(LogType::Atmosphere, 2, "Moon", 0, "Reached Moon upper atmosphere")},
    });
}

// Being landed decides the entry first and gives id 0; the landed rows pass O::None as their
// orbit. Off the ground, the orbit state picks the wording.
TEST_F(LogsModuleTest, DockingsWalksFlagsAndRocksPayNothingOnTheHomeSurface) {
    Planet& earth = world.earth();
    Planet& moon = world.moon();
    const auto dock = [](Planet& planet, bool landed, O orbit) {
        return [&planet, landed, orbit](const LogEntryCallback& add) {
            LogsModule::LogDock(add, planet, landed, orbit);
        };
    };
    // Same shape as `dock`, but the ids differ. A docking off the ground has id 1 whatever the
    // orbit, while a walk has one id per state: Low 1, High 2, Esc 3, Trans 4, Sub 5.
    const auto walk = [](Planet& planet, bool landed, O orbit) {
        return [&planet, landed, orbit](const LogEntryCallback& add) {
            LogsModule::LogLeftCapsule(add, planet, landed, orbit);
        };
    };
    // Home does not always mean no reward: a docking in low Earth orbit pays 10 and so does a walk
    // in high Earth orbit, while the other Earth walks pay 0. On the surface, the Moon pays 15 for
    // a docking and 10 for a walk, a flag or a rock, where the Earth pays nothing.
    Check({
        {"dock landed at home", dock(earth, true, O::None),
         E(LogType::Dock, 0, "Earth", 0, "Docked on the surface of the Earth")},
        {"dock landed away", dock(moon, true, O::None),
         E(LogType::Dock, 0, "Moon", 15, "Docked on the surface of the Moon")},
        {"dock in low orbit", dock(earth, false, O::Low),
         E(LogType::Dock, 1, "Earth", 10, "Docked in low Earth orbit")},
        {"dock in transfer", dock(earth, false, O::Trans),
         E(LogType::Dock, 1, "Earth", 10, "Docked in a transfer orbit of the Earth")},
        {"dock in high orbit", dock(moon, false, O::High),
         E(LogType::Dock, 1, "Moon", 10, "Docked in high Moon orbit")},
        {"dock escaping", dock(moon, false, O::Esc),
         E(LogType::Dock, 1, "Moon", 10, "Docked on an escape trajectory of the Moon")},
        {"dock suborbital", dock(moon, false, O::Sub),
         E(LogType::Dock, 1, "Moon", 10, "Docked in a suborbital trajectory of the Moon")},
        {"walk landed at home", walk(earth, true, O::None),
         E(LogType::LeftCapsule, 0, "Earth", 0, "Performed a space walk on the surface of the Earth")},
        {"walk landed away", walk(moon, true, O::None),
         E(LogType::LeftCapsule, 0, "Moon", 10, "Performed a space walk on the surface of the Moon")},
        {"walk in low orbit", walk(earth, false, O::Low),
         E(LogType::LeftCapsule, 1, "Earth", 0, "Performed a space walk in low Earth orbit")},
        {"walk in high orbit", walk(earth, false, O::High),
         E(LogType::LeftCapsule, 2, "Earth", 10, "Performed a space walk in high Earth orbit")},
        {"walk escaping", walk(earth, false, O::Esc),
         E(LogType::LeftCapsule, 3, "Earth", 0,
           "Performed a space walk on an escape trajectory of the Earth")},
        {"walk in transfer", walk(earth, false, O::Trans),
         E(LogType::LeftCapsule, 4, "Earth", 0, "Performed a space walk in a transfer orbit of the Earth")},
        {"walk suborbital", walk(earth, false, O::Sub),
         E(LogType::LeftCapsule, 5, "Earth", 0,
           "Performed a space walk in a suborbital trajectory of the Earth")},
        {"flag at home", [&](const LogEntryCallback& add) { LogsModule::LogFlag(add, earth, 10.0); },
         E(LogType::Flag, 0, "Earth", 0, "Planted a flag on the surface of the Earth")},
        {"flag away", [&](const LogEntryCallback& add) { LogsModule::LogFlag(add, moon, 10.0); },
         E(LogType::Flag, 0, "Moon", 10, "Planted a flag on the surface of the Moon")},
        {"rock at home", [&](const LogEntryCallback& add) { LogsModule::LogCollectedRock(add, earth, 1.0); },
         E(LogType::CollectedRock, 0, "Earth", 0, "Collected a rock from the surface of the Earth")},
        {"rock away", [&](const LogEntryCallback& add) { LogsModule::LogCollectedRock(add, moon, 1.0); },
         E(LogType::CollectedRock, 0, "Moon", 10, "Collected a rock from the surface of the Moon")},
    });
}

// LogChangedSOI takes the planet entered first and the one left second. Both rows still name the
// Moon: Earth to Moon gives id 0 and Moon to Earth gives id 1, so the way out is credited to the
// body left behind.
TEST_F(LogsModuleTest, SpheresCrashesReentriesHeightsAndTheReturnHome) {
    Planet& earth = world.earth();
    Planet& moon = world.moon();
    // Height entries take no planet. The height itself is the id's value, which keeps 1000 and
    // 2000 apart as entries, and the text changes from metres to kilometres between 2000 and 5000.
    const auto height = [](double metres) {
        return [metres](const LogEntryCallback& add) { LogsModule::LogHeight(add, metres); };
    };
    // The location is copied into the returned function, so the temporary Location() in the table
    // can be passed too.
    const auto recovery = [](Location location, bool recovered) {
        return [location, recovered](const LogEntryCallback& add) {
            LogsModule::LogRecovery(add, location, recovered);
        };
    };
    // The point lies one radius from the planet's centre, so it is on the surface. The planet is
    // what the recovery rows vary: Earth logs, while the Moon or no planet at all does not.
    const Location onEarth(&earth, Double2(0.0, earth.Radius()), Double2());
    const Location onMoon(&moon, Double2(0.0, moon.Radius()), Double2());
    // A re-entry's id is its temperature cut to whole degrees, so 812.9 becomes 812, in the text
    // as well. 1e40 does not fit an int and logs nothing, and neither does a NaN height. Height
    // rewards do not simply grow: 10km pays 15, 15km pays 20 and 30km pays 10 again.
    Check({
        {"into a moon's sphere",
         [&](const LogEntryCallback& add) { LogsModule::LogChangedSOI(add, moon, earth); },
         E(LogType::Changed_SOI, 0, "Moon", 10, "Entered the sphere of influence of the Moon")},
        {"out of it", [&](const LogEntryCallback& add) { LogsModule::LogChangedSOI(add, earth, moon); },
         E(LogType::Changed_SOI, 1, "Moon", 10, "Escaped the sphere of influence of the Moon")},
        {"crash", [&](const LogEntryCallback& add) { LogsModule::LogCrash(add, moon); },
         E(LogType::Crash, 0, "Moon", 0, "Crashed into the surface of the Moon")},
        {"re-entry, whole degrees toward zero",
         [&](const LogEntryCallback& add) { LogsModule::LogReentry(add, earth, 812.9); },
         E(LogType::Reentry, 812, "Earth", 0, "Reentered Earth's atmosphere, max temperature 812°C")},
        {"re-entry beyond any id",
         [&](const LogEntryCallback& add) { LogsModule::LogReentry(add, earth, 1e40); }, std::nullopt},
        {"height 1000", height(1000), E(LogType::Height, 1000, std::nullopt, 10, "Reached 1000m altitude")},
        {"height 2000", height(2000), E(LogType::Height, 2000, std::nullopt, 10, "Reached 2000m altitude")},
        {"height 5000", height(5000), E(LogType::Height, 5000, std::nullopt, 10, "Reached 5km altitude")},
        {"height 10000", height(10000), E(LogType::Height, 10000, std::nullopt, 15, "Reached 10km altitude")},
        {"height 15000", height(15000), E(LogType::Height, 15000, std::nullopt, 20, "Reached 15km altitude")},
        {"height 30000", height(30000), E(LogType::Height, 30000, std::nullopt, 10, "Reached 30km altitude")},
        {"height NaN", height(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {"recovered at home", recovery(onEarth, true),
         E(LogType::Null, 0, std::nullopt, 0, "Safely returned to the Earth")},
        {"at home, still flying", recovery(onEarth, false), std::nullopt},
        {"recovered away", recovery(onMoon, true), std::nullopt},
        {"nowhere", recovery(Location(), true), std::nullopt},
    });
}

TEST_F(LogsModuleTest, APlanetsSwitchesTurnOffTheirKindsOfEntryOnly) {
    Planet& moon = world.moon();
    // The five flags are set by position, so reordering the module's fields would change what
    // these rows test without a compile error. Only the second, the take-off flag, stays on here.
    moon.data.logs = LogsModule{false, true, false, false, false};
    Check({
        {"landing", [&](const LogEntryCallback& add) { LogsModule::LogLanded(add, true, moon, 0.0, false); },
         std::nullopt},
        {"crash", [&](const LogEntryCallback& add) { LogsModule::LogCrash(add, moon); }, std::nullopt},
        {"orbit",
         [&](const LogEntryCallback& add) { LogsModule::LogOrbit(add, moon, O::Low, O::Sub, O::Sub); },
         std::nullopt},
        {"atmosphere",
         [&](const LogEntryCallback& add) {
             // The same call logs "Escaped Moon atmosphere" for 15 with the default switches, so
             // the silence here comes from the switch alone.
             LogsModule::LogAtmosphere(add, moon, A::Outside, A::Upper, false);
         },
         std::nullopt},
        {"a docking has no switch",
         [&](const LogEntryCallback& add) { LogsModule::LogDock(add, moon, true, O::None); },
         E(LogType::Dock, 0, "Moon", 15, "Docked on the surface of the Moon")},
    });
    // The opposite setting: take-off off, the rest on. The assignment replaces all five flags, so
    // nothing of the first half remains, and the landing that was silent above is logged again.
    moon.data.logs = LogsModule{true, false, true, true, true};
    Check({{"take-off gates nothing",
            [&](const LogEntryCallback& add) { LogsModule::LogLanded(add, true, moon, 0.0, false); },
            E(LogType::Landed, 0, "Moon", 50, "Landed on the surface of the Moon")}});
}

// The distance to each landmark's centre is divided by half its width, and the smallest result
// names the landing if it is within 1.1. Id and reward stay the same whichever landmark is found;
// only the text changes.
TEST_F(LogsModuleTest, ALandingIsNamedAfterTheNearestLandmarkInHalfWidths) {
    Planet& moon = world.moon();
    testing::AddLandmark(moon, "Alpha", 10.0f, 30.0f);        // centre 20, half-width 10
    // Alpha ends where Beta begins. At 31 the distances are 11/10 = 1.1 and 9/10 = 0.9, so Beta
    // wins. At 30 both are 1.0 and the one added first wins, so the order of these calls matters.
    testing::AddLandmark(moon, "Beta", 30.0f, 50.0f);         // centre 40, half-width 10
    // At 75, Beta is 35 degrees away and Wide 65, but in half-widths that is 3.5 against 65/60,
    // about 1.08, so Wide wins. At 62 they are 2.2 and 1.3, both past the limit, and no name is
    // added.
    testing::AddLandmark(moon, "Wide", 80.0f, 200.0f);        // centre 140, half-width 60
    // The width must count without its sign. At 330 this landmark is 80 degrees off; divided by
    // -10 that would be -8, smaller than any real distance, and it would win wrongly. At 245 it is
    // 5/10 = 0.5 and wins rightly.
    testing::AddLandmark(moon, "Backwards", 260.0f, 240.0f);  // drawn the other way: width -20, centre 250
    const auto landing = [&moon](double angle, bool shortText = false) {
        return [&moon, angle, shortText](const LogEntryCallback& add) {
            LogsModule::LogLanded(add, true, moon, angle, shortText);
        };
    };
    const auto at = [](const char* landmark) {
        return E(
            LogType::Landed, 0, "Moon", 50,
            std::string("Landed on the surface of the Moon\n<size=55>Location: ") + landmark + "</size>");
    };
    const Entry plain = E(LogType::Landed, 0, "Moon", 50, "Landed on the surface of the Moon");
    // An angle may lie outside 0 to 360: -350 is the same direction as 10, which is 10/10 = 1.0
    // from Alpha. A NaN angle still logs the landing, only without a place. Taking off at 25,
    // where a landing would name Alpha, logs nothing.
    Check({
        {"inside the first", landing(25.0), at("Alpha")},
        {"between two, nearer the second", landing(31.0), at("Beta")},
        {"a tie keeps the earlier", landing(30.0), at("Alpha")},
        {"nearer the second in degrees, the third in half-widths", landing(75.0), at("Wide")},
        {"just within 1.1 half-widths", landing(50.5), at("Beta")},
        {"beyond 1.1 half-widths of all", landing(62.0), plain},
        {"across zero degrees", landing(-350.0), at("Alpha")},
        {"far from the backwards one", landing(330.0), plain},
        {"inside the backwards one", landing(245.0), at("Backwards")},
        {"no angle", landing(std::numeric_limits<double>::quiet_NaN()), plain},
        {"the short form", landing(25.0, true),
         E(LogType::Landed, 0, "Moon", 50, "Landed on the surface of the Moon\n- Alpha -")},
        {"taking off",
         [&moon](const LogEntryCallback& add) { LogsModule::LogLanded(add, false, moon, 25.0, false); },
         std::nullopt},
    });
}

}  // namespace
}  // namespace Tavo
