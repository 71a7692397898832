#pragma once
#include "src/translations/TranslationField.h"

#include <optional>
#include <string>

namespace Tavo {

// How scene objects and templates name a text: the key of a text-table entry, or, with `plainText`, a
// literal text shown as it is in every language. The entry is looked up again on every read, so it always
// comes from the current translation.
class TranslationVariable {
public:
    std::string TranslatableName;
    bool plainText = false;

    // The entry of the current translation under the key, or null when it has none. With `plainText`, a
    // field holding the name itself. Valid until the next call on this variable.
    const TranslationField* Field() const;

private:
    // The entry last resolved; "NULL" until the first read.
    mutable std::optional<TranslationField> field = TranslationField::FromText("NULL");
};

}  // namespace Tavo
