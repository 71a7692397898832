#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/foundation/variables/Composed_Pipe.h"

namespace Tavo {

// A pipe of cross-sections computed from the part's variables.
class CustomPipe : public PipeData, public I_InitializePartModule {
public:
    Variables::Composed_Pipe composedShape = DefaultShape();
    // Authoring aids; the game does not read them.
    bool edit = false;
    bool view = false;
    float gridSize = 0.1f;

    std::int32_t Priority() const override { return 10; }
    void Initialize() override;
    void Output() override;

private:
    static Variables::Composed_Pipe DefaultShape();

protected:
    std::string_view TypeName() const override { return "CustomPipe"; }
};

}  // namespace Tavo
