#pragma once

namespace Tavo::Variables {

// What VariableList::SetValue does with a name the part does not declare: ignore it (add false), or
// declare it, flagged for saving or not.
struct AddMissingVariables {
    bool add = false;
    bool save = false;
};

}  // namespace Tavo::Variables
