#pragma once
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// The lit panel of a separator. Turning it to the light comes with the separators; for now it does
// nothing.
class SeparatorPanel : public engine::Behaviour, public I_InitializePartModule {
public:
    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}

    // Points the panel's lit side at the light after the part's mesh changed.
    virtual void FlipToLight() {}
};

}  // namespace Tavo
