#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

// Draws an input field's caret and selection over its text. The field makes one as a child of its text
// label's object, stretched over the label, so both share one local space.
class InputCaret final : public Graphic {
public:
    InputCaret() { SetRaycastTarget(false); }
    InputField* owner() const { return owner_.Get(); }
    void SetOwner(InputField* owner);

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    friend class UIFields;
    Ref<InputField> owner_;
};

}  // namespace engine
