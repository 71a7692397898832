#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace Tavo {

struct InputStayData;

// The game's slider: a filled image dragged through its button's hold events, with optional rounding to a
// step and a percentage text over a displayed range.
class FillSlider : public engine::Behaviour {
public:
    float fillValue = 0;  // last value set, clamped, before rounding
    engine::Ref<engine::Image> slider;
    engine::Ref<engine::TextLabel> percent;
    std::string addAfterPercent = "%";
    float valueRound = 0.05f;  // step as a fraction of the displayed range
    std::function<void(float)> onSlide;
    bool round = false;
    float displayedRange_Start = 0;
    float displayedRange_End = 1;

    void SetFillAmount(float value, bool notify);
    // Slides go to a setter of a settings object for as long as that object lives.
    template <class T>
    void SlideTo(engine::Ref<T> target, void (T::*setter)(float)) {
        onSlide = [target, setter](float value) {
            if (T* t = target.Get()) (t->*setter)(value);
        };
    }
    // Hooks the button's hold events when the fill is horizontal or vertical (done when created; call again
    // after setting `slider` in code).
    void Bind();

protected:
    void OnCreate() override { Bind(); }

private:
    void OnHold(const InputStayData& data);
    bool bound_ = false;
};

}  // namespace Tavo
