#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace Tavo {

class Button;

// A button that can be dragged around by its holder and reports when it is let go.
class DropTarget : public engine::Behaviour {
public:
    engine::Ref<Button> button;
    bool draggable = false;

    // Raised on every release of the button. Handlers may subscribe or leave while it runs.
    engine::HandlerList<> OnDropAction;

protected:
    void OnStart() override;
};

}  // namespace Tavo
