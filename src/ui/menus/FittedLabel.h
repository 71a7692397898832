#pragma once
#include "engine/core/Component.h"
#include "engine/ui/layout/ContentFitMode.h"

#include <string>

namespace Tavo {

// What a button and its label were before their fit to the screen, so the fit can be done again from the
// start when the screen changes size under an open menu.
class FittedLabel : public engine::Component {
public:
    float maxWidth = 0;
    float fontSize = 0;
    std::string text;
    engine::ContentFitMode horizontalFit = engine::ContentFitMode::Unconstrained;
};

}  // namespace Tavo
