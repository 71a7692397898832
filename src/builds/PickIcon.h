#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Tavo {

class Button;

// One icon of the part picker; the template is copied for every listed variant.
class PickIcon : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<Button> button;
};

}  // namespace Tavo
