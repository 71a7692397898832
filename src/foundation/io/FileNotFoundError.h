#pragma once
#include <stdexcept>
#include <string>

namespace Tavo {

// A file the game asked for is not there; the message names it.
class FileNotFoundError : public std::runtime_error {
public:
    explicit FileNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tavo
