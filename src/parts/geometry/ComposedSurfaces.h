#pragma once
#include "src/foundation/variables/Composed_Vector2.h"

#include <vector>

namespace Tavo {

// One surface chain of computed points.
struct ComposedSurfaces {
    std::vector<Variables::Composed_Vector2> points{Variables::Composed_Vector2(engine::Vector2()),
                                                    Variables::Composed_Vector2(engine::Vector2())};
    bool loop = false;
};

}  // namespace Tavo
