#include "src/menus/CreateWorldMenu.h"

namespace Tavo {

// Declared for the home menu's first play; the dialog completes it.
std::string CreateWorldMenu::CreateWorld(const std::string& name, const std::string&,
                                         std::optional<DifficultyLevel>, std::optional<WorldMode>, bool) {
    return name;
}

}  // namespace Tavo
