#pragma once
#include "src/translations/Tavo_Translation.h"

#include "src/foundation/variables/Event_Local.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tavo {

// The translation every screen reads its texts from, one per process. The built-in English is current
// from the first use on; the language manager replaces it after loading a language. Main thread only.
class TranslationState {
public:
    static constexpr std::string_view kDefault = "Default";         // the built-in English table
    static constexpr std::string_view kNonDefault = "Non-Default";  // a table read from a language file

    static const std::string& currentName();
    static Tavo_Translation& current();
    // Every entry of `current` by key; the section plays no part. Entries belong to `current`.
    static const std::unordered_map<std::string, TranslationField*>& fieldsByName();
    // The entry of `current` under the key, or null.
    static const TranslationField* GetField(std::string_view key);
    // Fires after the current translation changed.
    static Variables::Event_Local& onChange();

    // Makes `translation` current and fires onChange; asking for the default while the default is
    // current changes nothing and fires nothing.
    static void SetTranslation(std::string_view name, Tavo_Translation translation);

    // The text of the entry `key` (`&Tavo_Translation::Resume_Game`) in the table current when it is
    // asked, so a menu built from it shows the language of each opening.
    template <class Key>
    static std::function<std::string()> TextOf(Key key) {
        return [key] { return (current().*key)().ToText(); };
    }
};

}  // namespace Tavo
