/*
 * Reaches a key's entry through its declaration index, creating it on first read.
 */
#include "src/translations/TranslationProperty.h"
#include "src/translations/Tavo_Translation.h"

namespace Tavo {

TranslationField& TranslationProperty::GetValue(Tavo_Translation& table) const {
    return table.Entry(index);
}

}  // namespace Tavo
