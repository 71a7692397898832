#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::World {

// The information popup beside a tapped part. For now the scene's one instance and its closing, which
// the flight and build scenes call when the selection goes; opening it comes with the popup.
class PartDrawPopup : public engine::Behaviour {
public:
    static inline engine::Ref<PartDrawPopup> main;

    // Detaches the popup from its part and closes it.
    virtual void Close() {}

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
