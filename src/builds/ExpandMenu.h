#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

// A side menu that expands and collapses. Opening one collapses its neighbours in `toClose`, so only one
// of a group stands open at a time.
class ExpandMenu : public engine::Behaviour {
public:
    std::vector<engine::Ref<ExpandMenu>> toClose;
    Variables::Bool_Local expanded;

    void Open();
    void Close();
    void ToggleExpanded();

protected:
    // A hidden menu never stays expanded behind the player's back.
    void OnDisable() override;
};

}  // namespace Tavo
