#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

class Location;
class Player;
class SelectableObject;
struct WorldSave;

// The short address texts by which saves and the map name world objects: "null", "Planet:<code name>",
// "Rocket:<index in GameManager.rockets>", "Astronaut:<name>" and "Flag: <index in EvaManager.flags>".
// Older saves also hold a bare rocket index or a bare planet name; flags are read with or without the
// space.
class WorldAddress {
public:
    static constexpr std::string_view kNull = "null";
    static constexpr std::string_view kPlanetPrefix = "Planet:";
    static constexpr std::string_view kRocketPrefix = "Rocket:";
    static constexpr std::string_view kAstronautPrefix = "Astronaut:";
    static constexpr std::string_view kFlagPrefix = "Flag: ";

    static std::string PlanetAddress(std::string_view codeName);
    // "null" for -1.
    static std::string RocketAddress(int index);
    static std::string AstronautAddress(std::string_view name);
    static std::string FlagAddress(int index);

    // The address of a map or selection object: planets, rockets, astronauts and flags; "null" for
    // anything else, for none, and for a rocket or flag not in its scene list.
    static std::string GetAddress(const SelectableObject* object);
    static std::string GetPlayerAddress(const Player* player);

    // "Rocket:<n>" or a bare "<n>"; -1 and false otherwise.
    static bool TryParseRocketIndex(std::string_view address, int& index);
    // "Flag:<n>" or "Flag: <n>"; -1 and false otherwise.
    static bool TryParseFlagIndex(std::string_view address, int& index);
    // "Astronaut:<name>".
    static bool TryGetAstronautName(std::string_view address, std::string& name);
    // "Planet:<name>" of any name, or the bare name of a loaded planet.
    static bool TryGetPlanetName(std::string_view address, std::string& name);

    // In this order: a planet address, a bare planet name, a rocket index in the list, an astronaut
    // outside by that name, a flag index in the list. Otherwise (also for none and "null") none when
    // `allowNull`, else the space centre's planet on the map.
    static SelectableObject* GetMapObject(const std::optional<std::string>& address, bool allowNull);
    // The rocket, astronaut or flag named; none for anything else.
    static Player* GetPlayer(const std::optional<std::string>& address);
    // Where the save's player is: its rocket, astronaut or flag record at the save's world time; the
    // launch pad for no player, for an address the save doesn't hold and for a planet the system lacks.
    static Location GetPlayerLocation(const WorldSave& save);

    // An index as addresses write it after the ":": a whole number past leading spaces; none for a sign,
    // trailing text or a number past int's range.
    static std::optional<int> ParseIndex(std::string_view text);
};

}  // namespace Tavo
