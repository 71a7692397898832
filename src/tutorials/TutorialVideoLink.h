#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Tavo {

// Names a video clip that shows a tutorial step.
class TutorialVideoLink : public engine::Component {
public:
    std::string clip;

    // The clips the editor offers: there are none.
    static std::vector<std::string> ClipNames() { return {}; }
};

}  // namespace Tavo
