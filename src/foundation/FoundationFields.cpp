/*
 * Ties each text name to a member pointer of VariablesModule in the engine's field registry; the
 * flag is set before registering, so even a nested call returns at once.
 */
#include "src/foundation/FoundationFields.h"

#include "src/foundation/variables/VariablesModule.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {

void FoundationFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    using Variables::VariablesModule;
    engine::FieldRegistry::Register<VariablesModule>()
        .Field("doubleVariables", &VariablesModule::doubleVariables)
        .Field("boolVariables", &VariablesModule::boolVariables)
        .Field("stringVariables", &VariablesModule::stringVariables);
}

}  // namespace Tavo
