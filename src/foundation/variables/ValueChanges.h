#pragma once
#include "src/foundation/variables/ChangeCount.h"

namespace Tavo::Variables {

// Counts every change of a part variable's value and of a reference's own value (set, read from a template
// or copied).
using ValueChanges = ChangeCount<class VariableValueKind>;

}  // namespace Tavo::Variables
