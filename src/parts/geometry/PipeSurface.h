#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Ref.h"

namespace Tavo {

// Chosen sides of a pipe's outline as surface chains; neighbouring chosen sides make one chain.
class PipeSurface : public SurfaceData, public I_InitializePartModule {
public:
    engine::Ref<PipeData> pipeData;
    bool top = true;
    bool left = true;
    bool bottom = true;
    bool right = true;

    std::int32_t Priority() const override { return 9; }
    void Initialize() override;
    void Output() override;
};

}  // namespace Tavo
