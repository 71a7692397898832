#pragma once
#include "src/foundation/variables/ChangeCount.h"

namespace Tavo::Variables {

// Counts every change of any composed value's held value.
using ComposedChanges = ChangeCount<class ComposedValueKind>;

}  // namespace Tavo::Variables
