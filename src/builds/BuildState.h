#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

// The build scene's keeper of the design in progress; `main` is present only while the build scene is
// loaded. For now only clearing the build area is reachable, as a hook the build issue fills in.
class BuildState : public engine::Behaviour {
public:
    static inline engine::Ref<BuildState> main;

    // Empties the build area; `recordUndo` keeps the removed parts in the open undo step.
    std::function<void(bool recordUndo)> Clear = [](bool) {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
