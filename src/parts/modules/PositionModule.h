#pragma once
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// The object's local position follows a computed 2D value.
class PositionModule : public engine::Behaviour, public I_InitializePartModule {
public:
    Variables::Composed_Vector2 position;

    // Places the object before the modules that show, hide or animate it.
    std::int32_t Priority() const override { return 8; }
    void Initialize() override;

private:
    void Apply();
};

}  // namespace Tavo
