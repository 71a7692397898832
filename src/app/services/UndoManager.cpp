/*
 * Runs a change at once, skipping an empty function, which would throw if called.
 */
#include "src/app/services/UndoManager.h"

namespace Tavo {

void UndoManager::RecordStatChangeStep(const std::vector<Part*>& /*parts*/,
                                       const std::function<void()>& change, bool /*newStep*/) {
    if (change) change();
}

void UndoManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
