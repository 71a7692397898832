#pragma once
#include "src/career/RevertMenu.h"

#include <functional>

namespace Tavo::testing {

// A revert menu that only tells `heard` what the rocket manager told it, for tests of who is told of a
// lost player rather than of what the menu then does.
class ListeningRevertMenu : public RevertMenu {
public:
    std::function<void(Rocket& rocket, DestructionReason reason)> heard = [](Rocket&, DestructionReason) {};

    void OnPlayerDestroyed(Rocket& rocket, DestructionReason reason) override { heard(rocket, reason); }
};

}  // namespace Tavo::testing
