#pragma once
#include "src/translations/TranslationAttribute.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace Tavo {

class Tavo_Translation;
class TranslationField;

// One key of the text table: its name, its built-in English variants and its language-file markers.
// The table declares one per key, in a fixed order; they live as long as the program.
struct TranslationProperty {
    std::string name;
    std::size_t index = 0;              // position in the table's declaration order
    std::vector<std::string> defaults;  // element i is variant i
    std::vector<TranslationAttribute> attributes;

    // The marker of type A, or null when the key has none.
    template <class A>
    const A* Get() const {
        for (const TranslationAttribute& attribute : attributes)
            if (const A* found = std::get_if<A>(&attribute)) return found;
        return nullptr;
    }
    template <class A>
    bool Has() const {
        return Get<A>() != nullptr;
    }

    // This key's entry in `table`.
    TranslationField& GetValue(Tavo_Translation& table) const;
};

}  // namespace Tavo
