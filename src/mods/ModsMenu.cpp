#include "src/mods/ModsMenu.h"

namespace Tavo {

// Placeholder until the mods window lands: packs are listed, no flag is stored.
void ModsMenu::AddElement(const ModListElement::EntryData& entry) {
    entries.emplace_back(entry, nullptr);
}

}  // namespace Tavo
