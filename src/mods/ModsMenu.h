#pragma once
#include "src/mods/ModListElement.h"

#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace Tavo {

// The mods window: every pack the loaders found, each a row that switches it on or off for the next run.
class ModsMenu {
public:
    // Every pack registered this run, with its row once the window made one.
    static inline std::vector<std::pair<ModListElement::EntryData, engine::Ref<ModListElement>>> entries;

    // Stores a new id as active (and saves the settings at once), then lists the pack.
    static void AddElement(const ModListElement::EntryData& entry);
};

}  // namespace Tavo
