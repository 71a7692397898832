#pragma once
#include "src/parts/rendering/ColorModule.h"

#include "src/foundation/variables/Float_Reference.h"

#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"

namespace Tavo {

class InteriorView;

// A separator's tint: its build colour while the interior view is on and the separator is taller than
// 1 m, so tall separators show what they hold; its world colour otherwise.
class SeparatorColor : public ColorModule {
public:
    engine::Color buildColor = engine::Color::White();
    engine::Color worldColor = engine::Color::White();
    Variables::Float_Reference height;  // m
    // Raised on each change of the interior view once the module is set up; templates bind the part's
    // mesh rebuild to it.
    engine::TemplateEvent<> onToggleInterior;
    bool initialized = false;

    engine::Color GetColor() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ToggleInterior();

    engine::Ref<InteriorView> view_;  // the view subscribed to; none when there was none at creation
};

}  // namespace Tavo
