#include "src/builds/UndoManager.h"

namespace Tavo {

void UndoManager::CreateNewStep(const std::string& /*name*/) {}

void UndoManager::RecordAction(std::shared_ptr<ActionBase> /*action*/) {}

void UndoManager::RecordStatChangeStep(const std::vector<Part*>& /*parts*/,
                                       const std::function<void()>& change, bool /*newStep*/) {
    if (change) change();
}

void UndoManager::RecordOtherStep(OtherActionType /*type*/) {}

void UndoManager::RecordRemoveParts(const std::vector<Part*>& /*parts*/, bool /*add*/, bool /*alwaysSave*/) {}

void UndoManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
