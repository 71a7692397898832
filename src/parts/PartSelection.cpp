/*
 * Maintains a duplicate-free list of weak part references and reports each operation through one
 * callback. Every mutator ends in Changed, which prunes dead references before it calls out.
 */
#include "src/parts/PartSelection.h"

#include "src/parts/Part.h"

#include <algorithm>

namespace Tavo {

void PartSelection::Select(const std::vector<Part*>& parts) {
    // Checking against the growing list also keeps a part listed twice in `parts` from being added
    // twice.
    for (Part* part : parts)
        if (part && !IsSelected(part)) selected.emplace_back(part);
    Changed();
}

void PartSelection::Deselect(const std::vector<Part*>& parts) {
    std::erase_if(selected, [&](const engine::Ref<Part>& ref) {
        Part* live = ref.Get();
        return !live || std::find(parts.begin(), parts.end(), live) != parts.end();
    });
    Changed();
}

void PartSelection::ToggleSelected(Part* part) {
    // A null part counts as not selected and goes to Select, which skips it but still raises the
    // callback.
    if (IsSelected(part))
        Deselect({part});
    else
        Select({part});
}

void PartSelection::DeselectAll() {
    selected.clear();
    Changed();
}

bool PartSelection::IsSelected(const Part* part) const {
    // Null is answered first because a reference to a destroyed part also yields null and would
    // match.
    if (!part) return false;
    return std::any_of(selected.begin(), selected.end(),
                       [part](const engine::Ref<Part>& ref) { return ref.Get() == part; });
}

std::vector<Part*> PartSelection::GetSelectedParts() const {
    std::vector<Part*> parts;
    parts.reserve(selected.size());
    for (const engine::Ref<Part>& ref : selected)
        if (Part* live = ref.Get()) parts.push_back(live);
    return parts;
}

void PartSelection::Changed() {
    // Handles of parts destroyed since the last change are dropped here.
    std::erase_if(selected, [](const engine::Ref<Part>& ref) { return !ref; });
    if (onSelectedChange) onSelectedChange();
}

}  // namespace Tavo
