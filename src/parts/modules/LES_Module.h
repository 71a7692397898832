#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class StatsMenu;
class UsePartData;
struct PartDrawSettings;

// The launch escape tower: fired with automatic detaching on, it shuts down the rocket's engines and fires
// the nearest separators marked for it, one after another, until the tower's piece holds none. Its thrust
// comes from the part's other modules.
class LES_Module : public engine::Behaviour, public Rocket::I_Rocket {
public:
    // More firings in one use than this can only be a separator that never lets go.
    static constexpr int kMaxFirings = 1000;

    LES_Module() { SkipFrameCallbacks(); }

    Variables::Bool_Reference autoDetach;
    engine::Ref<Rocket> rocket;

    // Bound to the part's use. Throws std::runtime_error("Infinite loop") after kMaxFirings firings.
    void Activate(UsePartData& data);
    // Fires every marked detach module of the nearest part (breadth first over the joints) that has one;
    // false when no such part is connected.
    bool DetachNearest(UsePartData& data);

    // One toggle for all the towers shown together.
    void Draw(const std::vector<LES_Module*>& modules, StatsMenu& menu, const PartDrawSettings& settings);
    // The toggle pressed on this tower: every tower listed takes the negation of its value.
    void ToggleAutoDetach(const std::vector<LES_Module*>& modules);

    void SetRocket(Rocket* owner) override { rocket = owner; }

private:
    // Every liquid engine of the rocket.
    void StopEngines();
};

}  // namespace Tavo
