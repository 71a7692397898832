#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace Tavo {

// One-shot actions for the end of the current frame, after every component has done its per-frame work:
// `FrameEndActions::main->onBeforeFrameEnd_Once += action`.
class FrameEndActions : public engine::Behaviour {
public:
    static inline engine::Ref<FrameEndActions> main;

    // Run in the order added, then emptied. An action added while they run is dropped with the rest.
    engine::HandlerList<> onBeforeFrameEnd_Once;

protected:
    void OnCreate() override;
    void OnFrameEnd() override;
};

}  // namespace Tavo
