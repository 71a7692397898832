/*
 * Enters the translation types in the field registry, with the member names under which templates
 * reach their fields.
 */
#include "src/translations/TranslationFields.h"
#include "src/translations/FontTranslator.h"
#include "src/translations/TextTranslator.h"
#include "src/translations/TranslationVariable.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {

void TranslationFields::Register() {
    // A plain flag without a lock, so first calls must not come from two threads at once.
    static bool done = false;
    if (done) return;
    done = true;

    engine::FieldRegistry::Register<TranslationVariable>()
        .Field("TranslatableName", &TranslationVariable::TranslatableName)
        .Field("plainText", &TranslationVariable::plainText);
    engine::FieldRegistry::Register<TextTranslator>().Field("Selector", &TextTranslator::Selector);
    engine::FieldRegistry::Register<FontTranslator>();
}

}  // namespace Tavo
