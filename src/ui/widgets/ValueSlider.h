#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine

namespace Tavo {

// A label beside the toolkit's slider showing its value multiplied, rounded and with a suffix.
class ValueSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::TextLabel> sliderTextField;
    std::string addAfterValue = "%";
    float valueMultiplier = 100;

    // "57%" for 0.57 with the defaults; halves go to the even neighbour.
    std::string ValueText(float value) const;
    void Refresh(float value);

protected:
    void OnStart() override;
};

}  // namespace Tavo
