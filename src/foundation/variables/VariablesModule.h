#pragma once
#include "src/foundation/variables/BoolVariableList.h"
#include "src/foundation/variables/DoubleVariableList.h"
#include "src/foundation/variables/StringVariableList.h"
#include "engine/core/Component.h"

namespace Tavo::Variables {

// The named variables of a part, filled from the part's template. Modules bind to them by name through
// references and expressions, and the part's saved form keeps the ones flagged for saving.
class VariablesModule : public engine::Component {
public:
    DoubleVariableList doubleVariables;
    BoolVariableList boolVariables;
    StringVariableList stringVariables;
};

}  // namespace Tavo::Variables
