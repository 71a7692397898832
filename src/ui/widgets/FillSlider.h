#pragma once
#include "src/foundation/io/SettingsSaver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <cstdint>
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
    // The settings this slider changes: while it is dragged their file waits, and is written once at the
    // end of the drag instead of every frame.
    engine::Ref<SettingsSaver> heldSaves;

    void SetFillAmount(float value, bool notify);
    // Slides go to a setter of a settings object for as long as that object lives.
    template <class T>
    void SlideTo(engine::Ref<T> target, void (T::*setter)(float)) {
        onSlide = [target, setter](float value) {
            if (T* t = target.Get()) (t->*setter)(value);
        };
        if constexpr (std::derived_from<T, SettingsSaver>) heldSaves = target;
    }
    // Hooks the button's hold events when the fill is horizontal or vertical (done when created; call again
    // after setting `slider` in code).
    void Bind();

protected:
    void OnCreate() override { Bind(); }
    // A drag ends with the first frame its button is no longer held (released, disabled or gone).
    void LateUpdate() override;
    void OnDisable() override { EndDrag(); }
    void OnDestroy() override { EndDrag(); }

private:
    void OnHold(const InputStayData& data);
    void EndDrag();
    bool bound_ = false;
    engine::Ref<SettingsSaver> dragging_;  // whose saves this slider's drag holds
    std::int64_t heldFrame_ = -1;
};

}  // namespace Tavo
