/*
 * Copies a variant's values into the part's variable lists, with the type of each change selecting
 * both the list and the member that is read. A part without a variables module is left as it is.
 */
#include "src/parts/Variant.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"

namespace Tavo {

void Variant::Apply(Part& part) const {
    Variables::VariablesModule* variables = part.variablesModule.Get();
    if (!variables) return;
    for (const VariantVariable& change : changes) {
        // There is no default case: a type added to the enumeration needs its own case here, or
        // its changes are skipped without notice.
        switch (change.type) {
            case VariantValueType::Text:
                variables->stringVariables.SetValue(change.name, change.textValue,
                                                    Variables::AddMissingVariables{});
                break;
            case VariantValueType::Toggle:
                variables->boolVariables.SetValue(change.name, change.toggleValue,
                                                  Variables::AddMissingVariables{});
                break;
            case VariantValueType::Number:
                variables->doubleVariables.SetValue(change.name, change.numberValue,
                                                    Variables::AddMissingVariables{});
                break;
        }
    }
}

}  // namespace Tavo
