#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Tavo {

class Button;
class TextAdapter;

// One row of the astronaut menu: the astronaut's name and state, its touch area (a member of the menu's
// radio group) and the pick button shown while a seat is being filled.
class AstronautElement : public engine::Component {
public:
    std::string astronaut;
    // Template fields.
    engine::Ref<TextAdapter> nameText;
    engine::Ref<TextAdapter> statusText;
    engine::Ref<Button> elementBack;
    engine::Ref<Button> button;
};

}  // namespace Tavo
