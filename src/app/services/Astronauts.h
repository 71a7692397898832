#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Tavo {

// The astronaut record of a world save.
struct Astronauts {
    // Planet code name -> ids of the surface rocks collected there; a collected rock never reappears.
    std::map<std::string, std::set<std::int64_t>, std::less<>> collectedRocks;
};

}  // namespace Tavo
