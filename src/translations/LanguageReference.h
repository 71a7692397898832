#pragma once
#include "src/foundation/io/JsonField.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

// Names one language the player can choose: "English" (built in), a downloaded language by its key, or a
// custom file of the player's. Also the language settings' saved record.
struct LanguageReference {
    // "English", the key of a downloaded language, or a custom file's name without extension; none while
    // no language has been chosen.
    std::optional<std::string> name;
    std::string displayName;
    bool custom = false;  // from the custom translations folder

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("name", &LanguageReference::name),
                          JsonField("displayName", &LanguageReference::displayName),
                          JsonField("custom", &LanguageReference::custom)};
    }

    friend bool operator==(const LanguageReference&, const LanguageReference&) = default;
};

}  // namespace Tavo
