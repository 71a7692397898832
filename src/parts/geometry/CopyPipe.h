#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The cross-sections of another pipe, cut by this module's own cuts.
class CopyPipe : public PipeData, public I_InitializePartModule {
public:
    engine::Ref<PipeData> input;

    std::int32_t Priority() const override { return 8; }
    void Initialize() override;
    void Output() override;

protected:
    std::string_view TypeName() const override { return "CopyPipe"; }
};

}  // namespace Tavo
