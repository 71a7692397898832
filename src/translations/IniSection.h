#pragma once
#include "src/translations/IniValue.h"

#include "src/foundation/util/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// A named group of INI entries, in the order they were first stored.
class IniSection {
public:
    // Throws std::invalid_argument("Section name is invalid!") when the name holds a line break.
    explicit IniSection(std::string name);

    const std::string& name() const { return name_; }

    // Stores or replaces the entry; a new key goes last, a replaced key keeps its place.
    void SetValue(const std::string& key, IniValue value);
    // Null when the key is absent.
    const IniValue* GetValue(const std::string& key) const;
    IniValue* GetValue(const std::string& key);

    const OrderedMap<std::string, IniValue>& values() const { return values_; }

    // Comment lines read above the header (each ended by "\n"), or the comment to write there.
    std::optional<std::string> comment;

private:
    std::string name_;
    OrderedMap<std::string, IniValue> values_;
};

}  // namespace Tavo
