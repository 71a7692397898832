#pragma once
#include "src/parts/rendering/ColorTexture.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "src/foundation/variables/Float_Reference.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>

namespace Tavo {

// Rounds a stretchable strut's drawn length so that its texture's middle repeats a whole number of times
// between the borders; the module's object is scaled so the mesh built for that length meets the length
// the player asked for.
class StrutTexModule : public engine::Behaviour, public I_InitializePartModule {
public:
    StrutTexModule() { SkipFrameCallbacks(); }

    std::shared_ptr<const ColorTexture> reference;  // its repeat sets the step
    Variables::Float_Reference input;               // the length asked for, in strut widths
    Variables::Float_Reference output;              // the length the mesh is built for

    std::int32_t Priority() const override { return 12; }
    void Initialize() override;

private:
    void UpdateLength();
};

}  // namespace Tavo
