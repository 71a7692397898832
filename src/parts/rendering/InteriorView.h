#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The scene's switch between the outside and the inside look of parts; off at start.
class InteriorView : public engine::Behaviour {
public:
    static inline engine::Ref<InteriorView> main;

    Variables::Bool_Local interiorView;

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo
