#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <tuple>

namespace Tavo {

// One button to a web page: where it leads, what it says, and, for a page in one language, the language
// it is shown for.
struct LinkEntry {
    std::string address;   // empty: the button is not shown
    std::string label;     // shown as it is
    std::string language;  // a language's name; empty shows the entry in every language

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("address", &LinkEntry::address), JsonField("label", &LinkEntry::label),
                          JsonField("language", &LinkEntry::language)};
    }

    friend bool operator==(const LinkEntry&, const LinkEntry&) = default;
};

}  // namespace Tavo
