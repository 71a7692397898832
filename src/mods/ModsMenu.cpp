#include "src/mods/ModsMenu.h"

#include "src/mods/ModsSettings.h"

namespace Tavo {

void ModsMenu::AddElement(const ModListElement::EntryData& entry) {
    if (ModsSettings* settings = ModsSettings::main()) {
        settings->FlagsOf(entry.kind).try_emplace(entry.id, true);
        settings->SaveAll();
    }
    entries.emplace_back(entry, nullptr);
}

}  // namespace Tavo
