#include "src/translations/IniSection.h"

#include <stdexcept>

namespace Tavo {

IniSection::IniSection(std::string name) : name_(std::move(name)) {
    // "\r\n" holds "\n", so one test covers both breaks; a lone "\r" is no line break.
    if (name_.find('\n') != std::string::npos) throw std::invalid_argument("Section name is invalid!");
}

void IniSection::SetValue(const std::string& key, IniValue value) {
    values_.Set(key, std::move(value));
}

const IniValue* IniSection::GetValue(const std::string& key) const {
    return values_.Find(key);
}

IniValue* IniSection::GetValue(const std::string& key) {
    return values_.Find(key);
}

}  // namespace Tavo
