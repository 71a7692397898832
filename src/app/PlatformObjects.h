#pragma once
#include "src/app/PlatformSpecific.h"

#include "engine/core/Component.h"

#include <vector>

namespace Tavo {

// A scene carries the interface of both platforms; when it loads, the objects of this build's platform are
// switched on and those of the other one off. An object listed under both ends as its last entry says.
class PlatformObjects : public engine::Component {
public:
    std::vector<PlatformSpecific> allPlatformSpecific;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
