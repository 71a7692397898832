#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {

// The game's layers. Rendering-only layers are listed too, so that one table names every layer number.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default",              // 0: rocket parts and everything else solid
    "Celestial Body",       // 1: terrain colliders
    "Flame Trigger",        // 2: engine exhaust heating areas
    "Astronaut",            // 3: an astronaut on EVA
    "Non Colliding Parts",  // 4: a ragdoll astronaut; meets only the ground
    "Docking Trigger",      // 5: docking port pull areas
    "Scaled Space",         // 6: planets drawn at map scale
    "Map",                  // 7: map view drawing
    "Part Icon",            // 8: part icon rendering
};

}  // namespace

int Layers::Number(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::Name(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return kNames[static_cast<size_t>(layer)];
}

}  // namespace engine
