#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class Button;
class ScrollElement;

// Lets the mouse wheel over a button scroll a scroll element.
class ScrollButton : public engine::Behaviour {
public:
    engine::Ref<Button> button;
    engine::Ref<ScrollElement> scrollElement;
    int speed = 30;  // units per wheel step

    void OnWheel(float amount);

protected:
    void OnStart() override;
};

}  // namespace Tavo
