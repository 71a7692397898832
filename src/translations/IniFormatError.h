#pragma once
#include <stdexcept>
#include <string>

namespace Tavo {

// INI text that cannot be read as a document (a section header without "]").
class IniFormatError : public std::runtime_error {
public:
    explicit IniFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tavo
