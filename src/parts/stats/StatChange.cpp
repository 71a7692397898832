/*
 * Hands the edit to the undo manager if there is one; otherwise runs it directly, skipping an
 * empty function.
 */
#include "src/parts/stats/StatChange.h"

#include "src/builds/UndoManager.h"

namespace Tavo::StatChange {

void Record(const std::vector<Part*>& parts, const std::function<void()>& change, bool newStep) {
    if (UndoManager::main)
        UndoManager::main->RecordStatChangeStep(parts, change, newStep);
    else if (change)
        change();
}

}  // namespace Tavo::StatChange
