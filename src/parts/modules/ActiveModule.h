#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Shows its object exactly while a part toggle differs from `invert`.
class ActiveModule : public engine::Behaviour, public I_InitializePartModule {
public:
    Variables::Bool_Reference active;
    bool invert = false;

    // After the part's placement, before its animations.
    std::int32_t Priority() const override { return 5; }
    void Initialize() override;

private:
    void Apply();
};

}  // namespace Tavo
