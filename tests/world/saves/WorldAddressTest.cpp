/*
 * Checks the text addresses that name a planet, rocket, astronaut or flag, in both directions:
 * from an object to its address and back. Parsing is tested alone first, then against a small
 * scene with Earth, Moon and four players. Two lookups are kept apart: map objects and players
 * come from the live scene, while a player's location comes from the contents of a save. Addresses
 * that lead nowhere give null or a fallback, the Earth for the map and the launch pad for a
 * location.
 */
#include "src/world/saves/WorldAddress.h"

#include "src/world/Rocket.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavo {
namespace {

using World::Astronaut_EVA;
using World::EvaManager;
using World::PlantedFlag;

TEST(WorldAddressText, IndexesParseStrictly) {
    struct Case {
        const char* address;
        std::optional<int> rocket;
        std::optional<int> flag;
    };
    // A bare number counts as a rocket index. After a prefix, spaces may come before the digits,
    // but signs, trailing letters and an empty rest are refused. 2147483647 is the largest 32-bit
    // int and passes; 99999999999 does not fit and must fail instead of wrapping round.
    const Case cases[] = {
        {"Flag:2", std::nullopt, 2},
        {"Flag: 2", std::nullopt, 2},
        {"Flag:   7", std::nullopt, 7},
        {"3", 3, std::nullopt},
        {"Rocket:3", 3, std::nullopt},
        {"Rocket: 12", 12, std::nullopt},
        {"Earth", std::nullopt, std::nullopt},
        {"Rocket:-1", std::nullopt, std::nullopt},
        {"Rocket:+1", std::nullopt, std::nullopt},
        {"Rocket: 99999999999", std::nullopt, std::nullopt},
        {"Rocket:2147483647", 2147483647, std::nullopt},
        {"Rocket:4x", std::nullopt, std::nullopt},
        {"Rocket:", std::nullopt, std::nullopt},
        {"Flag:-2", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts at 5, a value no case expects, so the -1 checked after a failed parse must have
        // been written by the parser.
        int rocket = 5;
        EXPECT_EQ(WorldAddress::TryParseRocketIndex(c.address, rocket), c.rocket.has_value()) << c.address;
        EXPECT_EQ(rocket, c.rocket.value_or(-1)) << c.address;
        int flag = 5;
        EXPECT_EQ(WorldAddress::TryParseFlagIndex(c.address, flag), c.flag.has_value()) << c.address;
        EXPECT_EQ(flag, c.flag.value_or(-1)) << c.address;
    }
    EXPECT_EQ(WorldAddress::RocketAddress(-1), "null");
    EXPECT_EQ(WorldAddress::RocketAddress(4), "Rocket:4");
    // Flags are written with a space and rockets without; the parser takes both forms for either.
    EXPECT_EQ(WorldAddress::FlagAddress(2), "Flag: 2");
}

// Earth and Moon on the map, two rockets, an astronaut outside and a flag.
class WorldAddressTest : public ::testing::Test {
protected:
    WorldAddressTest() {
        system.emplace(testing::EarthAndMoon());
        // Registering sets a global loader, which the destructor clears so that the next test does
        // not find a pointer into this one.
        loader = testing::RegisterAsLoaded(*system);
        auto* scene = engine::SceneObject::Create("Flight");
        game = scene->AddComponent<testing::StandInFlightScene>();
        eva = scene->AddComponent<EvaManager>();
        for (int i = 0; i < 2; ++i) rockets[i] = AddPlayer<Rocket>("Rocket " + std::to_string(i));
        // A rocket's address is its place in this list, so the order here decides which is
        // Rocket:0 and which Rocket:1.
        game->rockets = {rockets[0], rockets[1]};
        astronaut = AddPlayer<Astronaut_EVA>("Ada");
        astronaut->astronaut = std::make_shared<Astronauts::Data>(Astronauts::Data{"Ada", true});
        // The astronaut has to be added by hand, while the flags below enter their list on their
        // own.
        eva->eva.push_back(astronaut);
        // Comes first to take index 0, so the flag under test has index 1 and can't be confused
        // with a default of zero.
        AddPlayer<PlantedFlag>("Flag 0");
        flag = AddPlayer<PlantedFlag>("Flag 1");
    }
    ~WorldAddressTest() override { Base::planetLoader = nullptr; }

    template <class T>
    T* AddPlayer(const std::string& name) {
        T* player = engine::SceneObject::Create(name)->AddComponent<T>();
        auto* map = engine::SceneObject::Create(name + " Map")->AddComponent<testing::TestMapPlayer>();
        // Linked both ways: addresses start from the map object and need its player, and lookups
        // find the player and need its map object.
        map->player = player;
        player->mapPlayer = map;
        return player;
    }
    SelectableObject* MapOf(const Player* player) const { return player->mapPlayer.Get(); }
    SelectableObject* MapOf(const char* planet) const { return (*system)[planet].mapPlanet.Get(); }

    // Declared before the system and so destroyed after it.
    engine::HeadlessDriver driver;
    std::optional<testing::SolarSystem> system;
    SolarSystemLoader* loader = nullptr;
    GameManager* game = nullptr;
    EvaManager* eva = nullptr;
    Rocket* rockets[2] = {};
    Astronaut_EVA* astronaut = nullptr;
    PlantedFlag* flag = nullptr;
};

TEST_F(WorldAddressTest, ObjectsGiveTheirAddresses) {
    EXPECT_EQ(WorldAddress::GetAddress(MapOf("Moon")), "Planet:Moon");
    EXPECT_EQ(WorldAddress::GetAddress(MapOf(rockets[1])), "Rocket:1");
    EXPECT_EQ(WorldAddress::GetAddress(MapOf(astronaut)), "Astronaut:Ada");
    EXPECT_EQ(WorldAddress::GetAddress(MapOf(flag)), "Flag: 1") << "flags list themselves when enabled";
    EXPECT_EQ(WorldAddress::GetAddress(nullptr), "null");
    EXPECT_EQ(WorldAddress::GetPlayerAddress(rockets[0]), "Rocket:0");

    // The address is worked out from the list on every call, not stored in the rocket. With the
    // first entry gone, rockets[1] moves from index 1 to 0, and rockets[0] has no place left.
    game->rockets.erase(game->rockets.begin());
    EXPECT_EQ(WorldAddress::GetAddress(MapOf(rockets[0])), "null") << "a rocket no longer in the list";
    EXPECT_EQ(WorldAddress::GetAddress(MapOf(rockets[1])), "Rocket:0");
}

TEST_F(WorldAddressTest, AddressesFindTheirObjects) {
    struct Case {
        std::optional<std::string> address;
        SelectableObject* mapTarget;   // allowNull false
        SelectableObject* navigation;  // allowNull true
        Player* player;
    };
    // What the map falls back to when it may not return null.
    SelectableObject* centre = MapOf("Earth");
    // The first seven addresses resolve, so both lookups agree. The rest are well formed but
    // absent, malformed, "null" or no address at all; there the map gives the Earth and navigation
    // gives null. A planet has a map object but no player.
    const Case cases[] = {
        {"Flag:1", MapOf(flag), MapOf(flag), flag},
        {"Flag: 1", MapOf(flag), MapOf(flag), flag},
        {"1", MapOf(rockets[1]), MapOf(rockets[1]), rockets[1]},
        {"Rocket:0", MapOf(rockets[0]), MapOf(rockets[0]), rockets[0]},
        {"Moon", MapOf("Moon"), MapOf("Moon"), nullptr},
        {"Planet:Moon", MapOf("Moon"), MapOf("Moon"), nullptr},
        {"Astronaut:Ada", MapOf(astronaut), MapOf(astronaut), astronaut},
        {"Rocket:2", centre, nullptr, nullptr},
        {"Rocket:-1", centre, nullptr, nullptr},
        {"Rocket: 99999999999", centre, nullptr, nullptr},
        {"Planet:Vulcan", centre, nullptr, nullptr},
        {"Astronaut:Bob", centre, nullptr, nullptr},
        {"null", centre, nullptr, nullptr},
        {std::nullopt, centre, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::string shown = c.address.value_or("(none)");
        EXPECT_EQ(WorldAddress::GetMapObject(c.address, false), c.mapTarget) << shown;
        EXPECT_EQ(WorldAddress::GetMapObject(c.address, true), c.navigation) << shown;
        EXPECT_EQ(WorldAddress::GetPlayer(c.address), c.player) << shown;
    }
    EXPECT_TRUE(PlanetLookup::HasPlanet("Moon"));
    EXPECT_FALSE(PlanetLookup::HasPlanet("Vulcan"));
    EXPECT_EQ(PlanetLookup::GetPlanet("Vulcan"), nullptr);
}

TEST_F(WorldAddressTest, ThePlayersLocationComesFromTheSave) {
    WorldSave save = WorldSave::CreateNew("1");
    save.state.worldTime = 50;
    RocketSave onMoon;
    // Planet, position and velocity, in that order; each number differs, so a swapped field would
    // show.
    onMoon.location = {"Moon", Double2(1, 2), Double2(3, 4)};
    RocketSave onVulcan;
    onVulcan.location = {"Vulcan", Double2(1, 2), Double2(3, 4)};
    // Replaces the list, so indexes 0 and 1 of the save are these two, whatever rockets the scene
    // holds.
    save.rockets->assign({onMoon, onVulcan});
    save.astronauts.eva.push_back({"Ada", {"Earth", Double2(5, 6), Double2()}});
    Astronauts::Flag planted;
    planted.location = {"Moon", Double2(7, 8), Double2()};
    save.astronauts.flags.push_back(planted);

    // The expected place for an address that gives no usable location.
    const Location pad = loader->spaceCenter.LaunchPadLocation();
    ASSERT_TRUE(pad.planet);
    struct Case {
        const char* address;
        const char* planet;
        Double2 position;
    };
    // Rocket:1 is in the save, but its planet is not in the system, so it falls back too. Flag: 1
    // exists in the scene but not in the save, which has one flag, so its fallback shows that the
    // save is what counts.
    const Case cases[] = {
        {"Rocket:0", "Moon", Double2(1, 2)},       {"0", "Moon", Double2(1, 2)},
        {"Astronaut:Ada", "Earth", Double2(5, 6)}, {"Flag: 0", "Moon", Double2(7, 8)},
        {"Rocket:1", "Earth", pad.position},  // a planet the system lacks
        {"Rocket:2", "Earth", pad.position},       {"Flag: 1", "Earth", pad.position},
        {"Astronaut:Bob", "Earth", pad.position},  {"null", "Earth", pad.position},
    };
    for (const Case& c : cases) {
        save.state.playerAddress = c.address;
        const Location location = WorldAddress::GetPlayerLocation(save);
        ASSERT_TRUE(location.planet) << c.address;
        EXPECT_EQ(location.planet->codeName, c.planet) << c.address;
        EXPECT_EQ(location.position.x, c.position.x) << c.address;
        EXPECT_EQ(location.position.y, c.position.y) << c.address;
    }
    save.state.playerAddress = "Rocket:0";
    // The time is the save's world time, as the stored location has none of its own; velocity 4 is
    // the y of the (3, 4) given above.
    EXPECT_EQ(WorldAddress::GetPlayerLocation(save).time, 50);
    EXPECT_EQ(WorldAddress::GetPlayerLocation(save).velocity.y, 4);
}

}  // namespace
}  // namespace Tavo
