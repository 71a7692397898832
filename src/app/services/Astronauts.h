#pragma once
#include "src/app/services/LocationData.h"
#include "src/app/services/RecordConverter.h"

#include "src/foundation/io/JsonField.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

// The astronaut record of a world save ("Astronauts.txt"): the roster, who sits in a vehicle of the flight,
// who is outside, the planted flags and the rocks collected.
struct Astronauts {
    // One astronaut of the roster. Shared: the astronaut outside a vehicle holds the same record.
    struct Data {
        std::string astronautName;
        bool alive = true;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("astronautName", &Data::astronautName),
                              JsonField("alive", &Data::alive)};
        }
    };
    // An astronaut seated in a vehicle of the flight scene.
    struct Crew_World {
        std::string astronautName;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("astronautName", &Crew_World::astronautName)};
        }
    };
    // An astronaut outside a vehicle.
    struct EVA {
        std::string astronautName;
        LocationData location;
        float rotation = 0.0f;  // degrees
        float angularVelocity = 0.0f;
        double fuelPercent = 0.0;  // 0 to 1
        float temperature = -std::numeric_limits<float>::infinity();
        bool ragdoll = false;
        int branch = -1;  // flight-history branch; -1 for none

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("astronautName", &EVA::astronautName),
                              JsonField("location", &EVA::location),
                              JsonField("rotation", &EVA::rotation),
                              JsonField("angularVelocity", &EVA::angularVelocity),
                              JsonField("fuelPercent", &EVA::fuelPercent),
                              JsonField("temperature", &EVA::temperature),
                              JsonField("ragdoll", &EVA::ragdoll),
                              JsonField("branch", &EVA::branch)};
        }
    };
    // A planted flag; `direction` +1 or -1 is the side its cloth points to.
    struct Flag {
        LocationData location;
        int direction = 1;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("location", &Flag::location),
                              JsonField("direction", &Flag::direction)};
        }
    };

    std::vector<std::shared_ptr<Data>> astronauts;
    std::vector<Crew_World> crew_World;
    std::vector<EVA> eva;
    std::vector<Flag> flags;
    // Planet code name -> ids of the surface rocks collected there; a collected rock never reappears.
    std::map<std::string, std::set<std::int64_t>, std::less<>> collectedRocks;

    // The record with roster entries of its own: a copy handed to the save worker or kept in the cache
    // never shares an entry that the scene still marks dead.
    Astronauts Copy() const {
        Astronauts copy = *this;
        for (std::shared_ptr<Data>& entry : copy.astronauts)
            if (entry) entry = std::make_shared<Data>(*entry);
        return copy;
    }

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("astronauts", &Astronauts::astronauts),
                          JsonField("crew_World", &Astronauts::crew_World),
                          JsonField("eva", &Astronauts::eva), JsonField("flags", &Astronauts::flags),
                          JsonField("collectedRocks", &Astronauts::collectedRocks)};
    }
};

template <>
struct JsonCodec<Astronauts::EVA> : RecordConverter<Astronauts::EVA> {};
template <>
struct JsonCodec<Astronauts::Flag> : RecordConverter<Astronauts::Flag> {};

}  // namespace Tavo
