#pragma once
#include <stdexcept>
#include <string>

namespace Tavo {

// Gzip data that can't be read back (damaged, cut short, or larger than the reader allows), or a
// compressor that failed; the message says which.
class GzipError : public std::runtime_error {
public:
    explicit GzipError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tavo
