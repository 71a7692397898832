#pragma once

namespace Tavo {

// Which variable list a variant's change writes to.
enum class VariantValueType { Number = 0, Toggle = 1, Text = 2 };

}  // namespace Tavo
