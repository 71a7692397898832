#pragma once
#include "src/parts/VariantValueType.h"

#include <string>

namespace Tavo {

// One variable value a part variant sets; only the member of its `type` counts.
class VariantVariable {
public:
    std::string name;
    VariantValueType type = VariantValueType::Number;
    double numberValue = 0.0;
    bool toggleValue = false;
    std::string textValue;
};

}  // namespace Tavo
