/*
 * Resolves a variable to a field, through the current table or as literal text.
 */
#include "src/translations/TranslationVariable.h"
#include "src/translations/TranslationState.h"

namespace Tavo {

const TranslationField* TranslationVariable::Field() const {
    if (!plainText) {
        const TranslationField* found = TranslationState::GetField(TranslatableName);
        if (found)
            field = *found;
        else
            field.reset();
        // Points at the copy held here, so replacing the table does not leave it dangling.
        return found ? &*field : nullptr;
    }
    if (!field || (field->HasVariant(0) && field->GetVariant(0) == "NULL"))
        field = TranslationField::FromText(TranslatableName);
    return &*field;
}

}  // namespace Tavo
