#pragma once
#include "src/foundation/variables/VariableList.h"

namespace Tavo::Variables {

// A part's toggle variables.
class BoolVariableList : public VariableList<bool> {};

}  // namespace Tavo::Variables
