#pragma once
#include "src/foundation/variables/VariableList.h"

namespace Tavo::Variables {

// A part's number variables (64-bit).
class DoubleVariableList : public VariableList<double> {};

}  // namespace Tavo::Variables
