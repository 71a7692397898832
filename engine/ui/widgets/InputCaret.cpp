/*
 * Has the owning field fill the caret's mesh, and adds nothing when there is no owner.
 */
#include "engine/ui/widgets/InputCaret.h"

#include "engine/ui/widgets/InputField.h"

namespace engine {

void InputCaret::SetOwner(InputField* owner) {
    owner_ = owner;
    SetVerticesDirty();
}

void InputCaret::PopulateMesh(UIMesh& mesh) {
    if (InputField* field = owner_.Get()) field->FillCaret(mesh);
}

}  // namespace engine
