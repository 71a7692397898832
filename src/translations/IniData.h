#pragma once
#include "src/translations/IniSection.h"

#include "src/foundation/util/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// A whole INI document: its named sections in the order they were first created, and the entries that
// stand before the first header, which are kept apart and never written.
class IniData {
public:
    IniData() : globals("Globals") {}

    // The section of that name, created empty (and put last) when new. Sections never move in memory.
    IniSection& GetSection(const std::string& name);
    std::vector<std::string> GetSectionNames() const;
    const OrderedMap<std::string, std::unique_ptr<IniSection>>& sections() const { return sections_; }

    IniSection globals;

private:
    OrderedMap<std::string, std::unique_ptr<IniSection>> sections_;
};

}  // namespace Tavo
