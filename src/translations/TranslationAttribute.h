#pragma once
#include "src/translations/BlankLinesAttribute.h"
#include "src/translations/CommentAttribute.h"
#include "src/translations/NumberedKeysAttribute.h"
#include "src/translations/TranslationGroupAttribute.h"
#include "src/translations/UnexportedAttribute.h"

#include <variant>

namespace Tavo {

// One marker on a key of the text table: how the key is grouped and laid out in a language file.
using TranslationAttribute = std::variant<TranslationGroupAttribute, UnexportedAttribute,
                                          NumberedKeysAttribute, BlankLinesAttribute, CommentAttribute>;

}  // namespace Tavo
