#pragma once

namespace Tavo {

// Registers the foundation's components that templates set with the field registry: the part variables
// (`VariablesModule` with its three lists of declarations). Call once at start-up, before any template
// naming them is read; later calls do nothing.
class FoundationFields {
public:
    static void Register();
};

}  // namespace Tavo
