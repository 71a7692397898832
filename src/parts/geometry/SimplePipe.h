#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/foundation/variables/Composed_Float.h"

namespace Tavo {

// A straight pipe between two centred cross-sections on the y axis.
class SimplePipe : public PipeData, public I_InitializePartModule {
public:
    Variables::Composed_Float width_a;
    Variables::Composed_Float width_b;
    Variables::Composed_Float height_a;
    Variables::Composed_Float height_b;

    std::int32_t Priority() const override { return 10; }
    void Initialize() override;
    void Output() override;

protected:
    std::string_view TypeName() const override { return "SimplePipe"; }
};

}  // namespace Tavo
