#include "src/translations/IniData.h"

namespace Tavo {

IniSection& IniData::GetSection(const std::string& name) {
    if (std::unique_ptr<IniSection>* found = sections_.Find(name)) return **found;
    // Built first, so a name that is invalid adds nothing.
    auto section = std::make_unique<IniSection>(name);
    IniSection& added = *section;
    sections_.Set(name, std::move(section));
    return added;
}

std::vector<std::string> IniData::GetSectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const auto& [name, section] : sections_) names.push_back(name);
    return names;
}

}  // namespace Tavo
