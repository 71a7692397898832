/*
 * Turns scene objects into short text addresses and back, and finds where a save's player was. An
 * address is a kind prefix followed by a name or a list index, with one fixed text for no object.
 * Addresses are made from live objects and the managers' lists; GetMapObject and GetPlayer parse
 * them and search those lists again, while GetPlayerLocation looks in the saved lists instead.
 * Rockets and flags go by their position, so their addresses hold only as long as the list keeps
 * its order.
 */
#include "src/world/saves/WorldAddress.h"

#include "src/world/Location.h"
#include "src/world/MapPlayer.h"
#include "src/world/Rocket.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/SelectableObject.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"

#include <charconv>
#include <cstddef>

namespace Tavo {
namespace {

using World::Astronaut_EVA;
using World::EvaManager;
using World::PlantedFlag;

// Gives -1 when the object isn't listed. The object must not be null, as null would match the
// first empty Ref.
template <class T>
int IndexIn(const std::vector<engine::Ref<T>>& list, const T* object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == object) return static_cast<int>(i);
    return -1;
}

// Takes any index: -1 or one past the end gives null, as does an entry whose Ref is empty.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].Get() : nullptr;
}

// An absent address and the fixed null text mean the same to the lookups.
bool IsNull(const std::optional<std::string>& address) {
    return !address || *address == WorldAddress::kNull;
}

// The text after "<kind>:", when the address is of that kind.
std::optional<std::string_view> After(std::string_view address, std::string_view kindWithColon) {
    if (!address.starts_with(kindWithColon)) return std::nullopt;
    return address.substr(kindWithColon.size());
}

Rocket* RocketAt(int index) {
    const GameManager* manager = GameManager::main.Get();
    return manager ? At(manager->rockets, index) : nullptr;
}

Astronaut_EVA* AstronautNamed(std::string_view name) {
    const EvaManager* manager = EvaManager::main.Get();
    if (!manager) return nullptr;
    // Entries with an empty Ref or no record are passed over before the name is read; the first
    // exact match wins.
    for (const engine::Ref<Astronaut_EVA>& astronaut : manager->eva)
        if (astronaut && astronaut->astronaut && astronaut->astronaut->astronautName == name)
            return astronaut.Get();
    return nullptr;
}

PlantedFlag* FlagAt(int index) {
    const EvaManager* manager = EvaManager::main.Get();
    return manager ? At(manager->flags, index) : nullptr;
}

SelectableObject* MapObjectOf(const Player* player) {
    return player ? player->mapPlayer.Get() : nullptr;
}

Location LaunchPad() {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    return loader ? loader->spaceCenter.LaunchPadLocation() : Location();
}

}  // namespace

std::string WorldAddress::PlanetAddress(std::string_view codeName) {
    return std::string(kPlanetPrefix) + std::string(codeName);
}

std::string WorldAddress::RocketAddress(int index) {
    // -1 is what IndexIn gives for an unlisted rocket, so that rocket gets the null text and not a
    // number that ParseIndex would refuse.
    return index == -1 ? std::string(kNull) : std::string(kRocketPrefix) + std::to_string(index);
}

std::string WorldAddress::AstronautAddress(std::string_view name) {
    return std::string(kAstronautPrefix) + std::string(name);
}

// Takes the index as it is, unlike RocketAddress; GetPlayerAddress deals with -1 before calling.
std::string WorldAddress::FlagAddress(int index) {
    return std::string(kFlagPrefix) + std::to_string(index);
}

std::string WorldAddress::GetAddress(const SelectableObject* object) {
    // A dynamic_cast of null gives null, so a null object passes both tests and ends at the null
    // text.
    if (const auto* planet = dynamic_cast<const MapPlanet*>(object))
        return planet->planet ? PlanetAddress(planet->planet->codeName) : std::string(kNull);
    if (const auto* player = dynamic_cast<const MapPlayer*>(object))
        return GetPlayerAddress(player->Player());
    return std::string(kNull);
}

std::string WorldAddress::GetPlayerAddress(const Player* player) {
    if (const auto* rocket = dynamic_cast<const Rocket*>(player)) {
        const GameManager* manager = GameManager::main.Get();
        return RocketAddress(manager ? IndexIn(manager->rockets, rocket) : -1);
    }
    // Goes by name, so the address still fits when the order of the astronaut list changes.
    if (const auto* astronaut = dynamic_cast<const Astronaut_EVA*>(player))
        return astronaut->astronaut ? AstronautAddress(astronaut->astronaut->astronautName)
                                    : std::string(kNull);
    if (const auto* flag = dynamic_cast<const PlantedFlag*>(player)) {
        const EvaManager* manager = EvaManager::main.Get();
        const int index = manager ? IndexIn(manager->flags, flag) : -1;
        return index == -1 ? std::string(kNull) : FlagAddress(index);
    }
    return std::string(kNull);
}

// Skips leading spaces, then wants digits to the end: " 12" gives 12, while "12a", "12 ", "+1",
// "-1" and an empty text give nothing.
std::optional<int> WorldAddress::ParseIndex(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    // from_chars takes a minus sign; an index has none.
    if (text.front() < '0' || text.front() > '9') return std::nullopt;
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // from_chars stops at the first character that isn't a digit and still reports success, so the
    // end is checked too. A number too large for int, such as 99999999999, comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return index;
}

bool WorldAddress::TryParseRocketIndex(std::string_view address, int& index) {
    const std::optional<std::string_view> rest = After(address, kRocketPrefix);
    // The prefix is optional: a bare "4" means rocket 4. An address of another kind isn't all
    // digits, so it fails to parse and index becomes -1.
    const std::optional<int> parsed = ParseIndex(rest ? *rest : address);
    index = parsed.value_or(-1);
    return parsed.has_value();
}

bool WorldAddress::TryParseFlagIndex(std::string_view address, int& index) {
    const std::optional<std::string_view> rest = After(address, "Flag:");
    // The prefix is required here, because a bare number already means a rocket.
    const std::optional<int> parsed = rest ? ParseIndex(*rest) : std::nullopt;
    index = parsed.value_or(-1);
    return parsed.has_value();
}

bool WorldAddress::TryGetAstronautName(std::string_view address, std::string& name) {
    const std::optional<std::string_view> rest = After(address, kAstronautPrefix);
    // On failure name keeps what it held before.
    if (!rest) return false;
    name = std::string(*rest);
    return true;
}

bool WorldAddress::TryGetPlanetName(std::string_view address, std::string& name) {
    // With the prefix, the name is returned without asking whether such a planet exists, so
    // callers still have to check their lookup.
    if (const std::optional<std::string_view> rest = After(address, kPlanetPrefix)) {
        name = std::string(*rest);
        return true;
    }
    // Without the prefix, the text counts as a planet only if the lookup knows that very name.
    if (!PlanetLookup::HasPlanet(address)) return false;
    name = std::string(address);
    return true;
}

SelectableObject* WorldAddress::GetMapObject(const std::optional<std::string>& address, bool allowNull) {
    // A kind that parses but finds no live object falls through to the next. The address of a
    // rocket no longer listed thus ends at the allowNull choice: null, or the space centre's
    // planet.
    if (!IsNull(address)) {
        std::string name;
        if (TryGetPlanetName(*address, name))
            if (engine::Ref<Planet> planet = PlanetLookup::GetPlanet(name); planet && planet->mapPlanet)
                return planet->mapPlanet.Get();
        int index = -1;
        if (TryParseRocketIndex(*address, index))
            if (SelectableObject* object = MapObjectOf(RocketAt(index))) return object;
        if (TryGetAstronautName(*address, name))
            if (SelectableObject* object = MapObjectOf(AstronautNamed(name))) return object;
        if (TryParseFlagIndex(*address, index))
            if (SelectableObject* object = MapObjectOf(FlagAt(index))) return object;
    }
    if (allowNull) return nullptr;
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    const engine::Ref<Planet> centre = loader ? loader->spaceCenter.Planet() : engine::Ref<Planet>{};
    // Can still be null, when there is no loader or the planet has no map object.
    return centre && centre->mapPlanet ? centre->mapPlanet.Get() : nullptr;
}

Player* WorldAddress::GetPlayer(const std::optional<std::string>& address) {
    if (IsNull(address)) return nullptr;
    int index = -1;
    // The first kind that parses decides, with no fallback as in GetMapObject: a rocket index past
    // the end gives null at once.
    if (TryParseRocketIndex(*address, index)) return RocketAt(index);
    std::string name;
    if (TryGetAstronautName(*address, name)) return AstronautNamed(name);
    if (TryParseFlagIndex(*address, index)) return FlagAt(index);
    return nullptr;
}

Location WorldAddress::GetPlayerLocation(const WorldSave& save) {
    const std::string& address = save.state.playerAddress;
    const double time = save.state.worldTime;
    const LocationData* found = nullptr;
    int index = -1;
    std::string name;
    if (address == kNull) {
        // No player: the launch pad.
    } else if (TryParseRocketIndex(address, index)) {
        // A successful parse never gives a negative index, so the cast is sound and only the upper
        // end needs a test. Index 3 with three saved rockets leaves found null.
        if (save.rockets && static_cast<std::size_t>(index) < save.rockets->size())
            found = &(*save.rockets)[index].location;
    } else if (TryGetAstronautName(address, name)) {
        for (const Astronauts::EVA& eva : save.astronauts.eva)
            if (eva.astronautName == name) {
                found = &eva.location;
                break;
            }
    } else if (TryParseFlagIndex(address, index)) {
        if (static_cast<std::size_t>(index) < save.astronauts.flags.size())
            found = &save.astronauts.flags[index].location;
    }
    // The stored location may give nothing for the save's time; that case and an address without a
    // match both end at the launch pad.
    if (found)
        if (std::optional<Location> location = found->GetLocation(time)) return *location;
    return LaunchPad();
}

}  // namespace Tavo
