#pragma once
#include "src/foundation/variables/VariableList.h"

#include <optional>
#include <string>

namespace Tavo::Variables {

// A part's text variables. A variable without default holds no text, which differs from the empty text.
class StringVariableList : public VariableList<std::optional<std::string>> {};

}  // namespace Tavo::Variables
