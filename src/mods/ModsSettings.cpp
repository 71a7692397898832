#include "src/mods/ModsSettings.h"

namespace Tavo {

// Placeholder until the mods settings land: there are none.
ModsSettings* ModsSettings::main() {
    return nullptr;
}

void ModsSettings::SaveAll() {
    Save();
}

}  // namespace Tavo
