#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

class Rocket;
enum class DestructionReason;

// The flight scene's failure menu: when the player's rocket is destroyed it hands control to a surviving
// piece or offers the ways back. `main` is present only while the flight scene is loaded.
class RevertMenu : public engine::Behaviour {
public:
    static inline engine::Ref<RevertMenu> main;

    // Told before the player's rocket is destroyed, while it still exists. Until the menu is built this
    // does nothing.
    std::function<void(Rocket& rocket, DestructionReason reason)> OnPlayerDestroyed =
        [](Rocket&, DestructionReason) {};
    // Go back two and twelve autosaves; the revert menu fills them in.
    std::function<void()> Revert_30_Sec = [] {};
    std::function<void()> Revert_3_Min = [] {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
