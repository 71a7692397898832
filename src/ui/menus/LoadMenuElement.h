#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

class Button;
class RadioButton;
class ReorderingModule;
class TextAdapter;

// One row of the shared save list: the save's name on a touch area that selects the row and, held long,
// picks it up to reorder.
class LoadMenuElement : public engine::Component {
public:
    engine::Ref<Button> button;  // also the radio group's member
    engine::Ref<TextAdapter> text;
    engine::Ref<ReorderingModule> reorderingModule;
    engine::Ref<RadioButton> radioButton;
};

}  // namespace Tavo
