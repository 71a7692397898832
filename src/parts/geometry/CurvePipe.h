#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/foundation/variables/Composed_Vector2.h"

#include <vector>

namespace Tavo {

// A pipe whose half width follows a chain of quadratic curves.
class CurvePipe : public PipeData, public I_InitializePartModule {
public:
    // Control points of a chain of quadratic curves: 0, 1, 2; then 2, 3, 4; and so on.
    std::vector<Variables::Composed_Vector2> points;
    std::vector<int> pointCount;  // samples per curve, the shared ends counted once
    Variables::Composed_Vector2 scale{engine::Vector2(1.0f, 1.0f)};
    // Authoring aids; the game does not read them.
    bool edit = false;
    bool view = false;
    float gridSize = 0.1f;

    std::int32_t Priority() const override { return 10; }
    void Initialize() override;
    void Output() override;
    // The samples of the curves, scaled: x is the half width at height y.
    std::vector<engine::Vector2> GetPoints();

protected:
    std::string_view TypeName() const override { return "CurvePipe"; }
};

}  // namespace Tavo
