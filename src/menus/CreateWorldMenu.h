#pragma once
#include "src/input/BasicMenu.h"
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/WorldMode.h"

#include <optional>
#include <string>

namespace Tavo {

// The home screen's new-world dialog: name, solar system, difficulty, mode and the quicksaves switch.
class CreateWorldMenu : public BasicMenu {
public:
    // Writes a new world's settings file under a usable, unique form of `name` and returns the name
    // used. No difficulty means Normal; no mode a new Sandbox.
    static std::string CreateWorld(const std::string& name, const std::string& solarSystem,
                                   std::optional<DifficultyLevel> difficulty, std::optional<WorldMode> mode,
                                   bool allowQuicksaves);
};

}  // namespace Tavo
